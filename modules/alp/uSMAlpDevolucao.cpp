// TSMAlp: the refund of an ALP (at the agency, later by the phone-sale routine, after a cancelled card
// transaction), the contestation of its purchase, and its card transactions with their anti-fraud
// status. Tables: ALP, ALPPassagem, ALPPassagemReserva, ALPPassagemEmitida, ALPPlanoAcerto, PlanoAcerto,
// ALPContraPartida, ALPDevolucao, ALPContestada, AlpTransacao, AlpAcertoTEF, AcertoTEF, AlpRecebimento,
// SeccionamentoCartaoZuCard, VendaTransacaoCartao, MyOrb.MSGPA50; the reservation cancellation through
// host/uVendasParaAlp.h.
//
// Locks: every writer locks the ALP row first (FOR UPDATE) and reads the refund, counterpart and plan
// rows under it, so that two refunds, or a refund and a counterpart, of one ALP take turns and the
// second sees what the first wrote.
#include "common/ZuDialogs.h"
#include "common/uTipo/Comum.h"
#include "common/uTipo/Pagamento.h"
#include "host/uHistoricoPassagem.h"
#include "host/uSMContainer.h"
#include "host/uUsuarioSessao.h"
#include "host/uVendasParaAlp.h"
#include "modules/alp/AlpSql.h"
#include "modules/alp/uSMAlp.h"
#include "modules/pagamento/LinkAntiFraude.h"
#include "modules/pagamento/TransacaoCartaoZuCard.h"
#include "platform/db/NivelTransacao.h"
#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"

#include <exception>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using alp::Abrir;
using alp::Executar;

// The ALP row, locked until the commit, with its issuing agency (NULL: none).
const char* const kSqlTravarAlp =
    "SELECT A.Id, A.Seccionamento_Id_AgenciaEmitente AS Agencia_Id, S.Codigo AS Agencia_Codigo"
    " FROM ALP A LEFT JOIN Seccionamento S ON S.Id = A.Seccionamento_Id_AgenciaEmitente"
    " WHERE A.Id = :Id FOR UPDATE";

// The sums of the ALP's settlement plans by kind: cash 10, debit 15, credit 14, PIX 39 (0 when absent).
const char* const kSqlPlanos =
    "SELECT IFNULL(SUM(CASE WHEN P.Planopagto_Id = 10 THEN P.Valor END), 0) AS Dinheiro,"
    "       IFNULL(SUM(CASE WHEN P.Planopagto_Id = 15 THEN P.Valor END), 0) AS Debito,"
    "       IFNULL(SUM(CASE WHEN P.Planopagto_Id = 14 THEN P.Valor END), 0) AS Credito,"
    "       IFNULL(SUM(CASE WHEN P.Planopagto_Id = 39 THEN P.Valor END), 0) AS Pix"
    " FROM ALPPlanoAcerto AP JOIN PlanoAcerto P ON P.Id = AP.PlanoAcerto_Id WHERE AP.ALP_Id = :ALP_Id";

// The reserved tickets of the ALP's itineraries.
const char* const kSqlReservas =
    "SELECT M.Id, M.SitBilh FROM ALPPassagemReserva R"
    " JOIN ALPPassagem AP ON AP.Id = R.ALPPassagem_Id"
    " JOIN MyOrb.MSGPA50 M ON M.Id = R.MSGPA50_Id"
    " WHERE AP.ALP_Id = :ALP_Id ORDER BY M.Id FOR UPDATE";
// Sets every reserved ticket of the ALP, whatever its present status. The agency refund passes "C"
// and the refund after a cancelled card transaction passes "D".
const char* const kSqlSituacaoReservas =
    "UPDATE MyOrb.MSGPA50 M JOIN ALPPassagemReserva R ON R.MSGPA50_Id = M.Id"
    " JOIN ALPPassagem AP ON AP.Id = R.ALPPassagem_Id"
    " SET M.SitBilh = :SitBilh WHERE AP.ALP_Id = :ALP_Id";

// A probe for Existe: the selected constant has no meaning, only whether a row comes back, and
// LIMIT 1 stops at the first match.
const char* const kSqlExisteDevolucao = "SELECT 1 FROM ALPDevolucao WHERE ALP_Id = :ALP_Id LIMIT 1";
const char* const kSqlExisteContraPartida = "SELECT 1 FROM ALPContraPartida WHERE ALP_Id = :ALP_Id LIMIT 1";
// A ticket issued from the ALP still in force ("N").
const char* const kSqlEmitidaNormal =
    "SELECT 1 FROM ALPPassagemEmitida E"
    " JOIN ALPPassagem AP ON AP.Id = E.ALPPassagem_Id"
    " JOIN MyOrb.MSGPA50 M ON M.Id = E.MSGPA50_Id"
    " WHERE AP.ALP_Id = :ALP_Id AND M.SitBilh = 'N' LIMIT 1";

// The dates come from the caller and the row holds no amount, just whether the expense is charged;
// the amount itself goes to the card posting.
const char* const kSqlInserirDevolucao =
    "INSERT INTO ALPDevolucao (Usuario_Id, Pessoa_Id_AgenteEmitente, Seccionamento_Id_AgenciaEmitente, ALP_Id,"
    " DataOperacao, DataRegistro, HoraRegistro, CobrarValorDespesa, Obs, Situacao)"
    " VALUES (:Usuario_Id, :Pessoa_Id_AgenteEmitente, :Seccionamento_Id_AgenciaEmitente, :ALP_Id,"
    " :DataOperacao, :DataRegistro, :HoraRegistro, :CobrarValorDespesa, :Obs, :Situacao)";
// Dates the refund by the database clock, unlike the agency refund, and keeps the card settlement
// and the cancellation receipt with it.
const char* const kSqlInserirDevolucaoTEF =
    "INSERT INTO ALPDevolucao (ALP_Id, AcertoTEF_Id, Usuario_Id, Pessoa_Id_AgenteEmitente,"
    " Seccionamento_Id_AgenciaEmitente, DataOperacao, DataRegistro, HoraRegistro, Obs, ComprovanteTEF)"
    " VALUES (:ALP_Id, :AcertoTEF_Id, :Usuario_Id, :Pessoa_Id_AgenteEmitente, :Seccionamento_Id_AgenciaEmitente,"
    " CURRENT_DATE, CURRENT_DATE, CURRENT_TIME, :Obs, :ComprovanteTEF)";

// The receipt code of a phone-sale ALP: its card settlement's code, else its payment receipt's.
const char* const kSqlCodigoAcertoTEF =
    "SELECT T.Codigo FROM AlpAcertoTEF AT JOIN AcertoTEF T ON T.Id = AT.AcertoTEF_Id"
    " WHERE AT.ALP_Id = :ALP_Id ORDER BY AT.Id LIMIT 1";
// Used when the card settlement gives no usable code; takes the oldest payment receipt of the ALP.
const char* const kSqlCodigoRecebimento =
    "SELECT CodigoRecebimento FROM AlpRecebimento WHERE ALP_Id = :ALP_Id ORDER BY Id LIMIT 1";
// The procedure receives the receipt code and not the ALP's id, so the code chosen by
// DevolucaoPosterior decides what it works on. Its last two arguments are fixed as NULL.
const char* const kSqlDevolucaoPosterior =
    "CALL Proc_AlpTelevenda_Devolucao(:Codigo, :Usuario_Id, :Agente_Id, :Agencia_Id, :DataOperacao, :DataRegistro,"
    " :HoraRegistro, :Obs, NULL, NULL)";

const char* const kSqlContestar = "UPDATE ALP SET Contestada = 1 WHERE Id = :Id";
const char* const kSqlInserirContestada =
    "INSERT INTO ALPContestada (ALP_Id, Usuario_Id, DataHoraRegistro, Motivo) VALUES (:ALP_Id, :Usuario_Id, NOW(), :Motivo)";

// The card number is stored masked (first six and last four digits), as the card postings show it.
const char* const kSqlInserirTransacao =
    "INSERT INTO AlpTransacao (ALP_Id, DataRegistro, HoraRegistro, ClearSaleStatus, ClearSaleMensagem, CartaoNumero)"
    " VALUES (:ALP_Id, CURRENT_DATE, CURRENT_TIME, :ClearSaleStatus, :ClearSaleMensagem, Func_MascararCartao(:CartaoNumero))";
// Both ids must match, so a transaction id that belongs to another ALP changes nothing.
const char* const kSqlAtualizarTransacao =
    "UPDATE AlpTransacao SET ClearSaleStatus = :ClearSaleStatus, ClearSaleMensagem = :ClearSaleMensagem"
    " WHERE Id = :Id AND ALP_Id = :ALP_Id";
// Needs no order, because its reader looks for any accepted status and not for the latest one.
const char* const kSqlStatusTransacoes = "SELECT ClearSaleStatus FROM AlpTransacao WHERE ALP_Id = :ALP_Id";

// Card receipts: the ALP's card settlements, then its web payments, each with its two copies.
const char* const kSqlComprovantes =
    "SELECT Comprovante1Via AS Via1, Comprovante2Via AS Via2 FROM AcertoTEF WHERE ALP_Id = :ALP_Id"
    " UNION ALL"
    " SELECT Cupom, CupomEstabelecimento FROM AlpTransacaoWeb WHERE ALP_Id = :ALP_Id";
const char* const kSqlTemRecebimento = "SELECT 1 FROM AlpRecebimento WHERE ALP_Id = :ALP_Id LIMIT 1";
const char* const kSqlTemAcertoTEF = "SELECT 1 FROM AlpAcertoTEF WHERE ALP_Id = :ALP_Id LIMIT 1";

// A macro, so that the compiler joins these literals with the ones around them into a single
// string. It begins with a space and ends without a comma; a query that adds columns after it must
// supply the comma itself. A TipoCartao of 1 reads 'Crédito' and anything else, NULL included,
// reads 'Débito'.
#define KORVANE_COLUNAS_TEF \
    " T.Id AS AcertoTEF_Id, T.NSU, T.DataRegistro, T.CodigoAutorizacao, T.NumeroCartao, T.Descricao," \
    " CASE WHEN T.TipoCartao = 1 THEN 'Crédito' ELSE 'Débito' END AS TipoCartao, T.Valor"
// One row per card settlement, for confirmed ALPs only. The filter is the ALP's number and not its
// id, so the rows may belong to more than one ALP; the order keeps each one's settlements
// together. The subquery repeats the ALP's count of issued tickets on each row.
const char* const kSqlPagamentoTEF =
    "SELECT A.Numero, A.Id, A.Tipo AS TipoALP," KORVANE_COLUNAS_TEF ","
    " (SELECT COUNT(*) FROM ALPPassagemEmitida E JOIN ALPPassagem P ON P.Id = E.ALPPassagem_Id"
    "   WHERE P.ALP_Id = A.Id) AS AlpPassagemEmitida"
    " FROM ALP A JOIN AcertoTEF T ON T.ALP_Id = A.Id"
    " WHERE A.Confirmada = 1 AND A.Numero = :Numero ORDER BY A.Id, T.Id";
// Shares the settlement columns but reads AcertoTEF alone, so neither the ALP's confirmation nor
// its number plays a part.
const char* const kSqlPagamentoTEFTelevenda =
    "SELECT T.ALP_Id AS Id," KORVANE_COLUNAS_TEF " FROM AcertoTEF T WHERE T.ALP_Id = :ALP_Id ORDER BY T.Id";
#undef KORVANE_COLUNAS_TEF

// Fixed amount taken off the refund when the caller asks for the expense to be charged.
const rtl::Currency kTaxaDevolucao = rtl::Currency(2);

// The user a row records: the session's logged-in user; the one the client names only outside a login.
std::int32_t UsuarioDaSessao(std::int32_t informado)
{
    // With user 7 logged in and 9 sent by the client the result is 7; with nobody logged in, shown
    // by 0, it is 9.
    const std::int32_t logado = host::UsuarioLogado();
    return logado != 0 ? logado : informado;
}

// The statement passed in must have :ALP_Id as its parameter. The answer is lasting only if the
// caller holds the ALP lock; without it, it describes the moment of the query.
bool Existe(db::Connection* c, const char* sql, std::int32_t ALP_Id)
{
    return !Abrir(c, sql, {{"ALP_Id", ALP_Id}})->IsEmpty();
}

// Raises an error instead of returning a flag, so callers need no test of their own.
// InserirAlpDevolucao calls it under the lock and ValidarAntesDevolucao calls it as an early
// check.
void RecusarComContraPartida(db::Connection* c, std::int32_t ALP_Id)
{
    if (Existe(c, kSqlExisteContraPartida, ALP_Id))
        GerarErro("Não é possivel efetuar a devolução desta ALP.\rA contra paritda ja foi emitida.");
}

// Runs corpo in one transaction on the session's write connection; a failure rolls it back and raises
// prefixo + the message.
template <typename F>
auto EmTransacao(const std::string& prefixo, F&& corpo) -> decltype(corpo(static_cast<db::Connection*>(nullptr)))
{
    // The body receives this same connection and must run its statements on it, or they would fall
    // outside the transaction and its locks.
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    try {
        // Declared inside the try on purpose: when the body throws, this object is destroyed
        // before the handler is entered, so the transaction has ended by the time the new
        // exception is raised.
        db::NivelTransacao nivel(c);
        // A void result cannot be stored in a variable, so bodies that return nothing need their
        // own branch; if constexpr compiles just the one that fits.
        if constexpr (std::is_void_v<decltype(corpo(c))>) {
            corpo(c);
            nivel.Confirmar();
        } else {
            // The result is held until the commit has gone through, so a caller never gets a value
            // for work that was not committed. Only an exception undoes the work: a body that
            // returns false is committed like any other.
            auto resultado = corpo(c);
            nivel.Confirmar();
            return resultado;
        }
    } catch (const std::exception& e) {
        // The original exception type is lost here and just its text survives behind the prefix,
        // so callers can tell causes apart by message and not by type.
        throw rtl::Exception(prefixo + e.what());
    }
}

// The locked ALP row; "ALP não encontrada." when there is none.
std::unique_ptr<db::Query> TravarAlp(db::Connection* c, std::int32_t ALP_Id)
{
    // Has to be called inside a transaction, otherwise the lock ends with the statement. The row
    // returned also carries the issuing agency's id and code, which DevolverCartao uses without a
    // second query.
    auto q = Abrir(c, kSqlTravarAlp, {{"Id", ALP_Id}});
    if (q->IsEmpty()) GerarErro("ALP não encontrada.");
    return q;
}

// The return of the refund with the card operator of the ALP's issuing agency, when it has an active
// terminal.
void DevolverCartao(const db::Query& alp, std::int32_t ALP_Id, std::int32_t Devolucao_Id, rtl::Currency valor)
{
    // Uses the issuing agency, whereas the counterpart's card refund goes to the destination
    // agency's terminal. An ALP without an issuing agency, or with one that has no code, is
    // refunded without a posting.
    if (alp.FieldByName("Agencia_Id").IsNull()) return;
    const std::string codigo = alp.FieldByName("Agencia_Codigo").AsString();
    if (codigo.empty()) return;
    try {
        TSeccionamentoCartaoZucard cartao;
        // No active terminal is a normal case: the refund stays recorded in ALPDevolucao and
        // nothing is posted.
        if (!zucard::BuscarCartaoZucardAgencia(codigo, cartao)) return;
        // The posting holds the id of the refund row as well as the ALP's, so it can be traced
        // back to the refund that caused it.
        zucard::Lancamento l;
        l.Tipo = "Devolução";
        l.SeccionamentoCartaoZuCard_Id = cartao.Id;
        l.ALP_Id = ALP_Id;
        l.DevolucaoPassagem_Id = Devolucao_Id;
        l.Valor = valor;
        l.DataHoraRegistro = KorvaneServidor->DataHoraSeccionamento(alp.FieldByName("Agencia_Id").AsInteger());
        zucard::Lancar(l);
    } catch (const std::exception& e) {
        // This runs inside EmTransacao, so the error also takes back the refund row and the ticket
        // status: a refund is not left recorded when its posting failed.
        GerarErro(std::string("Erro ao inserir devolução cartão ZuCARD: ") + e.what());
    }
}

} // namespace

// ---- Refunds ------------------------------------------------------------------------------------------

bool TSMAlp::InserirAlpDevolucao(const std::shared_ptr<TSessao>& Sessao, std::int32_t iAPL_Id,
                                 const std::string& sSituacao, const std::string& sMotivo, rtl::TDateTime dDataOperacao,
                                 rtl::TDateTime dDataRegistro, bool eCobrarValorDespesas)
{
    // A missing session becomes a default-constructed one, so the lambda can read its fields
    // without testing for null.
    const TSessao sessao = Sessao ? *Sessao : TSessao();
    // True means this call recorded the refund, false that the ALP already had one; both outcomes
    // are committed. Refusals, such as an ALP that is not found or that has a counterpart, come
    // out as exceptions.
    return EmTransacao("Erro ao devolver ALP: ", [&](db::Connection* c) {
        auto alp = TravarAlp(c, iAPL_Id);
        // Must come before the first write and after the lock, since a counterpart being generated
        // at the same time holds the same ALP row.
        RecusarComContraPartida(c, iAPL_Id);
        // Runs before the test for an earlier refund, so a repeated call sets the reserved tickets
        // to "C" again and commits that, although it then returns false.
        Executar(c, kSqlSituacaoReservas, {{"SitBilh", "C"}, {"ALP_Id", iAPL_Id}});
        if (Existe(c, kSqlExisteDevolucao, iAPL_Id)) return false;

        // The plan sums are the ALP's own, with or without reservations; credit goes back through its card.
        auto planos = Abrir(c, kSqlPlanos, {{"ALP_Id", iAPL_Id}});
        // Cash 50, debit 30, PIX 20 and credit 100 give 100. The query has no GROUP BY, so an ALP
        // without plans still yields one row of zeros and the fields can be read without an
        // emptiness test.
        rtl::Currency valor = planos->FieldByName("Dinheiro").AsCurrency() + planos->FieldByName("Debito").AsCurrency() +
                              planos->FieldByName("Pix").AsCurrency();

        // DataRegistro and HoraRegistro are the two halves of dDataRegistro, while DataOperacao
        // comes from its own parameter, so operation and registration may fall on different days.
        Executar(c, kSqlInserirDevolucao,
                 {{"Usuario_Id", UsuarioDaSessao(sessao.Usuario_Id)},
                  {"Pessoa_Id_AgenteEmitente", sessao.Funcionario_Id},
                  {"Seccionamento_Id_AgenciaEmitente", sessao.Seccionamento_Id},
                  {"ALP_Id", iAPL_Id},
                  {"DataOperacao", rtl::Variant(rtl::DateOf(dDataOperacao))},
                  {"DataRegistro", rtl::Variant(rtl::DateOf(dDataRegistro))},
                  {"HoraRegistro", rtl::Variant(rtl::TimeOf(dDataRegistro))},
                  {"CobrarValorDespesa", eCobrarValorDespesas ? 1 : 0},
                  {"Obs", sMotivo},
                  {"Situacao", sSituacao}});
        // Read straight after the insert and on the same connection, because the value is kept per
        // connection and a later insert, such as the card posting, could replace it.
        const std::int32_t devolucao = KorvaneServidor->GetLastInsertId(c);

        // Charging the expense turns 100.00 into 98.00, while 2.00 becomes 0 and 1.50 becomes
        // -0.50, and neither of those is posted. The refund row was written above and stays in all
        // three cases.
        if (eCobrarValorDespesas) valor = valor - kTaxaDevolucao;
        // The fee never turns into money owed by the customer: nothing is returned at 0 or less.
        if (valor > rtl::Currency()) DevolverCartao(*alp, iAPL_Id, devolucao, valor);
        return true;
    });
}

// An early check that takes no lock and writes nothing, so a counterpart may still appear after it
// has passed. It uses the write connection so as to see what was last committed there. Issued
// tickets are tested first, so their message wins when both obstacles exist.
void TSMAlp::ValidarAntesDevolucao(std::int32_t Alp_Id)
{
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    // Blocks only while an issued ticket is in status "N"; issued tickets with another status do
    // not stand in the way.
    if (Existe(c, kSqlEmitidaNormal, Alp_Id))
        GerarErro("Para efetuar a devolução é necessário que\rnão exista passagens vinculadas a esta ALP.");
    RecusarComContraPartida(c, Alp_Id);
}

void TSMAlp::DevolucaoPosterior(std::int32_t Alp_Id, std::int32_t Usuario_Id, std::int32_t Funcionario_Id,
                                std::int32_t Seccionamento_Id, const std::string& Motivo,
                                rtl::TDateTime DataHoraSeccionamento)
{
    // Raises an error when a ticket is in force or a counterpart exists, so the procedure below is
    // not called in those cases.
    ValidarAntesDevolucao(Alp_Id);
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    // Stays NULL, and goes to the procedure as NULL, when the ALP has neither a usable settlement
    // code nor a payment receipt.
    rtl::Variant codigo(rtl::Null);
    // Only the first settlement counts. A code of 4512 is passed on as the text "4512", whereas 0,
    // NULL or no row leads to the payment receipt's code.
    auto acerto = Abrir(c, kSqlCodigoAcertoTEF, {{"ALP_Id", Alp_Id}});
    // NULL or not above 0: no settlement code.
    if (!acerto->IsEmpty() && !acerto->Fields(0).IsNull() && acerto->Fields(0).AsInteger() > 0)
        codigo = std::to_string(acerto->Fields(0).AsInteger());
    else {
        // The code is handed over as the stored value and not through a number or string
        // conversion, so its type and a possible NULL are kept.
        auto recebimento = Abrir(c, kSqlCodigoRecebimento, {{"ALP_Id", Alp_Id}});
        if (!recebimento->IsEmpty()) codigo = recebimento->Fields(0).Value();
    }
    // This method opens no transaction of its own. All three date and time arguments come from the
    // one moment the caller supplies for the agency.
    Executar(c, kSqlDevolucaoPosterior,
             {{"Codigo", codigo},
              {"Usuario_Id", UsuarioDaSessao(Usuario_Id)},
              {"Agente_Id", Funcionario_Id},
              {"Agencia_Id", Seccionamento_Id},
              {"DataOperacao", rtl::Variant(rtl::DateOf(DataHoraSeccionamento))},
              {"DataRegistro", rtl::Variant(rtl::DateOf(DataHoraSeccionamento))},
              {"HoraRegistro", rtl::Variant(rtl::TimeOf(DataHoraSeccionamento))},
              {"Obs", Motivo}});
}

// Records the refund with the receipt of the cancelled card transaction, moves the reserved
// tickets to "D" and writes a history note on each, all in one transaction. It works out no amount
// and posts nothing through zucard, unlike InserirAlpDevolucao.
void TSMAlp::DevolucaoALPPorCancelamentoTEF(std::int32_t pALP_Id, std::int32_t pAcertoTEF_Id, std::int32_t pUsuario_Id,
                                            std::int32_t pFuncionario_Id, std::int32_t pSeccionamento_Id,
                                            const std::string& pComprovanteTEF, const std::string& pObs)
{
    try {
        EmTransacao("Erro ao devolver ALP: ", [&](db::Connection* c) {
            // The row returned is not needed; the call is there for the lock and for the error
            // when the ALP does not exist.
            TravarAlp(c, pALP_Id);
            // A second refund of the ALP is refused by the table's one-refund-per-ALP key.
            Executar(c, kSqlInserirDevolucaoTEF,
                     {{"ALP_Id", pALP_Id},
                      {"AcertoTEF_Id", pAcertoTEF_Id != 0 ? rtl::Variant(pAcertoTEF_Id) : rtl::Variant(rtl::Null)},
                      {"Usuario_Id", UsuarioDaSessao(pUsuario_Id)},
                      {"Pessoa_Id_AgenteEmitente", pFuncionario_Id},
                      {"Seccionamento_Id_AgenciaEmitente", pSeccionamento_Id},
                      {"Obs", pObs},
                      {"ComprovanteTEF", pComprovanteTEF}});
            // Also locks the ticket rows, since the query is a FOR UPDATE. The ids are copied out
            // so that the later statements do not run while the result is still being walked.
            auto reservas = Abrir(c, kSqlReservas, {{"ALP_Id", pALP_Id}});
            std::vector<std::int32_t> passagens;
            for (reservas->First(); !reservas->Eof(); reservas->Next()) passagens.push_back(reservas->Fields(0).AsInteger());
            Executar(c, kSqlSituacaoReservas, {{"SitBilh", "D"}, {"ALP_Id", pALP_Id}});
            // Built once, so all tickets of the refund carry the same time in their history.
            const std::string texto = "Operação.....: Cancelamento de transação TEF ( ALP ) \r\nData e hora..: " +
                                      rtl::DateTimeToStr(KorvaneServidor->GetDataHoraServidor()) + " ( Servidor ) \r\n";
            for (const std::int32_t id : passagens) KorvaneServidor->GravarHistoricoPassagem(id, texto, c);
        });
    } catch (const std::exception& e) {
        // Rolled back whole; the caller hears of it, and the log keeps it.
        KorvaneServidor->InserirLog(e.what());
        // A bare throw passes on the very exception EmTransacao raised, with its prefix; the outer
        // try exists just to log it.
        throw;
    }
}

// ---- Contestation --------------------------------------------------------------------------------------

bool TSMAlp::ALPContestarCompra(bool pContestada, std::int32_t pALP_Id, const std::string& sMotivo,
                                const std::shared_ptr<TSessao>& pSessao)
{
    (void)pContestada; // accepted, not used: a contestation always sets the mark
    const TSessao sessao = pSessao ? *pSessao : TSessao();
    // Worked out once before the transaction, so the contestation row and the change log name the
    // same user.
    const std::int32_t usuario = UsuarioDaSessao(sessao.Usuario_Id);
    // The result is true whenever the call returns; a failure comes out as an exception and not as
    // false.
    return EmTransacao("Erro ao contestar ALP ", [&](db::Connection* c) {
        TravarAlp(c, pALP_Id);
        auto reservas = Abrir(c, kSqlReservas, {{"ALP_Id", pALP_Id}});
        // Collects only the reservations in status "N": of three tickets in "N", "C" and "N", two
        // are cancelled and the other is left as it is.
        std::vector<std::int32_t> abertas;
        for (reservas->First(); !reservas->Eof(); reservas->Next())
            if (reservas->FieldByName("SitBilh").AsString() == "N") abertas.push_back(reservas->Fields(0).AsInteger());
        // The sales object is created only when there is something to cancel; a contestation
        // without open reservations goes straight on to the mark.
        if (!abertas.empty()) {
            std::unique_ptr<host::TVendasParaAlp> vendas = host::CriarVendasParaAlp();
            // Each reservation is cancelled by its own call, with a history entry that names the
            // agency, employee and user of the session, instead of the single status update the
            // refunds use.
            for (const std::int32_t id : abertas)
                vendas->CancelarReserva(id, std::make_shared<THistoricoPassagem>(
                                                id, "Cancelamento de reserva (Contestação de ALP);",
                                                sessao.Seccionamento_Codigo, sessao.Seccionamento_Nome,
                                                sessao.Funcionario_CodigoSAT, sessao.Usuario_Login, sessao.Usuario_Nome,
                                                std::string(), std::string()));
        }
        // The mark on the ALP and the row with the reason are written in the same transaction, so
        // a marked ALP does not end up without its reason if the second statement fails.
        Executar(c, kSqlContestar, {{"Id", pALP_Id}});
        Executar(c, kSqlInserirContestada, {{"ALP_Id", pALP_Id}, {"Usuario_Id", usuario}, {"Motivo", sMotivo}});
        KorvaneServidor->LogHistoricoNew("Alteração", "ALP", "Contestada", "SIM", 1, pALP_Id, usuario);
        return true;
    });
}

// ---- Card transactions and anti-fraud status ----------------------------------------------------------

std::int32_t TSMAlp::InserirAlpTransacao(std::int32_t pALP_Id, const std::string& pStatusRetorno,
                                         const std::string& pMsgRetorno, const std::string& pNumeroCartao)
{
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    Executar(c, kSqlInserirTransacao,
             {{"ALP_Id", pALP_Id},
              {"ClearSaleStatus", pStatusRetorno},
              {"ClearSaleMensagem", pMsgRetorno},
              {"CartaoNumero", pNumeroCartao}});
    // This id, together with the same ALP id, is what AtualizarStatusTransacao needs to find the
    // row later. It is asked for on the inserting connection because MySQL keeps it per
    // connection.
    return KorvaneServidor->GetLastInsertId(c);
}

// Overwrites status and message of the existing row, so the earlier answer is not kept. Nothing is
// reported to the caller when no row matches the two ids.
void TSMAlp::AtualizarStatusTransacao(std::int32_t ALP_Id, std::int32_t Transacao_Id, const std::string& ClearSaleStatus,
                                      const std::string& ClearSaleMensagem)
{
    Executar(KorvaneServidor->ConexaoMysqlGravacao(), kSqlAtualizarTransacao,
             {{"ClearSaleStatus", ClearSaleStatus},
              {"ClearSaleMensagem", ClearSaleMensagem},
              {"Id", Transacao_Id},
              {"ALP_Id", ALP_Id}});
}

// One accepted transaction is enough, whatever the others say: NULL, a refused status and an
// accepted one give true. Without transactions, or with none accepted, the result is false. What
// counts as accepted is decided by pagamento::StatusAntiFraudeAceito.
bool TSMAlp::ConsultarAnaliseAntiFraude(std::int32_t pALP_Id)
{
    auto q = Abrir(KorvaneServidor->ConexaoMysqlGravacao(), kSqlStatusTransacoes, {{"ALP_Id", pALP_Id}});
    for (q->First(); !q->Eof(); q->Next())
        if (!q->Fields(0).IsNull() && pagamento::StatusAntiFraudeAceito(q->Fields(0).AsString())) return true;
    return false;
}

// ---- Card receipts and settlements --------------------------------------------------------------------

void TSMAlp::VerificarRecebimentoTEF(std::int32_t Alp_Id)
{
    // Either kind of record proves the payment, and the second query runs only if the first finds
    // nothing. An ALP with neither ends in the error below.
    db::Connection* c = KorvaneServidor->ConexaoMysqlLeitura();
    if (Existe(c, kSqlTemRecebimento, Alp_Id) || Existe(c, kSqlTemAcertoTEF, Alp_Id)) return;
    GerarErro("Problemas no retorno do sistema TEF.");
}

// Joins the requested copy of every card receipt of the ALP, settlements and web payments alike,
// into one text. An ALP without receipts gives an empty text and no error.
std::string TSMAlp::ReimprimirComprovanteTEF(std::int32_t Alp_Id, const std::string& Via)
{
    // The comparison is exact, including upper and lower case; anything but the two known names
    // returns an empty text before the database is queried.
    const bool cliente = Via == "Cliente";
    if (!cliente && Via != "Estabelecimento") return std::string();
    auto q = Abrir(KorvaneServidor->ConexaoMysqlLeitura(), kSqlComprovantes, {{"ALP_Id", Alp_Id}});
    std::string texto;
    for (q->First(); !q->Eof(); q->Next()) {
        // Stops the whole reprint with an error, so that the caller does not get a text in which
        // one receipt is silently missing.
        if (q->FieldByName("Via1").IsNull()) GerarErro("Comprovante TEF não encontrado.");
        // Via1 and Via2 also hold for the web payments, because a UNION takes its column names
        // from the first SELECT. Each receipt is followed by two line ends, the last one too.
        texto += q->FieldByName(cliente ? "Via1" : "Via2").AsString() + "\r\n\r\n";
    }
    return texto;
}

// Expects the ALP's number, not its id, and returns the settlements of every confirmed ALP that
// bears it.
rtl::Variant TSMAlp::CarregarPagamentoTEF(std::int32_t ALP_Numero)
{
    return KorvaneServidor->ResultOleVariant(kSqlPagamentoTEF, {{"Numero", ALP_Numero}});
}

// The phone-sale id received is used directly as the ALP id of the settlements.
rtl::Variant TSMAlp::CarregarPagamentoTEF_Televenda(std::int32_t iTelevenda_Id)
{
    return KorvaneServidor->ResultOleVariant(kSqlPagamentoTEFTelevenda, {{"ALP_Id", iTelevenda_Id}});
}
