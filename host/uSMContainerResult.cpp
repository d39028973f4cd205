// The result routines of the service object: the rows of one statement packed as a client-dataset
// data packet, and the diagnostic view of a dataset.
//
// Every routine maps the source's field types by its own table (the point of sale reads the fields
// by name and type, so the mapping is part of the wire contract), defines the packet fields from it
// (name, type and size only: every packet field is optional) and copies each value field by field and
// by position, converted to the packet field's type as a client dataset field converts it. The rows go
// from the fetched rows of the query straight into the packet bytes: integers, booleans and texts that
// the packet field takes as they are are written from the fetched value, any other value through a
// Variant; no client dataset edit cycle and no copy of the result in between.
#include "common/ZuClientDataSet.h"
#include "host/uSMContainer.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataPacket.h"
#include "platform/data/PacketRowWriter.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <tuple>
#include <string>
#include <utility>
#include <vector>

namespace {

using data::TFieldType;

enum class Mapeamento { Leitura, Bool, Conexao, Master, Query };

bool Em(TFieldType t, std::initializer_list<TFieldType> tipos)
{
    for (TFieldType x : tipos)
        if (x == t) return true;
    return false;
}

// The packet field's type and size for a source field of type `t` and size `size`.
std::pair<TFieldType, int> TipoPacote(Mapeamento m, TFieldType t, int size)
{
    using namespace data;
    switch (m) {
    case Mapeamento::Leitura:
        if (Em(t, {ftInteger, ftFloat, ftCurrency, ftDate, ftDateTime, ftTimeStamp, ftByte})) return {t, 0};
        if (t == ftAutoInc) return {ftInteger, 0};
        return {t, size};
    case Mapeamento::Bool:
    case Mapeamento::Conexao:
    case Mapeamento::Master:
        if (Em(t, {ftInteger, ftFloat, ftCurrency, ftDate, ftDateTime})) return {t, 0};
        if (t == ftAutoInc) return {ftInteger, 0};
        if (m == Mapeamento::Master && t == ftFMTBcd) return {ftString, 255};
        return {t, size};
    case Mapeamento::Query:
        if (t == ftLongWord || t == ftByte) return {ftInteger, 0};
        if (t == ftFMTBcd) return {ftString, 50};
        if (Em(t, {ftInteger, ftBoolean, ftFloat, ftCurrency, ftDate, ftTime, ftDateTime, ftLargeint, ftTimeStamp,
                   ftShortint, ftAutoInc, ftSingle})) {
            if (t == ftAutoInc) return {ftInteger, 0};
            if (t == ftSingle) return {ftCurrency, 0};
            return {t, 0};
        }
        return {t, size == 0 ? 10 : size};
    }
    return {t, size};
}

// The source value `v` as the packet field holds it. A text that fits a text field and bytes into a
// binary field are taken as they are (no second copy); everything else converts as the field's Value
// assignment converts, so a value out of the field's range fails the copy. An FMTBcd value into an
// FMTBcd field keeps its exact decimal text (the packet writer encodes it digit by digit).
rtl::Variant Converter(const data::TField& destino, TFieldType tipoOrigem, rtl::Variant v)
{
    if (v.IsEmptyOrNull()) return rtl::Null;
    const TFieldType t = destino.DataType();
    if (const std::string* texto = v.Get<std::string>()) {
        if (data::IsMemoType(t)) return v;
        if (data::IsStringType(t) &&
            (destino.Size() <= 0 || static_cast<int>(texto->size()) <= destino.Size() ||
             rtl::Length(*texto) <= destino.Size()))
            return v;
        if (t == data::ftFMTBcd && tipoOrigem == data::ftFMTBcd) return v;
    } else if (v.IsArray() && data::IsBinaryType(t)) {
        return v;
    }
    return destino.Normalize(v);
}

// The packet's fields for one result shape: its dataset (whose fields convert the values), the row
// writer of their definitions, how each source field's values may go to the writer as they are, and
// the shape it was made for (the routine's mapping and each source
// field's name, type and size). A module runs the same few statements over and over, so the shapes
// met last are kept per thread and a call of a known shape builds nothing.
// Which fetched values of a source field the writer takes as they are: an integer into an integer
// field, a boolean into a boolean field, a text into a text or memo field it fits; any other value
// is converted through a Variant.
enum class Direto : std::uint8_t { Nao, Inteiro, Booleano, Texto };

Direto DiretoDe(TFieldType origem, TFieldType destino)
{
    if (data::IsIntegerType(origem) && data::IsIntegerType(destino)) return Direto::Inteiro;
    if (origem == data::ftBoolean && destino == data::ftBoolean) return Direto::Booleano;
    const auto texto = [](TFieldType t) { return data::IsStringType(t) || data::IsMemoType(t); };
    if (texto(origem) && texto(destino)) return Direto::Texto;
    return Direto::Nao;
}

struct FormaPacote {
    Mapeamento m;
    std::vector<std::tuple<std::string, TFieldType, int>> origem;
    data::TClientDataSet pacote;
    std::unique_ptr<data::packet::BinaryRowWriter> escritor;
    std::vector<Direto> diretos;
    std::vector<const data::TField*> destinos; // the packet dataset's fields, which convert the values

    bool Serve(const data::TDataSet& ds, Mapeamento mapa) const
    {
        if (mapa != m || static_cast<std::size_t>(ds.FieldCount()) != origem.size()) return false;
        for (std::size_t i = 0; i < origem.size(); ++i) {
            const data::TField& f = ds.Fields(static_cast<int>(i));
            const auto& [nome, tipo, tamanho] = origem[i];
            if (f.DataType() != tipo || f.Size() != tamanho || f.DisplayName() != nome) return false;
        }
        return true;
    }
};

FormaPacote& Forma(data::TDataSet& origem, Mapeamento m)
{
    constexpr std::size_t kFormas = 32;
    thread_local std::vector<std::unique_ptr<FormaPacote>> formas; // the most recently used last
    for (std::size_t i = formas.size(); i-- > 0;) {
        if (formas[i]->Serve(origem, m)) {
            if (i + 1 != formas.size()) std::rotate(formas.begin() + static_cast<std::ptrdiff_t>(i),
                                                    formas.begin() + static_cast<std::ptrdiff_t>(i) + 1, formas.end());
            return *formas.back();
        }
    }
    auto forma = std::make_unique<FormaPacote>();
    forma->m = m;
    for (int i = 0; i < origem.FieldCount(); ++i) {
        const data::TField& f = origem.Fields(i);
        auto [tipo, tamanho] = TipoPacote(m, f.DataType(), f.Size());
        forma->pacote.FieldDefs().Add(f.DisplayName(), tipo, tamanho, false);
        forma->origem.emplace_back(f.DisplayName(), f.DataType(), f.Size());
    }
    forma->pacote.CreateDataSet();
    forma->escritor = std::make_unique<data::packet::BinaryRowWriter>(forma->pacote.Schema());
    for (int i = 0; i < origem.FieldCount(); ++i) {
        forma->diretos.push_back(DiretoDe(origem.Fields(i).DataType(), forma->pacote.Fields(i).DataType()));
        forma->destinos.push_back(&forma->pacote.Fields(i));
    }
    if (formas.size() >= kFormas) formas.erase(formas.begin());
    formas.push_back(std::move(forma));
    return *formas.back();
}

// A text the field takes as it is (Converter): any text into a memo, into a text field when it fits.
bool CabeTexto(const data::TField& destino, std::string_view texto)
{
    return data::IsMemoType(destino.DataType()) || destino.Size() <= 0 ||
           static_cast<int>(texto.size()) <= destino.Size() || rtl::Length(texto) <= destino.Size();
}

// Builds the packet from the source's rows (from its first row). `comLinhas` receives whether
// there were rows; with `somenteComLinhas` an empty source gives no packet (an unassigned variant).
rtl::Variant Empacotar(data::TDataSet& origem, Mapeamento m, bool& comLinhas, bool somenteComLinhas = false)
{
    const std::size_t campos = static_cast<std::size_t>(origem.FieldCount());

    // The packet dataset: its field definitions by the routine's mapping, its fields the converters.
    // The source's fields are looked up once, into a list the thread keeps (nothing in the copy below
    // packs another result).
    FormaPacote& forma = Forma(origem, m);
    thread_local std::vector<const data::TField*> fontes;
    fontes.clear();
    for (std::size_t i = 0; i < campos; ++i)
        fontes.push_back(&origem.Fields(static_cast<int>(i)));
    const std::vector<const data::TField*>& destinos = forma.destinos;

    comLinhas = !origem.IsEmpty();
    if (somenteComLinhas && !comLinhas) return rtl::Variant();

    data::packet::BinaryRowWriter& escritor = *forma.escritor;
    rtl::TBytes bytes;
    escritor.Begin(bytes);
    if (comLinhas) {
        const std::size_t previstas = static_cast<std::size_t>(origem.RecordCount());
        bool primeira = true;
        for (origem.First(); !origem.Eof(); origem.Next()) {
            const std::size_t antes = bytes.size();
            escritor.BeginRow();
            for (std::size_t i = 0; i < campos; ++i) {
                const data::ValueRef r = fontes[i]->Data();
                if (r.IsNull()) {
                    escritor.Null(i);
                    continue;
                }
                bool escrito = false;
                switch (forma.diretos[i]) {
                case Direto::Inteiro:
                    escrito = r.kind == data::ValueRef::Kind::Integer && escritor.Integer(i, r.i);
                    break;
                case Direto::Booleano:
                    escrito = r.kind == data::ValueRef::Kind::Boolean && escritor.Boolean(i, r.b);
                    break;
                case Direto::Texto:
                    escrito = r.kind == data::ValueRef::Kind::Text && CabeTexto(*destinos[i], r.s) &&
                              escritor.Text(i, r.s);
                    break;
                case Direto::Nao: break;
                }
                if (!escrito) escritor.Value(i, Converter(*destinos[i], fontes[i]->DataType(), fontes[i]->Value()));
            }
            if (primeira && previstas > 1) {
                // The first row's size sizes the packet for the whole result.
                const std::size_t porLinha = bytes.size() - antes + 1;
                bytes.reserve(bytes.size() + porLinha * (previstas - 1) + porLinha * previstas / 8);
            }
            primeira = false;
        }
    }
    escritor.End();
    return rtl::Variant(std::move(bytes));
}

// Switches the source's display notifications off while it is read and back on afterwards.
class ControlesDesligados {
public:
    explicit ControlesDesligados(data::TDataSet& ds) : ds_(ds) { ds_.DisableControls(); }
    ~ControlesDesligados() { ds_.EnableControls(); }
    ControlesDesligados(const ControlesDesligados&) = delete;
    ControlesDesligados& operator=(const ControlesDesligados&) = delete;

private:
    data::TDataSet& ds_;
};

// The routine's error: a debug log line, then a new plain error with the same text.
[[noreturn]] void Falhar(const TKorvaneServidor& servidor, const std::string& prefixo, const std::exception& e)
{
    const std::string texto = prefixo + e.what();
    try {
        servidor.InserirLog(texto);
    } catch (...) {
        // A debug log that cannot be written must not hide the routine's error.
    }
    throw rtl::Exception(texto);
}

// Opens the statement, with its parameters bound, on a new query of the connection and packs its
// rows. The query is freed on every path. With `comLinhas` an empty result gives no packet.
template <class ObterConexao>
rtl::Variant Transportar(const TKorvaneServidor& servidor, ObterConexao obterConexao, const std::string& sql,
                         const db::TParamValues& params, Mapeamento m, bool* comLinhas = nullptr)
{
    try {
        db::Query q;
        q.SetConnection(obterConexao());
        q.SetSQL(sql);
        db::AssignParams(q.Params(), params);
        q.Open();
        bool linhas = false;
        rtl::Variant pacote;
        {
            ControlesDesligados controles(q);
            pacote = Empacotar(q, m, linhas, comLinhas != nullptr);
        }
        q.Close();
        if (comLinhas) *comLinhas = linhas;
        return pacote;
    } catch (const std::exception& e) {
        Falhar(servidor, "Erro ao transportar ResultOleVariant: ", e);
    }
}

} // namespace

rtl::Variant TKorvaneServidor::ResultOleVariant(const std::string& SQL, const db::TParamValues& Params)
{
    return Transportar(*this, [this] { return ConexaoMysqlLeitura(); }, SQL, Params, Mapeamento::Leitura);
}

bool TKorvaneServidor::ResultOleVariantBool(const std::string& SQL, rtl::Variant& pOleVariant,
                                            const db::TParamValues& Params)
{
    pOleVariant = rtl::Variant(); // an out value: unassigned unless there are rows
    bool comLinhas = false;
    rtl::Variant pacote =
        Transportar(*this, [this] { return ConexaoMysqlLeitura(); }, SQL, Params, Mapeamento::Bool, &comLinhas);
    if (comLinhas) pOleVariant = std::move(pacote);
    return comLinhas;
}

rtl::Variant TKorvaneServidor::ResultOleVariantConexao(const std::string& SQL, db::Connection* pConexao,
                                                       const db::TParamValues& Params)
{
    return Transportar(*this, [pConexao] { return pConexao; }, SQL, Params, Mapeamento::Conexao);
}

rtl::Variant TKorvaneServidor::ResultOleVariantMaster(const std::string& SQL, const db::TParamValues& Params)
{
    return Transportar(*this, [this] { return ConexaoMysqlGravacao(); }, SQL, Params, Mapeamento::Master);
}

rtl::Variant TKorvaneServidor::ResultOleVariantQuery(db::Query& pADQuery)
{
    // The query stays the caller's: switched back on and closed on every path, never freed.
    struct Devolver {
        db::Query& q;
        ~Devolver()
        {
            q.EnableControls();
            try {
                q.Close();
            } catch (...) {
            }
        }
    };
    pADQuery.DisableControls();
    Devolver devolver{pADQuery};
    try {
        bool comLinhas = false;
        return Empacotar(pADQuery, Mapeamento::Query, comLinhas);
    } catch (const std::exception& e) {
        Falhar(*this, "Erro ao transportar ResultOleVariantAdQuery: ", e);
    }
}

void TKorvaneServidor::ExecutarDlgDataSet(data::TDataSet& cds)
{
    TZuDataSetDlg dlg;
    dlg.DataSet = &cds;
    dlg.Title = "Dlg";
    dlg.OnShow = [this](const std::string& texto) { InserirLog(texto); };
    dlg.Execute();
}
