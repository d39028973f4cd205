// TSMVendas: open-date tickets. The point of sale sends a complete ticket object without a trip; it
// is stored as a legacy ticket record with its history note, printed form, sale item and discount
// receipt (and, in the second generation, its complement and net discount), all in one transaction
// on the session's write connection.
//
// Both generations run one writer over one column table; a generation differs only in a few rules of
// the table and in the steps below. The second generation finds an existing record by the ticket's
// identity. Calls for one identity take turns on a named lock held until after the commit: a locking
// read of an identity that has no record yet would only lock a gap, both calls would insert and the
// identity key would fail the second; under the named lock the second call finds the first's record
// and updates it.
#include "common/ZuDialogs.h"
#include "common/ZuUtils.h"
#include "common/uTipo/Comum.h"
#include "common/uTipo/Passagem.h"
#include "host/uSMContainer.h"
#include "host/uUtil.h"
#include "modules/evento/uSMEvento.h"
#include "modules/vendas/GravacaoPassagem.h"
#include "modules/vendas/ImpressoVendaItem.h"
#include "modules/vendas/uSMVendas.h"
#include "modules/vendas/uSMVendasFormas.h"
#include "platform/data/FieldTypes.h"
#include "platform/db/NivelTransacao.h"
#include "platform/db/Query.h"
#include "platform/db/TravaNomeada.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace vendas::gravacao;

// How a column is written on insert or on update.
enum class TRegra {
    Igual,        // the field's value as it is
    NuloSeZero,   // NULL for a zero date or time
    NuloSeVazio,  // NULL for an empty text
    UmSeVazio,    // "1" for an empty text
    NaoGravado,   // the column is left out of the statement
    DataBanco,    // the database's current date (date part)
    HoraBanco,    // the database's current time (time part)
    AgoraSeZero,  // the field, or the database's current date-time when it is zero
    DigitacaoOperador, // the field while OpDigit is not empty, else NULL (like OpDigit)
};

enum class TTipo { Texto, Valor, Data, DataHora, Hora, Inteiro };

struct TValor {
    TTipo Tipo;
    std::string Texto;
    rtl::Currency Valor{};
    rtl::TDateTime Data{};
    std::int32_t Inteiro{};
};

TValor Txt(const std::string& v) { return {TTipo::Texto, v}; }
TValor Val(rtl::Currency v) { return {TTipo::Valor, {}, v}; }
TValor Dia(rtl::TDateTime v) { return {TTipo::Data, {}, {}, v}; }
TValor DtH(rtl::TDateTime v) { return {TTipo::DataHora, {}, {}, v}; }
TValor Hor(rtl::TDateTime v) { return {TTipo::Hora, {}, {}, v}; }
TValor Int(std::int32_t v) { return {TTipo::Inteiro, {}, {}, {}, v}; }

template <class T>
struct TColuna {
    const char* Nome;
    TRegra Insercao;
    TRegra Atualizacao;
    TValor (*Ler)(const T&);
};

// Model and series as the table keeps them: blank-padded on the left, a longer text cut to the width.
std::string ModeloGravado(const std::string& m) { return PadL(m, 10, U' ').substr(0, 10); }
std::string SerieGravada(const std::string& s) { return PadL(s, 5, U' ').substr(0, 5); }

// The column table of a generation (segunda: TMSGPA50_v2's).
template <class T>
std::vector<TColuna<T>> Colunas(bool segunda)
{
    using R = TRegra;
    std::vector<TColuna<T>> c = {
        {"Codigo", R::Igual, R::Igual, [](const T& m) { return Txt(m.Codigo); }},
        {"Empresa", R::Igual, R::Igual, [](const T& m) { return Txt(m.Empresa); }},
        {"Modelo", R::Igual, R::Igual, [](const T& m) { return Txt(ModeloGravado(m.Modelo)); }},
        {"Serie", R::Igual, R::Igual, [](const T& m) { return Txt(SerieGravada(m.Serie)); }},
        {"Bilhete", R::Igual, R::Igual, [](const T& m) { return Txt(m.Bilhete); }},
        {"Venda", segunda ? R::Igual : R::AgoraSeZero, R::NuloSeZero, [](const T& m) { return DtH(m.Venda); }},
        {"Saida", R::NuloSeZero, R::NuloSeZero, [](const T& m) { return Dia(m.Saida); }},
        {"Viagem", R::NuloSeZero, R::NuloSeZero, [](const T& m) { return Dia(m.Viagem); }},
        {"HorInic", R::NuloSeZero, R::NuloSeZero, [](const T& m) { return Hor(m.HorInic); }},
        {"HorPart", R::NuloSeZero, R::NuloSeZero, [](const T& m) { return Hor(m.HorPart); }},
        {"CodLin", R::Igual, R::Igual, [](const T& m) { return Txt(m.CodLin); }},
        {"Sentido", R::Igual, R::Igual, [](const T& m) { return Txt(m.Sentido); }},
        {"Categ", R::Igual, R::Igual, [](const T& m) { return Txt(m.Categ); }},
        {"CodOrig", R::Igual, R::Igual, [](const T& m) { return Txt(m.CodOrig); }},
        {"CodDes", R::Igual, R::Igual, [](const T& m) { return Txt(m.CodDes); }},
        {"CodEmb", R::Igual, R::Igual, [](const T& m) { return Txt(m.CodEmb); }},
        {"Desemb", R::Igual, R::Igual, [](const T& m) { return Txt(m.Desemb); }},
        {"Linha", R::NuloSeVazio, R::Igual, [](const T& m) { return Txt(m.Linha); }},
        {"Poltrona", R::NuloSeVazio, R::Igual, [](const T& m) { return Txt(m.Poltrona); }},
        {"Agencia", R::NuloSeVazio, R::Igual, [](const T& m) { return Txt(m.Agencia); }},
        {"Tipo", R::NuloSeVazio, R::Igual, [](const T& m) { return Txt(m.Tipo); }},
        {"Tarifa", R::Igual, R::Igual, [](const T& m) { return Val(m.Tarifa); }},
        {"Seguro", R::Igual, R::Igual, [](const T& m) { return Val(m.Seguro); }},
        {"TaxaEmb", R::Igual, R::Igual, [](const T& m) { return Val(m.TaxaEmb); }},
        {"Balsa", R::Igual, R::Igual, [](const T& m) { return Val(m.Balsa); }},
        {"Pedagio", R::Igual, R::Igual, [](const T& m) { return Val(m.Pedagio); }},
        {"ExcBag", R::Igual, R::Igual, [](const T& m) { return Val(m.ExcBag); }},
        {"Desconto", R::Igual, R::Igual, [](const T& m) { return Val(m.Desconto); }},
        {"Acres", R::Igual, R::Igual, [](const T& m) { return Val(m.Acres); }},
        {"CodAgExt", R::Igual, R::Igual, [](const T& m) { return Txt(m.CodAgExt); }},
        {"TipoBilh", R::Igual, R::Igual, [](const T& m) { return Txt(m.TipoBilh); }},
        {"SitBilh", R::Igual, R::Igual, [](const T& m) { return Txt(m.SitBilh); }},
        {"TipLin", R::Igual, R::Igual, [](const T& m) { return Txt(m.TipLin); }},
        {"NomePass", R::Igual, R::Igual, [](const T& m) { return Txt(m.NomePass); }},
        {"NumDoc", R::Igual, R::Igual, [](const T& m) { return Txt(m.NumDoc); }},
        {"OrgExp", R::Igual, R::Igual, [](const T& m) { return Txt(m.OrgExp); }},
        {"TipoSI", R::Igual, R::Igual, [](const T& m) { return Txt(m.TipoSI); }},
        {"CodOAg", R::Igual, R::Igual, [](const T& m) { return Txt(m.CodOAg); }},
        {"Fone", R::Igual, R::Igual, [](const T& m) { return Txt(m.Fone); }},
        {"NumReq", R::Igual, R::Igual, [](const T& m) { return Txt(m.NumReq); }},
        {"OExpReq", R::Igual, R::Igual, [](const T& m) { return Txt(m.OExpReq); }},
        {"CidOri", R::Igual, R::Igual, [](const T& m) { return Txt(m.CidOri); }},
        {"Operador", R::Igual, R::Igual, [](const T& m) { return Txt(m.Operador); }},
        {"Class", R::Igual, R::Igual, [](const T& m) { return Txt(m.Classe); }},
        {"NumRmd", R::Igual, R::Igual, [](const T& m) { return Txt(m.NumRMD); }},
        {"SerieRmd", R::Igual, R::Igual, [](const T& m) { return Txt(m.SerieRMD); }},
        {"ModRmd", R::Igual, R::Igual, [](const T& m) { return Txt(m.ModRMD); }},
        {"OpDigit", R::NuloSeVazio, R::NuloSeVazio, [](const T& m) { return Txt(m.OpDigit); }},
        {"OperResv", R::NuloSeVazio, R::NaoGravado, [](const T& m) { return Txt(m.OpResv); }},
        {"OperConf", R::NuloSeVazio, R::Igual, [](const T& m) { return Txt(m.OpConfir); }},
        {"CatViag", R::NuloSeVazio, R::Igual, [](const T& m) { return Txt(m.CatViag); }},
        {"TipVenda", R::UmSeVazio, R::Igual, [](const T& m) { return Txt(m.TipVenda); }},
        {"MotViag", R::Igual, R::Igual, [](const T& m) { return Int(m.MotViag); }},
        {"DataDigit", R::DataBanco, segunda ? R::NaoGravado : R::DigitacaoOperador,
         [](const T& m) { return DtH(m.DataDigit); }},
        {"Hora", segunda ? R::HoraBanco : R::Igual, segunda ? R::NaoGravado : R::HoraBanco,
         [](const T& m) { return Hor(m.Hora); }},
    };
    return c;
}

data::TFieldType TipoCampo(TTipo t)
{
    switch (t) {
    case TTipo::Texto: return data::ftString;
    case TTipo::Valor: return data::ftCurrency;
    case TTipo::Data: return data::ftDate;
    case TTipo::DataHora: return data::ftDateTime;
    case TTipo::Hora: return data::ftTime;
    case TTipo::Inteiro: return data::ftInteger;
    }
    return data::ftString;
}

void Vincular(db::Query& q, const char* nome, const TValor& v)
{
    db::TParam& p = q.ParamByName(nome);
    switch (v.Tipo) {
    case TTipo::Texto: p.SetAsString(v.Texto); return;
    case TTipo::Valor: p.SetAsCurrency(v.Valor); return;
    case TTipo::Data: p.SetAsDate(rtl::DateOf(v.Data)); return;
    case TTipo::DataHora: p.SetAsDateTime(v.Data); return;
    case TTipo::Hora: p.SetAsTime(rtl::TimeOf(v.Data)); return;
    case TTipo::Inteiro: p.SetAsInteger(v.Inteiro); return;
    }
}

// The value a column takes under its rule; false when the column is NULL.
template <class T>
bool Valor(const TColuna<T>& c, TRegra regra, const T& m, rtl::TDateTime agora, TValor& v)
{
    v = c.Ler(m);
    switch (regra) {
    case TRegra::NuloSeZero: return !DataZero(v.Data);
    case TRegra::NuloSeVazio: return !v.Texto.empty();
    case TRegra::UmSeVazio:
        if (v.Texto.empty()) v.Texto = "1";
        return true;
    case TRegra::DataBanco:
        v = DtH(rtl::DateOf(agora));
        return true;
    case TRegra::HoraBanco:
        v = Hor(agora);
        return true;
    case TRegra::AgoraSeZero:
        if (DataZero(v.Data)) v.Data = agora;
        return true;
    case TRegra::DigitacaoOperador: return !m.OpDigit.empty();
    case TRegra::Igual:
    case TRegra::NaoGravado: return true;
    }
    return true;
}

// The insert (novo) or the update of the record by the generation's table, every value bound.
template <class T>
void GravarRegistro(db::Connection* c, const T& m, bool segunda, bool novo, rtl::TDateTime agora)
{
    const std::vector<TColuna<T>> colunas = Colunas<T>(segunda);
    std::string lista, valores, atribuicoes;
    for (const TColuna<T>& col : colunas) {
        const TRegra regra = novo ? col.Insercao : col.Atualizacao;
        if (regra == TRegra::NaoGravado) continue;
        const std::string nome = col.Nome;
        lista += (lista.empty() ? "" : ", ") + nome;
        valores += (valores.empty() ? ":" : ", :") + nome;
        atribuicoes += (atribuicoes.empty() ? "" : ", ") + nome + " = :" + nome;
    }
    db::Query q;
    q.SetConnection(c);
    q.SetSQL(novo ? "INSERT INTO MyOrb.MSGPA50 (" + lista + ") VALUES (" + valores + ")"
                  : "UPDATE MyOrb.MSGPA50 SET " + atribuicoes + " WHERE Id = :Id");
    for (const TColuna<T>& col : colunas) {
        const TRegra regra = novo ? col.Insercao : col.Atualizacao;
        if (regra == TRegra::NaoGravado) continue;
        TValor v;
        if (Valor(col, regra, m, agora, v))
            Vincular(q, col.Nome, v);
        else
            Nulo(q, col.Nome, TipoCampo(v.Tipo));
    }
    if (!novo) q.ParamByName("Id").SetAsInteger(m.Id);
    ExecutarGravacao(q, m.Codigo, m.Modelo, m.Serie, m.Bilhete);
}

const char* const kSqlPorIdentidade =
    "SELECT Id FROM MyOrb.MSGPA50 WHERE Codigo = :Codigo AND Modelo = :Modelo AND Serie = :Serie"
    " AND Bilhete = :Bilhete ORDER BY Id LIMIT 1 FOR UPDATE";

// The printed form's sale item: the stock form of company, trimmed model and series and number (NULL
// when the stock has none).
const char* const kSqlVendaItem =
    "INSERT INTO VendaItem (Venda_Id, MSGPA50_Id, ProdutoIndividual_Id) VALUES (:Venda_Id, :MSGPA50_Id,"
    " (" KORVANE_SQL_PRODUTO_INDIVIDUAL_IMPRESSO "))";

// One net-discount row per ticket: a second call for the ticket updates the row of the first.
const char* const kSqlDescontoLiquido =
    "INSERT INTO MyOrb.DescontoLiquido (ValorDesconto, MSGPA50_Id) VALUES (:Valor, :Id)"
    " ON DUPLICATE KEY UPDATE ValorDesconto = VALUES(ValorDesconto)";

const char* const kPrefixo = "4174 ConfirmarPassagemEmAberto - ";

// Calls for one ticket identity take turns from the look-up to the commit (see the file's head).
class TTravaIdentidade {
public:
    TTravaIdentidade(db::Connection* c, const std::string& identidade)
        : trava_(c, "korvane.emaberto." + identidade, kEsperaSegundos)
    {
        if (!trava_.Obtida()) GerarErro("Passagem em gravação por outra sessão: " + identidade);
    }

private:
    static constexpr int kEsperaSegundos = 30;
    db::TravaNomeada trava_;
};

std::string NotaEmAberto(rtl::TDateTime agora, const TSessao& s)
{
    return "Operação.....: Venda de passagem em aberto\r\n"
           "Data e hora..: " +
           rtl::DateTimeToStr(agora) + " ( Servidor ) \r\n" + "Seccionamento: " + s.Seccionamento_Codigo + " - " +
           s.Seccionamento_Nome + "\r\n" + "Usuário......: " + s.Funcionario_CodigoSAT + " - " +
           s.Funcionario_NomeUsual + "\r\n";
}

// A first-generation statement error, named by what it was writing.
template <class F>
void Envolver(bool segunda, const char* prefixo, F&& corpo)
{
    if (segunda) return corpo();
    try {
        corpo();
    } catch (const std::exception& e) {
        throw rtl::Exception(prefixo + std::string(e.what()));
    }
}

// One call of either generation inside its transaction; the record's id.
template <class T>
std::int32_t GravarEmAberto(TSMVendas& v, db::Connection* c, T& m, const TSessao& sessao, bool segunda)
{
    const bool ecf = IgualTexto(m.Modelo.substr(0, 3), "ECF");
    if (segunda) {
        const std::int32_t existente = vendas::Consultar<std::int32_t>(c, kSqlPorIdentidade,
                                                                       {{"Codigo", m.Codigo},
                                                                        {"Modelo", ModeloGravado(m.Modelo)},
                                                                        {"Serie", SerieGravada(m.Serie)},
                                                                        {"Bilhete", m.Bilhete}},
                                                                       "Id");
        if (existente != 0) m.Id = existente;
    }
    const rtl::TDateTime agora = DataHoraServidor();
    std::int32_t id = m.Id;
    if (id != 0) {
        Envolver(segunda, "Erro ao atualizar passagem ", [&] { GravarRegistro(c, m, segunda, false, agora); });
        KorvaneServidor->GravarHistoricoPassagem(id, NotaEmAberto(agora, sessao), c);
    } else {
        Envolver(segunda, "Erro ao inserir passagem ", [&] {
            GravarRegistro(c, m, segunda, true, agora);
            id = KorvaneServidor->GetLastInsertId(c);
        });
        m.Id = id;
        if (segunda) {
            TMSGPA50Complemento complemento;
            complemento.MSGPA50_Id = id;
            complemento.Desconto_Id = m.Desconto_Id;
            complemento.TarifaReal = m.TarifaReal;
            complemento.TarifaPromocional = m.TarifaPromocional;
            complemento.TarifaTipo = m.TarifaTipo;
            complemento.ValorTotalPago = m.ValorTotalPago;
            complemento.DescontoValor = m.DescontoValor;
            complemento.DescontoPercentagem = m.DescontoPercentagem;
            complemento.DescontoMsgPassagem = m.DescontoMsgPassagem;
            complemento.DescontoBeneficio = m.DescontoBeneficio;
            complemento.ICMSValor = m.ICMSValor;
            complemento.OutrosTributosValor = m.OutrosTributosValor;
            complemento.Pessoa_Id = m.Pessoa_Id;
            complemento.IDAmigo = m.IDAmigo;
            complemento.Origem_Codigo = m.CodOrig;
            complemento.Destino_Codigo = m.CodDes;
            complemento.Seccionamento_UF_ICMS = v.SiglaUFSeccionamento(m.CodEmb);
            v.GravarMSGP50Complemento(complemento, c);
        }
        KorvaneServidor->GravarHistoricoPassagem(id, NotaEmAberto(agora, sessao), c);
        // The printed form and its sale item are those of the issuing company.
        if (!IgualTexto(m.Empresa, m.Codigo)) m.Empresa = m.Codigo;
        if (!ecf) {
            const std::int32_t numero = rtl::StrToInt(m.Bilhete);
            v.MarcarImpressoComoUtilizado(m.Empresa, m.Modelo, m.Serie, numero, c);
            if (m.Venda_Id != 0)
                vendas::Executar(c, kSqlVendaItem,
                                 {{"Venda_Id", m.Venda_Id},
                                  {"MSGPA50_Id", id},
                                  {"Empresa", m.Empresa},
                                  {"Modelo", rtl::Trim(m.Modelo)},
                                  {"Serie", rtl::Trim(m.Serie)},
                                  {"Numero", numero}});
        }
    }
    // The discount receipt: the second generation names the issuing company, the selling agency and the
    // coupon; the first the ticket's company and the other agency, without a coupon.
    v.DescontoPassagem(segunda ? m.Codigo : m.Empresa, m.Modelo, m.Serie, m.Bilhete, segunda ? m.CodAgExt : m.CodOAg,
                       m.Operador, m.NomePass, m.Fone, v.SMEvento().Seccionamento_DataHora(m.Agencia), true,
                       m.DescontoRecurso.ToDouble(), m.DescontoEfetivo.ToDouble(), m.DescontoAutorizado.ToDouble(), 0,
                       0, segunda ? m.CupomDesconto : std::string());
    if (segunda && m.TarifaTipo == "Líquida" && m.DescontoValor > rtl::Currency())
        vendas::Executar(c, kSqlDescontoLiquido, {{"Valor", m.DescontoValor}, {"Id", id}});
    return id;
}

// Both generations: the object and session checked, the transaction, and the failure in the form the
// point of sale shows ("4174 ..." with the error's class and where it was raised).
template <class T>
void ConfirmarEmAberto(TSMVendas& v, const std::shared_ptr<T>& pMSGP50, const std::shared_ptr<TSessao>& pSessao,
                       rpc::Out<std::int32_t>& MSGPA50_Id, bool segunda)
{
    try {
        rtl::ExceptionTraceScope rastro;
        if (!pMSGP50) GerarErro("Passagem não informada.");
        if (!pSessao) GerarErro("Sessão não informada.");
        T& m = *pMSGP50;
        db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
        std::unique_ptr<TTravaIdentidade> trava;
        if (segunda)
            trava = std::make_unique<TTravaIdentidade>(
                c, m.Codigo + "|" + rtl::Trim(m.Modelo) + "|" + rtl::Trim(m.Serie) + "|" + m.Bilhete);
        db::NivelTransacao transacao(c);
        const std::int32_t id = GravarEmAberto(v, c, m, *pSessao, segunda);
        transacao.Confirmar();
        MSGPA50_Id = id;
    } catch (const std::exception& e) {
        std::string texto = kPrefixo + std::string(e.what()) + " " + rtl::ExceptionClassName(e);
        if (const auto* nosso = dynamic_cast<const rtl::Exception*>(&e)) texto += nosso->StackTrace().ToString();
        throw rtl::Exception(texto);
    }
}

} // namespace

void TSMVendas::ConfirmarPassagemEmAberto_v2(const std::shared_ptr<TMSGPA50_v2>& pMSGP50,
                                             const std::shared_ptr<TSessao>& pSessao,
                                             rpc::Out<std::int32_t>& MSGPA50_Id)
{
    ConfirmarEmAberto(*this, pMSGP50, pSessao, MSGPA50_Id, true);
}

void TSMVendas::ConfirmarPassagemEmAberto(const std::shared_ptr<TMSGPA50>& pMSGP50,
                                          const std::shared_ptr<TSessao>& pSessao,
                                          rpc::Out<std::int32_t>& MSGPA50_Id)
{
    ConfirmarEmAberto(*this, pMSGP50, pSessao, MSGPA50_Id, false);
}
