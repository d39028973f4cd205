/*
 * Searches departures and completes the rows found with cash-back, restrictions, seats, situation
 * and stops. Executar is a batch of one: ExecutarJuntas binds the criteria through LigarRotina,
 * runs the routine, and has LerColunas build the rows. Most later look-ups are asked once for many
 * rows: ListaJson sends their keys with the row's position, and PorLinha leads the answers back to
 * that row. The vectors linhas, mapas and buscaDa share one index, so no row may be added, removed
 * or moved until the last step hands the rows to their searches.
 */
#include "common/ZuHorario.h"

#include "common/ZuHorarioSql.h"
#include "common/ZuUtils.h"
#include "platform/data/FieldTypes.h"
#include "platform/db/LeiturasDeReferencia.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/StrUtils.h"

#include <cmath>
#include <limits>
#include <map>
#include <optional>

using data::TField;
using rtl::TDateTime;
using namespace zuhorario;

namespace {

// Closes the query when the scope ends, by an exception too, so that the same object can be bound
// and opened again for the next row. It is declared before Open and holds a reference, so the
// query must outlive it.
struct CloseOnExit {
    db::Query& q;
    ~CloseOnExit() { q.Close(); }
};

std::unique_ptr<db::Query> NovaConsulta(db::Connection* c, const char* sql)
{
    auto q = std::make_unique<db::Query>();
    q->SetConnection(c);
    q->SetSQL(sql);
    return q;
}

// Hands an empty text on as a text, without the turn to NULL that BindTextOrNull makes.
void BindText(db::TParam& p, const std::string& valor)
{
    p.DataType = data::ftString;
    p.SetAsString(valor);
}

// A text parameter that is NULL when empty, typed so the routine receives a NULL text.
void BindTextOrNull(db::TParam& p, const std::string& valor)
{
    p.DataType = data::ftString;
    if (valor.empty())
        p.Clear();
    else
        p.SetAsString(valor);
}

// The special-seat lists and the floor lists both take their numbers from here, so a seat is
// written the same way in both and the two can be compared as text.
std::string DoisDigitos(std::int32_t numero) { return StrZero(std::to_string(numero), 2); }

} // namespace

namespace zuhorario {

bool TipoExtra(const std::string& tipo) { return TextoNaLista(tipo, {"Extra", "Deslocamento"}); }

} // namespace zuhorario

void ValidarSentido(const std::string& valor)
{
    if (!TextoNaLista(valor, {"Ida", "Volta"}))
        throw rtl::Exception(rtl::Format("Valor inválido para a propriedade '%s'.", {"Sentido"}));
}

// ---- TZuHorario --------------------------------------------------------------------------------

TZuHorario::TZuHorario()
    : FLinha(std::make_unique<TZuHorarioLinha>()), FEmpresa(std::make_unique<TZuHorarioEmpresa>()),
      FTipoVeiculo(std::make_unique<TZuHorarioTipoVeiculo>()), FVia(std::make_unique<rtl::TStringList>()),
      FPoltronaEspecialJovem(std::make_unique<rtl::TStringList>()),
      FPoltronaEspecialIdoso(std::make_unique<rtl::TStringList>()),
      FPoltronaEspecialDeficiente(std::make_unique<rtl::TStringList>()),
      FPoltronaEspecialEspacoMulher(std::make_unique<rtl::TStringList>()),
      FPoltronaEspecialIdosoParcial(std::make_unique<rtl::TStringList>()),
      FPoltronaEspecialAcaoPromocional(std::make_unique<rtl::TStringList>()),
      FPoltronaEspecialLista(std::make_unique<std::vector<std::unique_ptr<TZuHorarioPoltronaEspecial>>>())
{
}

TZuHorario::~TZuHorario() = default;

void TZuHorario::SetSentido(const std::string& valor)
{
    // The check comes before the assignment, so a refused value leaves the previous direction in
    // place.
    ValidarSentido(valor);
    FSentido = valor;
}

// Returns the quota of the first entry whose type is exactly equal, or 0 when none is or when
// Limpar has released the list. With two entries of one type, 2 and 3 seats, the answer is 2;
// BuscarQuantidadeAcaoPromo is the one that adds up.
std::int32_t TZuHorario::BuscarQuantidade(const std::string& Tipo) const
{
    if (FPoltronaEspecialLista)
        for (const auto& p : *FPoltronaEspecialLista)
            if (p->Tipo == Tipo)
                return p->Quantidade;
    return 0;
}

// The argument plays no part: the type is fixed in the loop. Entries of 2 and 3 seats give 5, and
// a released list gives 0.
std::int32_t TZuHorario::BuscarQuantidadeAcaoPromo(const std::string&) const
{
    std::int32_t soma = 0;
    if (FPoltronaEspecialLista)
        for (const auto& p : *FPoltronaEspecialLista)
            if (p->Tipo == "Ação promocional")
                soma += p->Quantidade;
    return soma;
}

// Leaves null pointers behind, not empty objects, which is why the quota methods test the list
// before they walk it. The plain fields of the row, such as Id and Viagem_Id, keep their values.
void TZuHorario::Limpar()
{
    FLinha.reset();
    FEmpresa.reset();
    FTipoVeiculo.reset();
    FVia.reset();
    FPoltronaEspecialJovem.reset();
    FPoltronaEspecialIdoso.reset();
    FPoltronaEspecialDeficiente.reset();
    FPoltronaEspecialEspacoMulher.reset();
    FPoltronaEspecialIdosoParcial.reset();
    FPoltronaEspecialAcaoPromocional.reset();
    FPoltronaEspecialLista.reset();
}

// ---- TZuHorarioBusca ---------------------------------------------------------------------------

// The queries of one run, created once and reused for every row with new parameter values.
struct TZuHorarioBusca::Consultas {
    // Every query of the run gets the same connection here, which is why ExecutarJuntas sets apart
    // the searches that use another one.
    explicit Consultas(db::Connection* c)
        : proc(NovaConsulta(c, kProcConsHorarios)), horarios(NovaConsulta(c, kHorarios)),
          cashback(NovaConsulta(c, kCashbackRegras)), restricao(NovaConsulta(c, kRestricao)),
          restricoes(NovaConsulta(c, kRestricoes)), trechos(NovaConsulta(c, kTrechos)),
          procConexaoTrecho(NovaConsulta(c, kProcConexaoTrecho)), poltronas(NovaConsulta(c, kPoltronasMapas)),
          situacoes(NovaConsulta(c, kSituacoesLinhas)), viagemCotas(NovaConsulta(c, kViagemCotasLinhas)),
          viagemNumeros(NovaConsulta(c, kViagemNumerosLinhas)), horarioCotas(NovaConsulta(c, kHorarioCotasLinhas)),
          horarioNumeros(NovaConsulta(c, kHorarioNumerosLinhas)), horarioVia(NovaConsulta(c, kHorarioViaLinhas)),
          linhaVia(NovaConsulta(c, kLinhaViaLinhas)), procTrechos(NovaConsulta(c, kProcConsHorariosTrechos)),
          horariosTrechos(NovaConsulta(c, kHorariosTrechos))
    {
    }
    std::unique_ptr<db::Query> proc, horarios, cashback, restricao, restricoes, trechos, procConexaoTrecho, poltronas,
        situacoes, viagemCotas, viagemNumeros, horarioCotas, horarioNumeros, horarioVia, linhaVia, procTrechos,
        horariosTrechos;
};

// NaN stands for "no departure time given", because 0 is midnight and a valid time. It has to be
// tested with isnan, as LigarRotina does: NaN compares unequal even to itself.
TZuHorarioBusca::TZuHorarioBusca() : HoraSaida(std::numeric_limits<double>::quiet_NaN()) {}

TZuHorarioBusca::~TZuHorarioBusca() { Limpar(); }

void TZuHorarioBusca::SetSentido(const std::string& valor)
{
    ValidarSentido(valor);
    FSentido = valor;
}

// Forgets the connection without closing it and drops the rows found. The search criteria stay,
// but Connection must be set again before another run.
void TZuHorarioBusca::Limpar()
{
    FHorarios.clear();
    Connection = nullptr;
}

namespace {

// The restriction text of one trip and leg ("" when none).
std::string Restricao(db::Query& q, std::int32_t viagem, const std::string& origem, const std::string& destino,
                      const std::string& embarque, const std::string& desembarque, const char* tipoRestricao)
{
    q.ParamByName("Viagem_Id").SetAsInteger(viagem);
    BindText(q.ParamByName("Origem_Codigo"), origem);
    BindText(q.ParamByName("Destino_Codigo"), destino);
    BindText(q.ParamByName("Embarque_Codigo"), embarque);
    BindText(q.ParamByName("Desembarque_Codigo"), desembarque);
    q.ParamByName("Poltrona").SetAsInteger(0);
    BindText(q.ParamByName("Tipo"), "Agência");
    BindText(q.ParamByName("TipoRestricao"), tipoRestricao);
    CloseOnExit fechar{q};
    q.Open();
    // The returned text is built before fechar is destroyed, so the field is read while the query
    // is still open.
    return q.IsEmpty() ? std::string() : q.Fields(0).AsString();
}

// Collects the texts of a connection's legs. "" followed by "A" gives "A", and a further "B" gives
// "A", a line break and "B". When no leg has a restriction the text stays empty, and step 8 of
// ExecutarJuntas relies on that to keep the connection.
void AcrescentarRestricao(std::string& texto, const std::string& resultado)
{
    if (!rtl::Trim(texto).empty())
        texto += "\r\n" + resultado;
    else
        texto = resultado;
}

// The list returned belongs to the row and must not be freed. A type not named here gives null,
// and LerPoltronasEspeciais then leaves out the seat number, while the quota of that type is still
// kept.
rtl::TStringList* ListaDoTipo(TZuHorario& h, const std::string& tipo)
{
    if (IgualTexto(tipo, "Jovem"))
        return &h.PoltronaEspecialJovem();
    if (IgualTexto(tipo, "Idoso"))
        return &h.PoltronaEspecialIdoso();
    if (IgualTexto(tipo, "Idoso parcial"))
        return &h.PoltronaEspecialIdosoParcial();
    if (IgualTexto(tipo, "Deficiente"))
        return &h.PoltronaEspecialDeficiente();
    if (IgualTexto(tipo, "Espaço mulher"))
        return &h.PoltronaEspecialEspacoMulher();
    if (IgualTexto(tipo, "Ação promocional"))
        return &h.PoltronaEspecialAcaoPromocional();
    return nullptr;
}

// A JSON array of the rows' look-up keys, each an array with the row's position first.
class ListaJson {
public:
    // Call Abrir, then the values, then Fechar, once per row. The first call also opens the outer
    // array, which Texto closes: position 0 with the integer 12 and position 3 with 40 give
    // "[[0,12],[3,40]]". Since the position comes first, the values can put a comma before
    // themselves without a test.
    void Abrir(std::size_t ordem)
    {
        texto_ += texto_.empty() ? "[[" : ",[";
        texto_ += std::to_string(ordem);
        ++itens_;
    }
    void Inteiro(std::int32_t v) { texto_ += "," + std::to_string(v); }
    void Data(TDateTime d) { texto_ += ",\"" + rtl::FormatDateTime("yyyy-mm-dd", d) + "\""; }
    // The text becomes JSON through the same ValorJson that writes the arguments of the joint
    // call, so quoting is not done by hand here.
    void Cadeia(const std::string& v)
    {
        db::TParam p("Valor");
        p.SetAsString(v);
        texto_ += "," + db::ValorJson(p);
    }
    void Fechar() { texto_ += "]"; }
    bool Vazia() const { return itens_ == 0; }
    std::string Texto() const { return texto_.empty() ? "[]" : texto_ + "]"; }

private:
    std::string texto_;
    std::size_t itens_ = 0;
};

// Opens a look-up over the rows' keys and hands each answer row to `linha` with its position.
template <class F>
void PorLinha(db::Query& q, const ListaJson& lista, F&& linha)
{
    // With no keys the query is not opened at all. Otherwise its first column must be the position
    // that Abrir wrote, unchanged, because the callbacks use it directly as an index into linhas.
    // Parameters other than Linhas must be bound by the caller beforehand.
    if (lista.Vazia())
        return;
    BindText(q.ParamByName("Linhas"), lista.Texto());
    CloseOnExit fechar{q};
    q.Open();
    // Fetched once after Open; the same field then gives the value of whichever row Next has moved
    // to. The callbacks read their own columns from q in the same way, so they must not move or
    // close it.
    TField& ordem = q.Fields(0);
    for (; !q.Eof(); q.Next())
        linha(static_cast<std::size_t>(ordem.AsInteger()));
}

// The quotas and seat numbers of the rows listed (trips or schedules).
void LerPoltronasEspeciais(db::Query& cotas, db::Query& numeros, const ListaJson& lista,
                           std::vector<std::unique_ptr<TZuHorario>>& linhas)
{
    PorLinha(cotas, lista, [&](std::size_t i) {
        auto p = std::make_unique<TZuHorarioPoltronaEspecial>();
        p->Tipo = cotas.Fields(1).AsString();
        p->Quantidade = cotas.Fields(2).AsInteger();
        linhas[i]->PoltronaEspecialLista().push_back(std::move(p));
    });
    PorLinha(numeros, lista, [&](std::size_t i) {
        if (rtl::TStringList* l = ListaDoTipo(*linhas[i], numeros.Fields(1).AsString()))
            l->Add(DoisDigitos(numeros.Fields(2).AsInteger()));
    });
}

} // namespace

bool TZuHorarioBusca::Executar()
{
    // The batch clears the rows of an earlier run first, so the answer is about this run alone. It
    // is false as well when rows were found but step 8 dropped them.
    ExecutarJuntas({this});
    return !FHorarios.empty();
}

void TZuHorarioBusca::LigarRotina(db::Query& p) const
{
    // An empty boarding or alighting point falls back to the end of the leg: Origem "A" with
    // Embarque empty sends "A" for both. The fallback is for this call alone; the restriction keys
    // in ExecutarJuntas carry the fields as the caller set them.
    const std::string& embarque = Embarque.empty() ? Origem : Embarque;
    const std::string& desembarque = Desembarque.empty() ? Destino : Desembarque;
    p.ParamByName("DataViagem").SetAsDate(rtl::DateOf(DataViagem));
    BindText(p.ParamByName("Origem"), Origem);
    BindText(p.ParamByName("Destino"), Destino);
    BindText(p.ParamByName("Embarque"), embarque);
    BindText(p.ParamByName("Desembarque"), desembarque);
    // The flags are the reverse of the set: a validation asked for leaves its rows out. With
    // hvBloqueio in Validacao, IncluirBloqueado is 0; without it, 1.
    p.ParamByName("IncluirParalisado").SetAsInteger(Validacao.Contem(hvParalisacao) ? 0 : 1);
    p.ParamByName("IncluirBloqueado").SetAsInteger(Validacao.Contem(hvBloqueio) ? 0 : 1);
    p.ParamByName("IncluirCancelado").SetAsInteger(Validacao.Contem(hvCancelamento) ? 0 : 1);
    p.ParamByName("IncluirConcluido").SetAsInteger(Validacao.Contem(hvConclusao) ? 0 : 1);
    p.ParamByName("IncluirSemFreq").SetAsInteger(Validacao.Contem(hvFrequencia) ? 0 : 1);
    BindTextOrNull(p.ParamByName("Linha"), Linha);
    // The type is set before the value, so a time not given travels as a NULL of type time. A time
    // that is given loses its date part.
    db::TParam& hora = p.ParamByName("HoraSaida");
    hora.DataType = data::ftTime;
    if (std::isnan(HoraSaida.Value))
        hora.Clear();
    else
        hora.SetAsTime(rtl::TimeOf(HoraSaida));
    BindTextOrNull(p.ParamByName("Sentido"), FSentido);
}

namespace {

// The routine's rows' own columns, with their seat maps and, when the rows carry it, their search.
void LerColunas(db::Query& rows, TZuHorarioLista& linhas, std::vector<std::int32_t>& mapas,
                std::vector<std::size_t>* trechos)
{
    CloseOnExit fechar{rows};
    rows.Open();
    // Looked up only when the caller passes a vector, as the query of a lone search is not asked
    // for this column.
    TField* fTrecho = trechos ? &rows.FieldByName("Trecho") : nullptr;
    // The fields are found by name once, before the loop, so the cost of the search by name does
    // not grow with the number of rows.
    const auto f = [&rows](const char* nome) -> TField& { return rows.FieldByName(nome); };
    TField &fHorario = f("Horario_Id"), &fViagem = f("Viagem_Id"), &fConexao = f("Conexao_Id"),
           &fDescricao = f("Descricao"), &fDataSaidaRef = f("DataSaidaRef"), &fHoraSaidaRef = f("HoraSaidaRef"),
           &fDataSaidaInicial = f("DataSaidaInicial"), &fHoraSaidaInicial = f("HoraSaidaInicial"),
           &fSentido = f("Sentido"), &fTipo = f("Tipo"), &fLinhaId = f("Linha_Id"), &fLinhaCodigo = f("Linha_Codigo"),
           &fLinhaDescricao = f("Linha_Descricao"), &fLinhaPrefixo = f("Linha_Prefixo"), &fLinhaTipo = f("Linha_Tipo"),
           &fLinhaRecurso = f("Linha_Recurso"), &fEmpresaCodigo = f("Empresa_Codigo"),
           &fEmpresaNome = f("Empresa_Nome"), &fTipoVeiculoId = f("TipoVeiculo_Id"),
           &fTipoVeiculoDescEmpresa = f("TipoVeiculo_DescEmpresa"),
           &fTipoVeiculoDescReduzida = f("TipoVeiculo_DescReduzida"),
           &fTipoVeiculoCategoriaDR = f("TipoVeiculo_Categoria_DescricaoReduzida"),
           &fTipoVeiculoCategoriaSAT = f("TipoVeiculo_CategoriaSAT"), &fHoraViagem = f("HoraViagem"),
           &fDataChegada = f("DataChegada"), &fHoraChegada = f("HoraChegada"), &fTempoViagem = f("TempoViagem"),
           &fSimultaneo = f("Horario_AproveitamentoSimultaneo"), &fMapa = f("MapaPoltrona_Id"),
           &fCategoriaLista = f("CategoriaSAT_Lista"), &fCategoriaDRLista = f("Categoria_DescricaoReduzida_Lista");
    for (; !rows.Eof(); rows.Next()) {
        auto h = std::make_unique<TZuHorario>();
        h->Id = fHorario.AsInteger();
        h->Viagem_Id = fViagem.AsInteger();
        h->Conexao_Id = fConexao.AsInteger();
        h->Tipo = fTipo.AsString();
        // A row whose direction ValidarSentido refuses raises here and ends the whole run, since
        // nothing on the way up to Executar catches it.
        h->SetSentido(fSentido.AsString());
        h->Descricao = fDescricao.AsString();
        TZuHorarioLinha& linha = h->Linha();
        linha.Id = fLinhaId.AsInteger();
        linha.Codigo = fLinhaCodigo.AsString();
        linha.Descricao = fLinhaDescricao.AsString();
        linha.Prefixo = fLinhaPrefixo.AsString();
        linha.Recurso = fLinhaRecurso.AsInteger();
        h->Empresa().Codigo = fEmpresaCodigo.AsString();
        h->Empresa().Nome = fEmpresaNome.AsString();
        TZuHorarioTipoVeiculo& tv = h->TipoVeiculo();
        tv.Id = fTipoVeiculoId.AsInteger();
        tv.DescricaoEmpresa = fTipoVeiculoDescEmpresa.AsString();
        tv.DescricaoReduzida = fTipoVeiculoDescReduzida.AsString();
        tv.CategoriaSAT = fTipoVeiculoCategoriaSAT.AsString();
        tv.CategoriaSAT_Lista = fCategoriaLista.AsString();
        tv.Categoria_DescricaoReduzida = fTipoVeiculoCategoriaDR.AsString();
        tv.Categoria_DescricaoReduzida_Lista = fCategoriaDRLista.AsString();
        h->DataSaidaRef = fDataSaidaRef.AsDateTime();
        h->HoraSaidaRef = fHoraSaidaRef.AsDateTime();
        h->DataSaidaInicial = fDataSaidaInicial.AsDateTime();
        h->HoraSaidaInicial = fHoraSaidaInicial.AsDateTime();
        h->HoraViagem = fHoraViagem.AsDateTime();
        h->DataChegada = fDataChegada.AsDateTime();
        h->HoraChegada = fHoraChegada.AsDateTime();
        h->TempoViagem = fTempoViagem.AsInteger();
        h->Linha_Tipo = fLinhaTipo.AsString();
        h->Horario_OperacaoSimultanea = fSimultaneo.AsInteger() == 1;
        // Added for a row without a seat map too: the 0 keeps mapas in step with linhas, and step
        // 4 passes over it.
        mapas.push_back(fMapa.AsInteger());
        linhas.push_back(std::move(h));
        if (fTrecho)
            trechos->push_back(static_cast<std::size_t>(fTrecho->AsInteger()));
    }
}

// Runs the search routine's call, its failure as a plain error.
void ExecutarRotina(db::Query& p)
{
    // Whatever standard exception the routine raises goes on as rtl::Exception with the same text,
    // so its own class is lost to the callers. This covers the call alone; a failure on reading
    // the rows afterwards keeps its class.
    try {
        p.ExecSQL();
    } catch (const std::exception& e) {
        throw rtl::Exception(e.what());
    }
}

const char* TipoDeLinha(const TZuHorarioBusca& b) { return b.MostrarSomenteHorarioFretamento ? "Fretamento" : "Rodoviário"; }

} // namespace



void TZuHorarioBusca::ExecutarJuntas(const std::vector<TZuHorarioBusca*>& buscas)
{
    // Must come first, because front() on an empty vector is undefined.
    if (buscas.empty())
        return;
    // Searches on other connections than the first's run on their own.
    std::vector<TZuHorarioBusca*> juntas;
    // Old rows are cleared in the same pass that sorts the searches. One on another connection
    // runs completely here, before the joint ones; its own call has itself as front, so the
    // recursion ends after one level. The pointers are used without a test and may not be null.
    for (TZuHorarioBusca* b : buscas) {
        b->FHorarios.clear();
        if (b->Connection == buscas.front()->Connection)
            juntas.push_back(b);
        else
            b->Executar();
    }
    Consultas q(buscas.front()->Connection);

    // Every search's rows, each row with the search it came from: a lone search by its routine's call,
    // several by one call that runs the routine for each.
    std::vector<std::unique_ptr<TZuHorario>> linhas;
    std::vector<std::int32_t> mapas;
    std::vector<TZuHorarioBusca*> buscaDa;
    if (juntas.size() == 1) {
        juntas.front()->LigarRotina(*q.proc);
        ExecutarRotina(*q.proc);
        // The line type is not among the routine's parameters; it goes to the query that reads the
        // rows afterwards.
        BindText(q.horarios->ParamByName("Linha_Tipo"), TipoDeLinha(*juntas.front()));
        LerColunas(*q.horarios, linhas, mapas, nullptr);
        buscaDa.assign(linhas.size(), juntas.front());
    } else {
        // Two arrays in the order of juntas: the arguments, one inner array per search, and the
        // line types, one text per search. In this branch q.proc merely holds the parameters while
        // they are turned into JSON; it is bound again for each search and not executed.
        std::string argumentos = "[", tipos = "[";
        for (std::size_t k = 0; k < juntas.size(); ++k) {
            db::Query& p = *q.proc;
            juntas[k]->LigarRotina(p);
            argumentos += k == 0 ? "[" : ",[";
            // The arguments go by position, in the order in which the parameters stand in q.proc's
            // own SQL, not the order in which LigarRotina binds them. A change to that order must
            // be matched by the joint call.
            for (int a = 0; a < p.Params().Count(); ++a)
                argumentos += (a == 0 ? "" : ",") + db::ValorJson(p.Params()[a]);
            argumentos += "]";
            db::TParam tipo("Tipo");
            tipo.SetAsString(TipoDeLinha(*juntas[k]));
            tipos += (k == 0 ? "" : ",") + db::ValorJson(tipo);
        }
        BindText(q.procTrechos->ParamByName("Trechos"), argumentos + "]");
        ExecutarRotina(*q.procTrechos);
        BindText(q.horariosTrechos->ParamByName("Tipos"), tipos + "]");
        std::vector<std::size_t> trechos;
        LerColunas(*q.horariosTrechos, linhas, mapas, &trechos);
        // Trecho is the zero-based position of the search in juntas. at() raises on a position
        // outside it, so a row cannot end up with a wrong search.
        for (const std::size_t t : trechos)
            buscaDa.push_back(juntas.at(t));
    }

    const TDateTime hoje = rtl::Date();
    // The rows' keys for the look-ups over all of them at once.
    ListaJson comViagem, diretas, viagens, semViagem, todas;
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        const TZuHorario& h = *linhas[i];
        const TZuHorarioBusca& b = *buscaDa[i];
        todas.Abrir(i);
        todas.Inteiro(h.Id);
        todas.Fechar();
        if (h.Viagem_Id > 0) {
            comViagem.Abrir(i);
            comViagem.Inteiro(h.Id);
            comViagem.Inteiro(h.Viagem_Id);
            comViagem.Data(rtl::DateOf(h.DataSaidaRef));
            comViagem.Data(rtl::DateOf(b.DataViagem));
            comViagem.Fechar();
            // Connections stay out of this list because step 3 checks them leg by leg.
            if (h.Conexao_Id == 0) {
                diretas.Abrir(i);
                diretas.Inteiro(h.Viagem_Id);
                diretas.Cadeia(b.Origem);
                diretas.Cadeia(b.Destino);
                diretas.Cadeia(b.Embarque);
                diretas.Cadeia(b.Desembarque);
                diretas.Fechar();
            }
        }
        // Each row goes to exactly one of the two lists, with the key that list needs: trip 50 of
        // schedule 7 puts 50 in viagens, while a row with trip 0 puts 7 in semViagem.
        ListaJson& especiais = h.Viagem_Id != 0 ? viagens : semViagem;
        especiais.Abrir(i);
        especiais.Inteiro(h.Viagem_Id != 0 ? h.Viagem_Id : h.Id);
        especiais.Fechar();
    }

    // 2. Cash-back of the trips, when asked for: the first rule the row's line and vehicle type allow
    // (a rule's NULL line or vehicle type allows any), among those of its search's travel day and
    // agency (one group per distinct pair).
    {
        std::map<std::pair<double, std::string>, std::size_t> grupoDe;
        // Rows that want no cash-back keep group 0 without belonging to it. That does no harm
        // because the loop that applies the rules skips them by the same test as this one.
        std::vector<std::size_t> grupoDaLinha(linhas.size(), 0);
        ListaJson grupos;
        for (std::size_t i = 0; i < linhas.size(); ++i) {
            const TZuHorarioBusca& b = *buscaDa[i];
            if (!b.ConsultarCashBack || linhas[i]->Viagem_Id <= 0)
                continue;
            const auto chave = std::make_pair(rtl::DateOf(b.DataViagem).Value, b.AgenciaEmitente);
            auto it = grupoDe.find(chave);
            if (it == grupoDe.end()) {
                // size() is read before the insertion, so new groups are numbered 0, 1, 2 and so
                // on, and the number serves as index into regras. Two searches with the same day
                // and agency share one group and are asked for once.
                it = grupoDe.emplace(chave, grupoDe.size()).first;
                grupos.Abrir(it->second);
                grupos.Data(rtl::DateOf(b.DataViagem));
                grupos.Cadeia(b.AgenciaEmitente);
                grupos.Fechar();
            }
            grupoDaLinha[i] = it->second;
        }
        struct Regra {
            std::string emissor, descricao, tipo;
            std::int32_t id = 0;
            rtl::Currency valor;
            bool vendaEmAberto = false;
            // Empty stands for a NULL column, which allows any value; an optional keeps that apart
            // from an id of 0.
            std::optional<std::int32_t> linha, veiculo;
        };
        std::vector<std::vector<Regra>> regras(grupoDe.size());
        if (!grupos.Vazia()) {
            db::Query& c = *q.cashback;
            // The rules are chosen by two days: the day of sale, which is today for the whole run,
            // and the travel day, which comes with each group.
            c.ParamByName("DataVenda").SetAsDate(hoje);
            BindText(c.ParamByName("Grupos"), grupos.Texto());
            CloseOnExit fecharCashback{c};
            c.Open();
            for (; !c.Eof(); c.Next()) {
                const std::size_t g = static_cast<std::size_t>(c.Fields(0).AsInteger());
                if (g >= regras.size())
                    continue;
                Regra r;
                r.emissor = c.FieldByName("Cashback_Emissor").AsString();
                r.id = c.FieldByName("CashBack_Id").AsInteger();
                r.descricao = c.FieldByName("CashBack_Descricao").AsString();
                r.tipo = c.FieldByName("Cashback_Tipo").AsString();
                r.valor = c.FieldByName("CashBack_Valor").AsCurrency();
                r.vendaEmAberto = c.FieldByName("CashBack_VendaEmAberto").AsInteger() != 0;
                if (!c.FieldByName("Linha_Id").IsNull())
                    r.linha = c.FieldByName("Linha_Id").AsInteger();
                if (!c.FieldByName("TipoVeiculo_Id").IsNull())
                    r.veiculo = c.FieldByName("TipoVeiculo_Id").AsInteger();
                // Appended in the order of the query, which decides the outcome: the first rule
                // that fits a row ends its search.
                regras[g].push_back(std::move(r));
            }
        }
        for (std::size_t i = 0; i < linhas.size(); ++i) {
            TZuHorario& h = *linhas[i];
            if (!buscaDa[i]->ConsultarCashBack || h.Viagem_Id <= 0)
                continue;
            for (const Regra& r : regras[grupoDaLinha[i]]) {
                if ((r.linha && *r.linha != h.Linha().Id) || (r.veiculo && *r.veiculo != h.TipoVeiculo().Id))
                    continue;
                if (TextoNaLista(r.emissor, {"Agência", "Agência, internet e aplicativo"})) {
                    h.CashBack_Id = r.id;
                    h.CashBack_Ativo = h.CashBack_Id != 0;
                    h.CashBack_Descricao = r.descricao;
                    h.CashBack_Tipo = r.tipo;
                    h.CashBack_Valor = r.valor;
                    h.CashBack_VendaEmAberto = r.vendaEmAberto;
                }
                // Stands outside the test of the issuer on purpose of the rule's order: the first
                // fitting rule settles the row even when its issuer is not listed above, and the
                // row then gets no cash-back instead of a later rule's.
                break;
            }
        }
    }

    // 3. Sale restrictions: the direct trips on their search's leg at once, every leg of a connection.
    {
        db::Query& r = *q.restricoes;
        BindText(r.ParamByName("Tipo"), "Agência");
        BindText(r.ParamByName("TipoRestricao"), "Ambos");
        // This assigns, it does not append: if several answers come for one trip, the last one
        // stays.
        PorLinha(r, diretas, [&](std::size_t i) { linhas[i]->Viagem_Restrita = r.Fields(1).AsString(); });
    }
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        TZuHorario& h = *linhas[i];
        if (h.Viagem_Id <= 0 || h.Conexao_Id == 0)
            continue;
        const TZuHorarioBusca& b = *buscaDa[i];
        db::Query& r = *q.restricao;
        // The legs come from two queries, run one after the other for each connection, and their
        // texts add up in one field. The second also needs the ends of the search.
        for (db::Query* legs : {q.trechos.get(), q.procConexaoTrecho.get()}) {
            legs->ParamByName("Conexao_Id").SetAsInteger(h.Conexao_Id);
            if (legs == q.procConexaoTrecho.get()) {
                BindText(legs->ParamByName("Origem"), b.Origem);
                BindText(legs->ParamByName("Destino"), b.Destino);
            }
            CloseOnExit fecharTrechos{*legs};
            legs->Open();
            TField& viagem = legs->FieldByName("Viagem_Id");
            // The ends of the leg are read by position, so both queries must keep them in their
            // second and third columns.
            TField& de = legs->Fields(1);
            TField& para = legs->Fields(2);
            for (; !legs->Eof(); legs->Next()) {
                const std::string o = de.AsString(), d = para.AsString();
                // The leg's own ends serve as origin and destination and as boarding and alighting
                // points too. The restriction query is opened and closed here while the legs are
                // still being read, so it has to be a separate object.
                AcrescentarRestricao(h.Viagem_Restrita, Restricao(r, viagem.AsInteger(), o, d, o, d, "Conexão"));
            }
        }
    }

    // 4. Seat numbers by floor, of every seat map of the rows at once.
    {
        std::map<std::int32_t, std::pair<std::string, std::string>> andares;
        std::string lista;
        // emplace reports true only for an id not seen before, so maps 4, 0, 4 and 9 give the list
        // "[4,9]", and rows with the same map share one entry.
        for (const std::int32_t m : mapas)
            if (m != 0 && andares.emplace(m, std::pair<std::string, std::string>()).second)
                lista += (lista.empty() ? "[" : ",") + std::to_string(m);
        if (!lista.empty()) {
            db::Query& p = *q.poltronas;
            BindText(p.ParamByName("Mapas"), lista + "]");
            CloseOnExit fecharPoltronas{p};
            p.Open();
            TField& mapa = p.Fields(0);
            TField& andar = p.Fields(1);
            TField& numero = p.Fields(2);
            for (; !p.Eof(); p.Next()) {
                auto& [andar1, andar2] = andares[mapa.AsInteger()];
                const std::int32_t a = andar.AsInteger();
                // Seats on a floor other than 1 or 2 go into neither text. Each number is followed
                // by a line break, the last one included.
                if (a == 1)
                    andar1 += DoisDigitos(numero.AsInteger()) + "\r\n";
                else if (a == 2)
                    andar2 += DoisDigitos(numero.AsInteger()) + "\r\n";
            }
        }
        for (std::size_t i = 0; i < linhas.size(); ++i)
            if (mapas[i] != 0) {
                // The entry exists since the ids were collected, so a map for which no seats were
                // read gives two empty texts.
                const auto& [andar1, andar2] = andares[mapas[i]];
                linhas[i]->ListaPoltronasAndar1 = andar1;
                linhas[i]->ListaPoltronasAndar2 = andar2;
            }
    }

    // 5. The trips' situations on their search's travel day; a schedule blocked for the agencies
    // blocks its regular trips.
    {
        db::Query& s = *q.situacoes;
        PorLinha(s, comViagem, [&](std::size_t i) {
            TZuHorario& h = *linhas[i];
            const std::string horarioSituacao = s.Fields(1).AsString();
            const std::string horarioTipoBloqueio = s.Fields(2).AsString();
            h.Viagem_Situacao = s.Fields(3).AsString();
            h.Viagem_TipoBloqueio = s.Fields(4).AsString();
            h.Horario_Paralisado = s.Fields(5).AsInteger() == 1;
            // Runs after the trip's own situation was stored, because it replaces it. A schedule
            // "Bloqueado" with the block type "Agência" turns the trip into "Bloqueada" with that
            // type; a block type of exactly "Internet", or a trip for which TipoExtra holds,
            // leaves the trip's own values.
            if (!zuhorario::TipoExtra(h.Tipo) && IgualTexto(horarioSituacao, "Bloqueado") &&
                horarioTipoBloqueio != "Internet") {
                h.Viagem_Situacao = "Bloqueada";
                h.Viagem_TipoBloqueio = horarioTipoBloqueio;
            }
        });
    }

    // 6. Special seats, of the trip or else of the schedule.
    LerPoltronasEspeciais(*q.viagemCotas, *q.viagemNumeros, viagens, linhas);
    // The choice between trip and schedule was made when the keys were listed, so a trip without
    // special seats of its own does not fall back on those of its schedule.
    LerPoltronasEspeciais(*q.horarioCotas, *q.horarioNumeros, semViagem, linhas);

    // 7. Up to five intermediate stops, of the schedule or else of the line.
    PorLinha(*q.horarioVia, todas, [&](std::size_t i) {
        // The limit is kept by counting here, so the stops that remain are the first five in the
        // order of the query.
        if (linhas[i]->Via().Count() < 5)
            linhas[i]->Via().Add(q.horarioVia->Fields(1).AsString());
    });
    {
        // Can be filled only after the schedules' stops are in, as it takes the rows that still
        // have none. A schedule with a single stop keeps just that one and is not topped up from
        // its line.
        ListaJson semVia;
        for (std::size_t i = 0; i < linhas.size(); ++i)
            if (linhas[i]->Via().Count() == 0) {
                semVia.Abrir(i);
                semVia.Inteiro(linhas[i]->Linha().Id);
                semVia.Fechar();
            }
        PorLinha(*q.linhaVia, semVia, [&](std::size_t i) {
            if (linhas[i]->Via().Count() < 5)
                linhas[i]->Via().Add(q.linhaVia->Fields(1).AsString());
        });
    }

    // 8. A connection with any restriction is dropped; a direct row keeps its text.
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        // The row is moved out and its place in linhas left null, so nothing may read linhas after
        // this. With a restriction text, connection 8 is dropped and a row with connection 0 is
        // kept. The joint searches get their rows only here, so an error in an earlier step leaves
        // them empty.
        auto& h = linhas[i];
        if (h->Viagem_Restrita.empty() || h->Conexao_Id < 1)
            buscaDa[i]->FHorarios.push_back(std::move(h));
    }
}
