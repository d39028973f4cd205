// TSMVendas: the satellite rows of a ticket (complement, price component, integrated toll,
// alternative boarding, re-marking receipt, requisition link) and the overwrite of a requisitioned
// ticket's amounts.
#include "common/ZuTarifa.h"
#include "common/uTipo/Horario.h"
#include "common/uTipo/Passagem.h"
#include "host/uParametro.h"
#include "host/uSMContainer.h"
#include "modules/evento/uSMEvento.h"
#include "modules/tarifa/uSMTarifa.h"
#include "modules/vendas/GravacaoPassagem.h"
#include "modules/vendas/uSMVendas.h"
#include "modules/vendas/uSMVendasFormas.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <string>

using namespace vendas::gravacao;

namespace {

// The ticket row's stops and fare parts for the taxes of its complement.
// Locked: writers of one ticket's complement take turns on the ticket row, so two upserts of a row not
// yet there never meet in the unique key (where a rolled-back insert leaves the waiters deadlocked).
const char* const kSqlPassagemTributos =
    "SELECT CodOrig, CodDes, Tarifa, TaxaEmb, Seguro, Pedagio, Balsa FROM MyOrb.MSGPA50 WHERE Id = :Id FOR UPDATE";

// One row per ticket (unique key on MSGPA50_Id): the insert becomes an update of the 23 columns when
// the ticket has its row, also when another session wrote it a moment ago.
#define ZU_COMPLEMENTO_COLUNAS                                                                              \
    "MSGPA50_Id, Viagem_Id, TarifaTipo, TarifaReal, TarifaPromocional, DescontoValor, DescontoPercentagem,"  \
    " DescontoMsgPassagem, DescontoBeneficio, ValorTotalPago, ICMSValor, ICMSPercentagem, OutrosTributosValor," \
    " OutrosTributosPercentagem, Pessoa_Id, IDAmigo, Desconto_Id, IntermediacaoValor, IntermediacaoPercentagem," \
    " TaxaServicoValor, TaxaServicoPercentagem, Passageiro_Id, PassageiroDataNascimento"

// INSERT pairs the column list with the value list by position, so a new column must be added at
// the same place in both, and again in the update list. VALUES(x) is the value the insert would
// have stored, so both outcomes write the same bound data. An update replaces every column listed,
// including those bound as null. MSGPA50_Id is not in that list because it is the key that
// matched.
const char* const kSqlComplemento =
    "INSERT INTO MyOrb.MSGPA50Complemento (" ZU_COMPLEMENTO_COLUNAS ") VALUES (:MSGPA50_Id, :Viagem_Id, :TarifaTipo,"
    " :TarifaReal, :TarifaPromocional, :DescontoValor, :DescontoPercentagem, :DescontoMsgPassagem, :DescontoBeneficio,"
    " :ValorTotalPago, :ICMSValor, :ICMSPercentagem, :OutrosTributosValor, :OutrosTributosPercentagem, :Pessoa_Id,"
    " :IDAmigo, :Desconto_Id, :IntermediacaoValor, :IntermediacaoPercentagem, :TaxaServicoValor,"
    " :TaxaServicoPercentagem, :Passageiro_Id, :PassageiroDataNascimento)"
    " ON DUPLICATE KEY UPDATE Viagem_Id = VALUES(Viagem_Id), TarifaTipo = VALUES(TarifaTipo),"
    " TarifaReal = VALUES(TarifaReal), TarifaPromocional = VALUES(TarifaPromocional),"
    " DescontoValor = VALUES(DescontoValor), DescontoPercentagem = VALUES(DescontoPercentagem),"
    " DescontoMsgPassagem = VALUES(DescontoMsgPassagem), DescontoBeneficio = VALUES(DescontoBeneficio),"
    " ValorTotalPago = VALUES(ValorTotalPago), ICMSValor = VALUES(ICMSValor), ICMSPercentagem = VALUES(ICMSPercentagem),"
    " OutrosTributosValor = VALUES(OutrosTributosValor), OutrosTributosPercentagem = VALUES(OutrosTributosPercentagem),"
    " Pessoa_Id = VALUES(Pessoa_Id), IDAmigo = VALUES(IDAmigo), Desconto_Id = VALUES(Desconto_Id),"
    " IntermediacaoValor = VALUES(IntermediacaoValor), IntermediacaoPercentagem = VALUES(IntermediacaoPercentagem),"
    " TaxaServicoValor = VALUES(TaxaServicoValor), TaxaServicoPercentagem = VALUES(TaxaServicoPercentagem),"
    " Passageiro_Id = VALUES(Passageiro_Id), PassageiroDataNascimento = VALUES(PassageiroDataNascimento)";

// Writers that look before they write take the ticket's row first, so that two sessions writing one
// ticket take turns and the second one finds the first one's row (a locking read sees it committed).
const char* const kSqlTravarPassagem = "SELECT Id FROM MyOrb.MSGPA50 WHERE Id = :Id FOR UPDATE";

// Serves both as the filter Herdado uses to find the principal's discount and as the type written
// when that discount is copied. Changing the text would stop rows already stored under it from
// being found.
const char* const kCompraAVista = "Desconto à vista";

// Takes the ticket's lowest component row whatever its Tipo, so a write with another type replaces
// that row instead of adding a second one.
const char* const kSqlComponentes =
    "SELECT Id FROM MSGPA50Componente WHERE MSGPA50_Id = :Id ORDER BY Id LIMIT 1 FOR UPDATE";
// The cash discount of the principal ticket the ticket is linked to (the value to copy, locked).
const char* const kSqlComponenteHerdado =
    "SELECT C.Valor, C.Referencia FROM MSGPA50Componente C"
    " JOIN MyOrb.PassagemVinculo V ON V.Passagem_Id_Principal = C.MSGPA50_Id"
    " WHERE V.Passagem_Id_Vinculada = :Id AND C.Tipo = :Tipo ORDER BY V.Id, C.Id LIMIT 1 FOR UPDATE";
const char* const kSqlInserirComponente =
    "INSERT INTO MSGPA50Componente (Tipo, Valor, Referencia, MSGPA50_Id) VALUES (:Tipo, :Valor, :Referencia, :Id)";
// Addresses the component by its own Id rather than by ticket, so only the row found by
// kSqlComponentes changes, even when a ticket has several.
const char* const kSqlAtualizarComponente =
    "UPDATE MSGPA50Componente SET Tipo = :Tipo, Valor = :Valor, Referencia = :Referencia WHERE Id = :Componente_Id";

// A repeated write replaces the amount and does not add to it: 5.00 followed by 7.50 leaves 7.50.
const char* const kSqlPedagio =
    "INSERT INTO MyOrb.MSGPA50PedagioIntegrado (MSGPA50_Id, Valor) VALUES (:MSGPA50_Id, :Valor)"
    " ON DUPLICATE KEY UPDATE Valor = VALUES(Valor)";
// Read only after a failed write, to choose the wording of the error.
const char* const kSqlExistePedagio = "SELECT Id FROM MyOrb.MSGPA50PedagioIntegrado WHERE MSGPA50_Id = :MSGPA50_Id";

// The agency's id is kept beside its code for the readers that join the boarding agency by id.
const char* const kSqlEmbarque =
    "SELECT Id FROM MyOrb.MSGPA50EmbarqueAlternativo WHERE MSGPA50_Id = :Passagem_Id ORDER BY Id DESC LIMIT 1 FOR UPDATE";
// The agency is looked up in the same statement that stores the code, so code and id change
// together. When no agency has the code, the subquery yields NULL and Seccionamento_Id is stored
// empty.
const char* const kSqlAtualizarEmbarque =
    "UPDATE MyOrb.MSGPA50EmbarqueAlternativo SET Embarque_Codigo = :Embarque_Codigo,"
    " Seccionamento_Id = (SELECT S.Id FROM Seccionamento S WHERE S.Codigo = :Embarque_Codigo LIMIT 1) WHERE Id = :Id";
const char* const kSqlInserirEmbarque =
    "INSERT INTO MyOrb.MSGPA50EmbarqueAlternativo (MSGPA50_Id, Embarque_Codigo, Seccionamento_Id) VALUES (:Passagem_Id,"
    " :Embarque_Codigo, (SELECT S.Id FROM Seccionamento S WHERE S.Codigo = :Embarque_Codigo LIMIT 1))";

// Changes the five amounts in one statement. GravarMSGP50Complemento takes its tax base from these
// same columns, so taxes it stored earlier reflect the earlier amounts until it runs again.
const char* const kSqlTarifaRequisitada =
    "UPDATE MyOrb.MSGPA50 SET Tarifa = :Tarifa, Seguro = :Seguro, TaxaEmb = :TaxaEmb, Balsa = :Balsa,"
    " Pedagio = :Pedagio WHERE Id = :Passagem_Id";

// A plain insert with no duplicate clause: each re-marking is a row of its own, and a repeated
// call does not update an earlier one.
const char* const kSqlRemarcacao =
    "INSERT INTO VendaRemarcacao (Venda_Id, Msgpa50_Id, Pessoa_Id, Valor, PassReimpressa)"
    " VALUES (:Venda_Id, :Passagem_Id, :Pessoa_Id, :Valor, :PassReimpressa)";

const char* const kSqlAlpRequisicao =
    "INSERT INTO AlpRequisicao (AlpPassagem_Id, Requisicao_Id, RequisitadaItinerario_Id)"
    " VALUES (:AlpPassagem_Id, :Requisicao_Id, :RequisitadaItinerario_Id)";

bool TemDigito(const std::string& texto)
{
    // The parameter is unsigned char because isdigit is undefined for negative values, which the
    // bytes of accented letters can be where char is signed. "AB12" gives true; "abc" and an empty
    // text give false.
    return std::any_of(texto.begin(), texto.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// The message of a writer that names its step, logged and raised.
[[noreturn]] void Falhar(const std::string& prefixo, const std::exception& e)
{
    // The new exception carries only text, so a handler further out can no longer tell the
    // original exception's type. Whatever it needs to know must be in the prefix or in what().
    const std::string texto = prefixo + e.what();
    KorvaneServidor->InserirLog(texto);
    throw rtl::Exception(texto);
}

// The cash discount of the principal ticket; Valor 0 when there is none.
struct Componente {
    rtl::Currency Valor;
    rtl::Currency Referencia;
};
// Follows the link from the linked ticket back to its principal and reads the principal's
// component of type kCompraAVista. The link's own type is not filtered. With several candidates
// the lowest link wins, then the lowest component, so repeated calls choose the same row.
Componente Herdado(db::Connection* c, std::int32_t passagem_Id)
{
    db::Query q;
    q.SetConnection(c);
    q.SetSQL(kSqlComponenteHerdado);
    db::AssignParams(q.Params(), {{"Id", passagem_Id}, {"Tipo", std::string(kCompraAVista)}});
    q.Open();
    // Both amounts are zero here, so the caller's single test on Valor covers a missing row and a
    // row without a positive amount alike.
    if (q.IsEmpty()) return {};
    return {q.FieldByName("Valor").AsCurrency(), q.FieldByName("Referencia").AsCurrency()};
}

} // namespace

// Works in a fixed order: lock and read the ticket row, get the tax rates, compute the tax base,
// then upsert. The row lock lasts until the caller's transaction ends, so the call must run inside
// one for the turn-taking to hold. Complemento is taken by reference and may come back changed,
// since two of its texts are cleared when there is no percentage discount.
void TSMVendas::GravarMSGP50Complemento(TMSGPA50Complemento& Complemento, db::Connection* Conexao)
{
    try {
        // An id of zero or below means there is no ticket to attach the row to; the method leaves
        // silently, before any lock or log entry.
        if (Complemento.MSGPA50_Id <= 0) return;
        // The ticket row, on the caller's connection: its own uncommitted row.
        auto passagem = KorvaneServidor->GetDataSet(kSqlPassagemTributos, vendas::ConexaoDoChamador(Conexao),
                                                    {{"Id", Complemento.MSGPA50_Id}});
        // Both lambdas guard against reading a field from an empty result. If the ticket row is
        // not found, amounts count as zero and stop codes as empty text, and the method still goes
        // on to the upsert.
        const auto campo = [&](const char* nome) {
            return passagem->IsEmpty() ? rtl::Currency() : passagem->FieldByName(nome).AsCurrency();
        };
        const auto texto = [&](const char* nome) {
            return passagem->IsEmpty() ? std::string() : passagem->FieldByName(nome).AsString();
        };
        // The ICMS rate depends on the pair of origin and destination stops, while the rate for
        // the other taxes is a single system parameter. Both are percentages, hence the division
        // by 100 further down.
        const rtl::Currency aliquotaICMS(SMEvento().ICMSUFEquivalencia_Seccionamento(texto("CodOrig"), texto("CodDes")));
        const rtl::Currency aliquotaOutros = Parametro().AsCurrency("OutrosTributos");

        // A ticket without a percentage discount is sold at the net fare, without a discount message.
        if (Complemento.DescontoPercentagem == rtl::Currency()) {
            // Only the percentage decides this: a ticket with a DescontoValor but a zero
            // percentage also loses its type and message, while the value itself is still stored.
            // The emptied type is turned into "Líquida" when it is bound.
            Complemento.TarifaTipo.clear();
            Complemento.DescontoMsgPassagem.clear();
        }
        rtl::Currency base;
        {
            // The inner block ends the life of the tariff module as soon as the base is known,
            // before the upsert is prepared.
            TSMTarifa tarifa;
            base = tarifa.ICMSBaseCalculoTarifario(Complemento.Seccionamento_UF_ICMS, campo("Tarifa"), campo("TaxaEmb"),
                                                   campo("Seguro"), campo("Pedagio"), campo("Balsa"));
        }

        db::Query q;
        q.SetConnection(vendas::ConexaoDoChamador(Conexao));
        q.SetSQL(kSqlComplemento);
        // A const view of the same object, not a copy, so the clearing done above is seen by the
        // bindings below.
        const TMSGPA50Complemento& c = Complemento;
        q.ParamByName("MSGPA50_Id").SetAsInteger(c.MSGPA50_Id);
        Inteiro(q, "Viagem_Id", c.Viagem_Id, true);
        // The default goes to the row only; the caller's structure keeps its empty TarifaTipo.
        Texto(q, "TarifaTipo", c.TarifaTipo.empty() ? std::string("Líquida") : c.TarifaTipo, false);
        // The fares, the discount value, the tax values and the two fee values are rounded before
        // binding. Percentages, DescontoBeneficio and ValorTotalPago are bound exactly as
        // received.
        q.ParamByName("TarifaReal").SetAsCurrency(ArredondarCentavosMetadePar(c.TarifaReal));
        q.ParamByName("TarifaPromocional").SetAsCurrency(ArredondarCentavosMetadePar(c.TarifaPromocional));
        q.ParamByName("DescontoValor").SetAsCurrency(ArredondarCentavosMetadePar(c.DescontoValor));
        q.ParamByName("DescontoPercentagem").SetAsCurrency(c.DescontoPercentagem);
        Texto(q, "DescontoMsgPassagem", c.DescontoMsgPassagem, true);
        q.ParamByName("DescontoBeneficio").SetAsCurrency(c.DescontoBeneficio);
        q.ParamByName("ValorTotalPago").SetAsCurrency(c.ValorTotalPago);
        // The tax is the rate applied to the base: a rate of 12 on a base of 150.00 gives 12 * 150
        // / 100 = 18.00. The rate is stored beside the value, so a reader need not look it up
        // again.
        q.ParamByName("ICMSValor").SetAsCurrency(ArredondarCentavosMetadePar(aliquotaICMS * base / 100));
        q.ParamByName("ICMSPercentagem").SetAsCurrency(aliquotaICMS);
        q.ParamByName("OutrosTributosValor").SetAsCurrency(ArredondarCentavosMetadePar(aliquotaOutros * base / 100));
        q.ParamByName("OutrosTributosPercentagem").SetAsCurrency(aliquotaOutros);
        Inteiro(q, "Pessoa_Id", c.Pessoa_Id, true);
        // An IDAmigo without a single digit is treated as not given: "---" is bound as empty text,
        // while "AB12" passes unchanged.
        Texto(q, "IDAmigo", TemDigito(c.IDAmigo) ? c.IDAmigo : std::string(), true);
        Inteiro(q, "Desconto_Id", c.Desconto_Id, true);
        q.ParamByName("IntermediacaoValor").SetAsCurrency(ArredondarCentavosMetadePar(c.IntermediacaoValor));
        q.ParamByName("IntermediacaoPercentagem").SetAsCurrency(c.IntermediacaoPercentagem);
        q.ParamByName("TaxaServicoValor").SetAsCurrency(ArredondarCentavosMetadePar(c.TaxaServicoValor));
        q.ParamByName("TaxaServicoPercentagem").SetAsCurrency(c.TaxaServicoPercentagem);
        Inteiro(q, "Passageiro_Id", c.Passageiro_Id, true);
        Data(q, "PassageiroDataNascimento", c.PassageiroDataNascimento);
        // Only a failure of the statement itself gets this prefix and the exception's class name.
        // Falhar logs and raises, and the outer handler then logs once more under its own prefix,
        // so one failed upsert leaves two log entries.
        try {
            q.ExecSQL();
        } catch (const std::exception& e) {
            Falhar(std::string("Erro na classe TMSGPA50Complemento: ") + rtl::ExceptionClassName(e) + "\r\nErro: ", e);
        }
    } catch (const std::exception& e) {
        KorvaneServidor->InserirLog(std::string("Erro ao gravar MSGPA50Complemento: ") + e.what());
        // Raises the message without the outer prefix, which appears in the log only.
        throw rtl::Exception(e.what());
    }
}

// Maintains one component row per ticket: it updates the one found or inserts the first. A pValor
// of zero does not mean "store zero" but "take the principal ticket's cash discount, if it has
// one".
void TSMVendas::GravarMSGPA50Componente(std::int32_t pPassagem_Id, rtl::Currency pValor, const std::string& pTipo,
                                        rtl::Currency pReferencia)
{
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    // Called for the row lock taken by the statement; the answer is not used. It must come before
    // the search for an existing component, or two sessions could both find none and both insert.
    vendas::Existe(c, kSqlTravarPassagem, {{"Id", pPassagem_Id}});
    const std::int32_t existente = vendas::Consultar<std::int32_t>(c, kSqlComponentes, {{"Id", pPassagem_Id}}, "Id");
    std::string tipo = pTipo;
    rtl::Currency valor = pValor, referencia = pReferencia;
    // Only an exact zero starts the inheritance; any other value is written with the type and
    // reference given. When inheriting, the caller's type and reference are dropped: zero with a
    // principal discount of 15.00 stores 15.00, the principal's reference and kCompraAVista.
    if (pValor == rtl::Currency()) {
        // A ticket issued in place of another keeps the principal's cash discount.
        const Componente herdado = Herdado(c, pPassagem_Id);
        // With nothing to inherit, a component the ticket already has stays as it is; a zero call
        // never clears it.
        if (herdado.Valor <= rtl::Currency()) return;
        tipo = kCompraAVista;
        valor = herdado.Valor;
        referencia = herdado.Referencia;
    }
    db::TParamValues params = {{"Tipo", tipo}, {"Valor", valor}, {"Referencia", referencia}};
    if (existente != 0) {
        // The two statements name their key differently: the update needs the component's Id, the
        // insert the ticket's. The three data values are shared.
        params.push_back({"Componente_Id", existente});
        vendas::Executar(c, kSqlAtualizarComponente, params);
    } else {
        params.push_back({"Id", pPassagem_Id});
        vendas::Executar(c, kSqlInserirComponente, params);
    }
}

void TSMVendas::GravarMSGPA50PedagioIntegrado(std::int32_t MSGPA50_Id, rtl::Currency Valor, db::Connection* Conexao)
{
    db::Connection* c = vendas::ConexaoDoChamador(Conexao);
    try {
        vendas::Executar(c, kSqlPedagio, {{"MSGPA50_Id", MSGPA50_Id}, {"Valor", Valor}});
    } catch (const std::exception& e) {
        // Runs on the same connection as the failed write, so it also sees a row the caller has
        // not committed yet. The result affects only the wording of the message.
        const bool existia = vendas::Existe(c, kSqlExistePedagio, {{"MSGPA50_Id", MSGPA50_Id}});
        Falhar(existia ? "Problemas ao atualizar pedágio integrado: " : "Problemas ao gravar pedágio integrado: ", e);
    }
}

// Keeps the ticket's alternative boarding agency: updates the newest row or inserts the first one.
// The answer is always true, because a failure leaves as an exception.
bool TSMVendas::InformarEmbarqueAlternativo(std::int32_t iPassagem_Id, const std::string& sEmbarque_Codigo)
{
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    // As in GravarMSGPA50Componente, this is done for its lock, ahead of the search, so that two
    // sessions do not both insert.
    vendas::Existe(c, kSqlTravarPassagem, {{"Id", iPassagem_Id}});
    const std::int32_t existente =
        vendas::Consultar<std::int32_t>(c, kSqlEmbarque, {{"Passagem_Id", iPassagem_Id}}, "Id");
    try {
        if (existente != 0)
            vendas::Executar(c, kSqlAtualizarEmbarque, {{"Embarque_Codigo", sEmbarque_Codigo}, {"Id", existente}});
        else
            vendas::Executar(c, kSqlInserirEmbarque, {{"Passagem_Id", iPassagem_Id}, {"Embarque_Codigo", sEmbarque_Codigo}});
    } catch (const std::exception& e) {
        Falhar(existente != 0 ? "Erro ao atualizar Embarque Auxiliar: " : "Erro ao gravar Embarque Auxiliar: ", e);
    }
    return true;
}

// The amounts arrive as double and are turned into Currency before binding, so the statement
// receives decimal money values rather than binary fractions.
bool TSMVendas::GravarTarifaRequisitada(std::int32_t Passagem_Id, double Tarifa, double Seguro, double TaxaEmbarque,
                                        double Balsa, double Pedagio)
{
    // A failed update is raised: answering True for it would tell the caller the amounts were written.
    vendas::Executar(KorvaneServidor->ConexaoMysqlGravacao(), kSqlTarifaRequisitada,
                     {{"Tarifa", rtl::Currency(Tarifa)},
                      {"Seguro", rtl::Currency(Seguro)},
                      {"TaxaEmb", rtl::Currency(TaxaEmbarque)},
                      {"Balsa", rtl::Currency(Balsa)},
                      {"Pedagio", rtl::Currency(Pedagio)},
                      {"Passagem_Id", Passagem_Id}});
    return true;
}

std::int32_t TSMVendas::GravarVendaRemarcacao(const std::string& Seccionamento_Codigo, std::int32_t Venda_Id,
                                              std::int32_t Passagem_Id, std::int32_t Pessoa_Id, rtl::Currency Valor)
{
    return vendas::TransacaoPropria("Erro ao gravar o recibo da remarcação: ", [&](db::Connection* c) {
        // A plain substring test; an empty code is never found (as the platform's text search has it).
        const std::string naoCobra = Parametro().AsString("SeccNaoCobraRemarcacaoPass");
        // The check for an empty code is needed because std::string::find reports an empty text at
        // position 0, which would exempt every ticket sent without a code. With the parameter
        // "101,205", the code "205" is exempt and "300" is not.
        const bool isenta = !Seccionamento_Codigo.empty() && naoCobra.find(Seccionamento_Codigo) != std::string::npos;
        db::Query q;
        q.SetConnection(c);
        q.SetSQL(kSqlRemarcacao);
        q.ParamByName("Venda_Id").SetAsInteger(Venda_Id);
        q.ParamByName("Passagem_Id").SetAsInteger(Passagem_Id);
        // Zero means no person, and is stored as NULL rather than as a reference to a person with
        // id 0.
        if (Pessoa_Id == 0)
            Nulo(q, "Pessoa_Id", data::ftInteger);
        else
            q.ParamByName("Pessoa_Id").SetAsInteger(Pessoa_Id);
        q.ParamByName("Valor").SetAsCurrency(Valor);
        // An exempt agency stores 0 and any other agency 1.
        q.ParamByName("PassReimpressa").SetAsInteger(isenta ? 0 : 1);
        q.ExecSQL();
        // MySQL keeps the last insert id per connection, so this must use the connection that ran
        // the insert, before another insert takes place on it.
        return KorvaneServidor->GetLastInsertId(c);
    });
}

void TSMVendas::GravarAlpRequisicao(std::shared_ptr<TContrato>& Contrato, const std::shared_ptr<TSessao>& /*Sessao*/,
                                    const std::string& AlpPassagem_Id)
{
    // Converted ahead of the insert, so a bad text leaves no row behind.
    const std::int32_t alpPassagem = rtl::StrToInt(AlpPassagem_Id); // a text that is not a number fails first
    // Without a contract both references are written as 0, not NULL, and the row is still
    // inserted.
    const std::int32_t requisicao = Contrato ? Contrato->Requisicao_Id : 0;
    const std::int32_t itinerario = Contrato ? Contrato->Itinerario_Id : 0;
    vendas::Executar(KorvaneServidor->ConexaoMysqlGravacao(), kSqlAlpRequisicao,
                     {{"AlpPassagem_Id", alpPassagem},
                      {"Requisicao_Id", requisicao},
                      {"RequisitadaItinerario_Id", itinerario}});
}
