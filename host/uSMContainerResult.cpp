// The result routines of the service object: the rows of one statement packed as a client-dataset
// data packet, and the diagnostic view of a dataset.
//
// Every routine maps the source's field types by its own table (the point of sale reads the fields
// by name and type, so the mapping is part of the wire contract), defines the packet fields from it
// (name, type and size only: every packet field is optional) and copies each value through a Variant,
// field by field and by position, converted to the packet field's type as a client dataset field
// converts it. The rows go from the fetched rows of the query, a block at a time, into the packet
// bytes: no client dataset edit cycle and no second copy of the whole result in between.
#include "common/ZuClientDataSet.h"
#include "host/uSMContainer.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataPacket.h"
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

// The binary packet written a block of rows at a time: each block's rows are encoded after the
// previous ones and the header's row count is set at the end, so that only the packet bytes grow
// with the result while the block's rows are reused.
class EscritorPacote {
public:
    static constexpr std::size_t kBloco = 256;

    explicit EscritorPacote(std::vector<data::packet::PacketField> campos) : campos_(std::move(campos))
    {
        data::packet::WriteBinary(campos_, {}, false, bytes_);
        metadados_ = bytes_.size();
    }

    // Appends the rows; `previstas` (the rows of the whole result) sizes the packet after the first block.
    void Escrever(const data::packet::PacketRows& linhas, std::size_t previstas)
    {
        if (linhas.empty()) return;
        bloco_.clear();
        data::packet::WriteBinary(campos_, linhas, false, bloco_);
        if (linhas_ == 0 && previstas > linhas.size()) {
            const std::size_t porLinha = (bloco_.size() - metadados_) / linhas.size() + 1;
            bytes_.reserve(metadados_ + porLinha * previstas + porLinha * previstas / 8);
        }
        bytes_.insert(bytes_.end(), bloco_.begin() + static_cast<std::ptrdiff_t>(metadados_), bloco_.end());
        linhas_ += linhas.size();
    }

    rtl::TBytes Terminar()
    {
        // The row count: a 32-bit little-endian number at byte 14 of the header.
        for (int i = 0; i < 4; ++i) bytes_[14 + i] = static_cast<std::uint8_t>(linhas_ >> (8 * i));
        return std::move(bytes_);
    }

private:
    std::vector<data::packet::PacketField> campos_;
    rtl::TBytes bytes_;
    rtl::TBytes bloco_;
    std::size_t metadados_ = 0;
    std::size_t linhas_ = 0;
};

// Builds the packet from the source's rows (from its first row). `comLinhas` receives whether
// there were rows; with `somenteComLinhas` an empty source gives no packet (an unassigned variant).
// The packet's fields for one result shape: its dataset (whose fields convert the values), their
// definitions for the writer, and the shape it was made for (the routine's mapping and each source
// field's name, type and size). A module runs the same few statements over and over, so the shapes
// met last are kept per thread and a call of a known shape builds nothing.
struct FormaPacote {
    Mapeamento m;
    std::vector<std::tuple<std::string, TFieldType, int>> origem;
    data::TClientDataSet pacote;
    std::vector<data::packet::PacketField> schema;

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

const FormaPacote& Forma(data::TDataSet& origem, Mapeamento m)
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
    forma->schema = forma->pacote.Schema();
    if (formas.size() >= kFormas) formas.erase(formas.begin());
    formas.push_back(std::move(forma));
    return *formas.back();
}

// Builds the packet from the source's rows (from its first row). `comLinhas` receives whether
// there were rows; with `somenteComLinhas` an empty source gives no packet (an unassigned variant).
rtl::Variant Empacotar(data::TDataSet& origem, Mapeamento m, bool& comLinhas, bool somenteComLinhas = false)
{
    const std::size_t campos = static_cast<std::size_t>(origem.FieldCount());

    // The packet dataset: its field definitions by the routine's mapping, its fields the converters.
    const FormaPacote& forma = Forma(origem, m);
    std::vector<const data::TField*> fontes, destinos;
    std::vector<TFieldType> tiposOrigem;
    fontes.reserve(campos);
    destinos.reserve(campos);
    tiposOrigem.reserve(campos);
    for (std::size_t i = 0; i < campos; ++i) {
        const data::TField& f = origem.Fields(static_cast<int>(i));
        fontes.push_back(&f);
        tiposOrigem.push_back(f.DataType());
        destinos.push_back(&forma.pacote.Fields(static_cast<int>(i)));
    }

    comLinhas = !origem.IsEmpty();
    if (somenteComLinhas && !comLinhas) return rtl::Variant();

    const std::size_t previstas = comLinhas ? static_cast<std::size_t>(origem.RecordCount()) : 0;
    if (previstas <= EscritorPacote::kBloco) {
        // Rows that fit one block: the packet is written once, header and rows together.
        data::packet::PacketRows linhas;
        linhas.reserve(previstas);
        if (comLinhas) {
            for (origem.First(); !origem.Eof(); origem.Next()) {
                std::vector<rtl::Variant>& valores = linhas.emplace_back().Values;
                valores.reserve(campos);
                for (std::size_t i = 0; i < campos; ++i)
                    valores.push_back(Converter(*destinos[i], tiposOrigem[i], fontes[i]->Value()));
            }
        }
        rtl::TBytes bytes;
        data::packet::WriteBinary(forma.schema, linhas, false, bytes);
        return rtl::Variant(std::move(bytes));
    }

    EscritorPacote escritor(forma.schema);
    {
        data::packet::PacketRows bloco(std::min(previstas, EscritorPacote::kBloco));
        for (auto& linha : bloco) linha.Values.resize(campos);
        std::size_t n = 0;
        for (origem.First(); !origem.Eof(); origem.Next()) {
            if (n == bloco.size()) {
                escritor.Escrever(bloco, previstas);
                n = 0;
            }
            std::vector<rtl::Variant>& valores = bloco[n++].Values;
            for (std::size_t i = 0; i < campos; ++i)
                valores[i] = Converter(*destinos[i], tiposOrigem[i], fontes[i]->Value());
        }
        bloco.resize(n);
        escritor.Escrever(bloco, previstas);
    }
    return rtl::Variant(escritor.Terminar());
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
