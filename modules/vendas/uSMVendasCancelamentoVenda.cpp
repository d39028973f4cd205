// TSMVendas: the cancellation of a whole sale, and of one item of a sale the point of sale has not
// finished. Each flow runs in one transaction on the session's write connection and rolls back on any
// failure:
//   - through the card terminal (TEF): every ticket of the sale with its linked tickets;
//   - from the point of sale's ticket and payment lists, with the sale's cancellation row;
//   - an on-board sale: its vouchers, and the sale's cash back to the agency's branded card;
//   - an unfinished sale abandoned, and one ticket removed from it, with a progress log per day.
//
// Concurrency: the flows that write the sale's cancellation row lock the sale first, and the row is
// unique per sale, so sessions cancelling one sale at once leave one row and the others are refused.
// The on-board flow locks the tickets it reads, so a second call finds them cancelled and refunds
// nothing. The BPe events go after the commit: a rolled-back call has sent none.
#include "common/ZuDialogs.h"
#include "common/ZuUtils.h"
#include "common/uTipo/Comum.h"
#include "common/uTipo/Substituicao.h"
#include "host/uEventoBPe.h"
#include "host/uSMContainer.h"
#include "host/uSituacaoBPe.h"
#include "modules/principal/uSMPrincipal.h"
#include "modules/vendas/Cancelamento.h"
#include "modules/vendas/uSMVendas.h"
#include "modules/vendas/uSMVendasFormas.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/NivelTransacao.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Cancels sales by turning each into a list of tickets, marking those tickets "C" and writing
// their history while a NivelTransacao is open. Ticket lists are read in full before their rows
// are changed, so no result set stays open while the same connection writes. Confirmar comes last
// among the database steps; a throw before it unwinds the transaction first and only then reaches
// the handler that prefixes the message. CancelamentoPassagensViaTEF and CancelarVenda collect ids
// for EnviarEventos on the way. CancelarItemPDV differs: it deletes the ticket's rows instead of
// marking them, once its checks have passed.
const std::string kCrLf = "\r\n";
const std::string kAspas = "\"";

// Two flows run this through Existe and drop the answer, wanting just the lock, which lasts until
// the transaction ends. CancelarVendaPDV also reads Confirmada from it.
const char* const kSqlTravarVenda = "SELECT Id, Confirmada FROM Venda WHERE Id = :Id FOR UPDATE";
const char* const kSqlCancelarPassagem = "UPDATE MyOrb.MSGPA50 SET SitBilh = 'C' WHERE Id = :Id";
const char* const kSqlExiste = "SELECT 1 FROM MyOrb.MSGPA50 WHERE Id = :Id";

// ---- Through the card terminal ------------------------------------------------------------------

const char* const kSqlItensECF = "SELECT MSGPA50_Id FROM VendaItemECF WHERE Venda_Id = :Venda_Id ORDER BY Id";
// A printed form's ticket: company, model, series and number of the form as the ticket stores them.
const char* const kSqlItensImpresso =
    "SELECT PP.Id FROM VendaItem VI JOIN ProdutoIndividual PI ON PI.Id = VI.ProdutoIndividual_Id"
    " JOIN Produto PR ON PR.Id = PI.Produto_Id JOIN ProdutoImpresso PIM ON PIM.Produto_id = PR.Id"
    " JOIN ModeloImpresso MI ON MI.Id = PIM.ModeloImpresso_id JOIN SerieImpresso SI ON SI.Id = PIM.SerieImpresso_id"
    " JOIN PessoaEmpresa PE ON PE.Pessoa_Id = PR.Pessoa_Id_Empresa"
    " JOIN MyOrb.MSGPA50 PP ON PP.Codigo = LPAD(PE.Codigo, 5, '0') AND PP.Modelo = LPAD(MI.Codigo, 10, ' ')"
    "  AND PP.Serie = LPAD(SI.Codigo, 5, ' ') AND PP.Bilhete = LPAD(PI.Numero, 10, '0')"
    " WHERE VI.Venda_Id = :Venda_Id ORDER BY VI.Id";
const char* const kSqlItensBPe =
    "SELECT MSGPA50_Id, ChaveAcesso, Protocolo FROM VendaItemBPe WHERE Venda_Id = :Venda_Id ORDER BY Id";
// The link table is read without joining the ticket, so a link may name a ticket that no longer
// exists; the caller tests each id with kSqlExiste before cancelling it.
const char* const kSqlVinculadas =
    "SELECT Passagem_Id_Vinculada FROM MyOrb.PassagemVinculo"
    " WHERE Passagem_Id_Principal = :Principal AND Tipo = :Tipo ORDER BY Id";
// Type 10 links run from voucher to issued ticket: the voucher is the principal and the ticket the
// linked side. Starting from the ticket, the search therefore goes by Passagem_Id_Vinculada, the
// reverse of kSqlVinculadas.
const char* const kSqlEmitidaDe =
    "SELECT Passagem_Id_Principal FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Vinculada = :Vinculada AND Tipo = 10"
    " ORDER BY Id";
// Descending order with LIMIT 1 takes the newest link alone: with type 11 links 5 and 9 on one
// ticket, the voucher of link 9 is returned.
const char* const kSqlUltimoSeguro =
    "SELECT Passagem_Id_Vinculada FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal = :Principal AND Tipo = 11"
    " ORDER BY Id DESC LIMIT 1";

const char* const kObsTEF = "Cancelamento de passagem TEF";

// ---- From the point of sale's lists ---------------------------------------------------------------

const char* const kSqlVendaCancelada = "SELECT 1 FROM VendaCancelamento WHERE Venda_Id = :Venda_Id";
// Date and time come from the database server here, while kSqlInserirCancelamentoPDV stores the
// ones the caller sends.
const char* const kSqlInserirCancelamento =
    "INSERT INTO VendaCancelamento (Venda_Id, Usuario_Id, DataOperacao, HoraOperacao, Obs)"
    " VALUES (:Venda_Id, :Usuario_Id, CURRENT_DATE, CURRENT_TIME, :Obs)";
// The ticket as stored, locked, and whether it is an item of the sale.
const char* const kSqlPassagemDaVenda =
    "SELECT P.SitBilh, P.Codigo, P.Modelo, P.Serie, P.Bilhete,"
    " (EXISTS (SELECT 1 FROM VendaItemBPe B WHERE B.MSGPA50_Id = P.Id AND B.Venda_Id = :Venda_Id)"
    "  OR EXISTS (SELECT 1 FROM VendaItemECF E WHERE E.MSGPA50_Id = P.Id AND E.Venda_Id = :Venda_Id)"
    "  OR EXISTS (SELECT 1 FROM VendaItem I WHERE I.MSGPA50_Id = P.Id AND I.Venda_Id = :Venda_Id)) AS DaVenda"
    " FROM MyOrb.MSGPA50 P WHERE P.Id = :Id FOR UPDATE";
// The stock form of the ticket's company, model code, series code and number.
const char* const kSqlCancelarImpresso =
    "UPDATE ProdutoIndividual PI JOIN Produto PR ON PR.Id = PI.Produto_Id"
    " JOIN ProdutoImpresso PIM ON PIM.Produto_id = PR.Id JOIN ModeloImpresso MI ON MI.Id = PIM.ModeloImpresso_id"
    " JOIN SerieImpresso SI ON SI.Id = PIM.SerieImpresso_id JOIN PessoaEmpresa PE ON PE.Pessoa_Id = PR.Pessoa_Id_Empresa"
    " SET PI.Cancelado = 1"
    " WHERE LPAD(PE.Codigo, 5, '0') = LPAD(:Codigo, 5, '0') AND MI.Codigo = :Modelo AND SI.Codigo = :Serie"
    "  AND PI.Numero = :Numero";
const char* const kSqlCartaoCancelado = "INSERT INTO CartaoPOSCancelado (CartaoPOS_Id) VALUES (:Id)";
const char* const kSqlChequeCancelado = "INSERT INTO ChequeCancelado (Cheque_Id) VALUES (:Id)";

// ---- On-board sale ----------------------------------------------------------------------------------

// The on-board sale's tickets still valid, with their issuing agency and their e-ticket sale, locked.
const char* const kSqlEmbarcadas =
    "SELECT P.Id, P.Modelo, S.Id AS Seccionamento_Id, IFNULL(B.Venda_Id, 0) AS Venda_Id"
    " FROM Embarcado.Passagem EP JOIN MyOrb.MSGPA50 P ON P.Id = EP.MSGPA50_Id AND IFNULL(P.SitBilh, '') <> 'C'"
    " JOIN Seccionamento S ON S.Codigo = P.CodAgExt"
    " LEFT JOIN VendaItemBPe B ON B.MSGPA50_Id = P.Id"
    " WHERE EP.Venda_Id = :Venda_Id ORDER BY P.Id FOR UPDATE";
// SUM over no rows gives NULL; IFNULL turns it into 0, so a sale without cash adds nothing to the
// refund.
const char* const kSqlDinheiro =
    "SELECT IFNULL(SUM(Valor), 0) AS Valor FROM VendaPagamento WHERE Venda_Id = :Venda_Id AND Tipo = 'Dinheiro'";
// A payment without a type is no cash payment.
const char* const kSqlPagamentosCancelados =
    "INSERT INTO VendaPagamentoSituacao (VendaPagamento_Id, Situacao)"
    " SELECT Id, 'Cancelado' FROM VendaPagamento WHERE Venda_Id = :Venda_Id AND IFNULL(Tipo, '') <> 'Dinheiro'"
    " ORDER BY Id";
// A card whose token is NULL or empty counts as no card, and the on-board flow then posts no
// refund.
const char* const kSqlCartaoAtivo =
    "SELECT 1 FROM SeccionamentoCartaoZucard WHERE Seccionamento_Id = :Id AND Ativo = 1 AND IFNULL(Token, '') <> ''"
    " LIMIT 1";

// ---- Unfinished sale and item -----------------------------------------------------------------------

const char* const kSqlPassagensPDV =
    "SELECT P.Id, P.TipoBilh FROM VendaItemBPe B JOIN MyOrb.MSGPA50 P ON P.Id = B.MSGPA50_Id"
    " WHERE B.Venda_Id = :Venda_Id ORDER BY B.Id FOR UPDATE";
const char* const kSqlExcluirLinhaPrefixo = "DELETE FROM PassagemLinhaPrefixo WHERE Passagem_Id = :Id";
// One row per sale, like kSqlInserirCancelamento, but the operation's date and time are those in
// the caller's TVendaCancelamento.
const char* const kSqlInserirCancelamentoPDV =
    "INSERT INTO VendaCancelamento (Venda_Id, Usuario_Id, DataOperacao, HoraOperacao, Obs)"
    " VALUES (:Venda_Id, :Usuario_Id, :DataOperacao, :HoraOperacao, :Obs)";
// LAST_INSERT_ID belongs to the connection and to its latest insert, so this must run on the same
// connection, with no other insert between it and the row whose id is wanted.
const char* const kSqlUltimoId = "SELECT LAST_INSERT_ID() AS Id";
// An abandoned sale is closed by setting the same flag a completed sale has. From then on
// CancelarVendaPDV and CancelarItemPDV refuse it as confirmed.
const char* const kSqlFecharVenda = "UPDATE Venda SET Confirmada = 1 WHERE Id = :Id";

// An empty company finds the ticket of any company.
const char* const kSqlPassagemItem =
    "SELECT Id, CodAgExt FROM MyOrb.MSGPA50"
    " WHERE (:SemEmpresa = 1 OR Empresa = :Empresa) AND Modelo = :Modelo AND Serie = :Serie AND Bilhete = :Bilhete"
    " ORDER BY Id LIMIT 1";
const char* const kSqlChaveItem = "SELECT ChaveAcesso FROM VendaItemBPe WHERE MSGPA50_Id = :Id ORDER BY Id LIMIT 1";
// The reverse reading of kSqlEmitidaDe: it starts from the voucher as principal and returns the
// first ticket issued from it. Any row found means the voucher has been used.
const char* const kSqlEmitidoDoVoucher =
    "SELECT P.Codigo, P.Modelo, P.Serie, P.Bilhete FROM MyOrb.PassagemVinculo V"
    " JOIN MyOrb.MSGPA50 P ON P.Id = V.Passagem_Id_Vinculada"
    " WHERE V.Passagem_Id_Principal = :Id AND V.Tipo = 10 ORDER BY V.Id LIMIT 1";
// The sales the ticket is an item of, locked; a sale whose flag is NULL counts as unconfirmed.
const char* const kSqlVendasDoItem =
    "SELECT V.Id, IFNULL(V.Confirmada, 0) AS Confirmada FROM Venda V WHERE V.Id IN ("
    "  SELECT Venda_Id FROM VendaItemBPe WHERE MSGPA50_Id = :Id UNION SELECT Venda_Id FROM VendaItemECF WHERE MSGPA50_Id = :Id"
    "  UNION SELECT Venda_Id FROM VendaItem WHERE MSGPA50_Id = :Id) ORDER BY V.Id FOR UPDATE";
const char* const kSqlTravarItem = "SELECT Id FROM MyOrb.MSGPA50 WHERE Id = :Id FOR UPDATE";
const char* const kSqlExcluirVinculos = "DELETE FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Vinculada = :Id";
const char* const kSqlExcluirItensBPe = "DELETE FROM VendaItemBPe WHERE MSGPA50_Id = :Id";
const char* const kSqlExcluirItensECF = "DELETE FROM VendaItemECF WHERE MSGPA50_Id = :Id";
const char* const kSqlExcluirItens = "DELETE FROM VendaItem WHERE MSGPA50_Id = :Id";
const char* const kSqlExcluirComplemento = "DELETE FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id = :Id";
const char* const kSqlExcluirPassagem = "DELETE FROM MyOrb.MSGPA50 WHERE Id = :Id";

// Shared by CancelarVendaPDV and CancelarItemPDV, so both refuse a confirmed sale with the same
// words.
const char* const kVendaConfirmada = "Não é possível cancelar uma venda já confirmada!";

// Copies one integer column of the whole result into a vector, so callers can write on the same
// connection while they walk the ids. The column's name is a parameter because the queries name it
// differently. No rows give an empty vector, and the caller's loop then does nothing.
std::vector<std::int32_t> Ids(db::Connection* c, const char* sql, const db::TParamValues& params, const char* coluna)
{
    auto q = KorvaneServidor->GetDataSet(sql, c, params);
    std::vector<std::int32_t> ids;
    for (q->First(); !q->Eof(); q->Next()) ids.push_back(q->FieldByName(coluna).AsInteger());
    return ids;
}

// Compares the first three characters without regard to case, so the prefix passed must be three
// characters long. "bpe2" matches "BPE"; "BP" does not, since substr returns a shorter text whole
// instead of throwing.
bool PrefixoIgual(const std::string& texto, const char* prefixo)
{
    return rtl::SameText(texto.substr(0, 3), prefixo);
}

// The file name comes from today's date as day, month and two-digit year. Both callers take it
// once at their start, so a call that runs past midnight keeps all its lines in one file.
std::string ArquivoProgresso()
{
    return PastaAplicacao() + "CancelamentoItem/" + rtl::FormatDateTime("dd-mm-yy", rtl::Now()) + ".txt";
}

// The BPe cancellation events of committed cancellations; a failing event is ignored.
void EnviarEventos(const std::vector<std::int32_t>& passagens)
{
    for (std::int32_t id : passagens) {
        // The try sits inside the loop so that one ticket's failure does not keep the remaining
        // events from being sent.
        try {
            std::string protocolo, chave;
            host::EnviarEventoCancelamentoBPe(id, protocolo, chave);
        } catch (const std::exception& e) {
            // The cancellation is already committed at this point. Letting the exception out would
            // tell the caller that the operation failed although the tickets stay cancelled, so
            // the failure goes to the log with the ticket's id.
            KorvaneServidor->InserirLog("Evento de cancelamento do BP-e da passagem " + std::to_string(id) +
                                        " não enviado: " + e.what());
        }
    }
}

} // namespace

// Gathers the sale's tickets from its three item tables, cancels each one together with the
// tickets linked to it, commits, and then sends the events. It returns true or throws; false is
// never returned.
bool TSMVendas::CancelamentoPassagensViaTEF(std::int32_t pVenda_Id, const std::shared_ptr<TSessao>& pSessao)
{
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    std::vector<std::int32_t> eventos;
    try {
        // Tested inside the try so that a missing session is reported with the same prefix as the
        // other failures.
        if (!pSessao) GerarErro("Sessão não informada.");
        const TSessao& s = *pSessao;
        // Declared inside the try block: when something throws, the level is destroyed before the
        // handler runs, so the error is raised after the transaction has been undone.
        db::NivelTransacao nivel(c, true);
        vendas::Existe(c, kSqlTravarVenda, {{"Id", pVenda_Id}});

        // Builds the common history text. The database clock is read at every call, so tickets of
        // one sale may show slightly different times. The text ends in a line break, which lets
        // vinculada append its own line directly.
        auto textoCom = [&](const std::string& operacao) {
            return "Operação.....: " + operacao + "\r\nData e hora..: " + rtl::DateTimeToStr(DataHoraBanco()) +
                   " ( Servidor ) " + kCrLf + "Seccionamento: " + s.Seccionamento_Codigo + " - " +
                   s.Seccionamento_Nome + kCrLf + "Usuário......: " + s.Funcionario_CodigoSAT + " - " +
                   s.Funcionario_NomeUsual + kCrLf;
        };
        // The three writes that make up a cancellation here. GravarPassagemCancelamento works on
        // the session's write connection too, so its record, and the virtual boarding fee it may
        // cancel, belong to this flow. Running it twice for one ticket adds a second history but
        // keeps one record, since the record is overwritten.
        auto cancelar = [&](std::int32_t id, const std::string& texto) {
            vendas::Executar(c, kSqlCancelarPassagem, {{"Id", id}});
            KorvaneServidor->GravarHistoricoPassagem(id, texto, c);
            GravarPassagemCancelamento(id, pSessao, kObsTEF);
        };
        // Cancels a linked ticket and names the ticket that caused it: child 502 of ticket 501
        // gets a history ending in "Passagem Id  : 501".
        auto vinculada = [&](std::int32_t id, std::int32_t principal) {
            cancelar(id, textoCom("Cancelamento de passagem vinculada via TEF") + "Passagem Id  : " +
                             std::to_string(principal) + kCrLf);
        };

        // The tickets in three groups: fiscal-printer items, printed forms, e-tickets (with their key).
        std::vector<std::pair<std::int32_t, bool>> passagens; // ticket, whose event goes after the commit
        for (std::int32_t id : Ids(c, kSqlItensECF, {{"Venda_Id", pVenda_Id}}, "MSGPA50_Id"))
            passagens.emplace_back(id, false);
        for (std::int32_t id : Ids(c, kSqlItensImpresso, {{"Venda_Id", pVenda_Id}}, "Id"))
            passagens.emplace_back(id, false);
        {
            // An event is due only when the item has both an access key and a protocol. With a key
            // but no protocol the ticket is still cancelled in the database, and no event follows.
            auto q = KorvaneServidor->GetDataSet(kSqlItensBPe, c, {{"Venda_Id", pVenda_Id}});
            for (q->First(); !q->Eof(); q->Next())
                passagens.emplace_back(q->FieldByName("MSGPA50_Id").AsInteger(),
                                       !q->FieldByName("ChaveAcesso").AsString().empty() &&
                                           !q->FieldByName("Protocolo").AsString().empty());
        }

        // Linked tickets are handled right after the ticket they hang on, each looked up by that
        // ticket's id. Their links are not followed further: a child's own children are reached
        // only if the child is itself an item of the sale.
        for (const auto& [id, evento] : passagens) {
            cancelar(id, textoCom(kObsTEF));
            // Queued, not sent: the commit may still fail. Linked tickets are not queued here; one
            // that is also an item of the sale has its own turn in this loop.
            if (evento) eventos.push_back(id);
            // Child-seat tickets that exist.
            for (std::int32_t filho : Ids(c, kSqlVinculadas, {{"Principal", id}, {"Tipo", 2}}, "Passagem_Id_Vinculada"))
                if (vendas::Existe(c, kSqlExiste, {{"Id", filho}})) vinculada(filho, id);
            // The vouchers the ticket was issued from.
            for (std::int32_t voucher : Ids(c, kSqlEmitidaDe, {{"Vinculada", id}}, "Passagem_Id_Principal"))
                vinculada(voucher, id);
            // The insurance voucher of the latest insurance link, with its policy.
            const std::int32_t seguro =
                vendas::Consultar<std::int32_t>(c, kSqlUltimoSeguro, {{"Principal", id}}, "Passagem_Id_Vinculada");
            // Zero means the ticket has no insurance link, which is the ordinary case and not an
            // error.
            if (seguro != 0) {
                // The empty prefix lets a failed insert through with its own message, to which the
                // handler below adds this flow's prefix. A policy cancelled earlier gets no second
                // row, while its voucher is still marked by the next line.
                vendas::cancelamento::CancelarApolice(c, seguro, "");
                cancelar(seguro, textoCom(kObsTEF));
            }
        }
        nivel.Confirmar();
    } catch (const std::exception& e) {
        GerarErro("Erro ao cancelar reserva: " + std::string(e.what()));
    }
    // Reached only after the commit, because GerarErro leaves the method on failure.
    EnviarEventos(eventos);
    return true;
}

// Cancels the tickets and payments the point of sale lists, each list arriving as a packed dataset
// that must hold at least one row. Both lists are unpacked before the transaction opens. The
// tickets are then checked against the stored ones, and the writing starts only when all of them
// pass. Returns true or throws.
bool TSMVendas::CancelarVenda(std::int32_t pVenda_Id, std::int32_t pUsuario_Id, const rtl::Variant& DadosPassagem,
                              const rtl::Variant& DadosPagamento, const std::string& pMotivo)
{
    data::TClientDataSet passagens, pagamentos;
    // A null or empty value is not unpacked; the dataset then keeps zero records and the next test
    // refuses the call.
    if (!DadosPassagem.IsNull() && !DadosPassagem.IsEmpty()) passagens.SetData(DadosPassagem.AsBytes());
    if (passagens.RecordCount() == 0)
        GerarErro("Erro ao cancelar venda " + kAspas + "Passagens não encontrada" + kAspas);
    if (!DadosPagamento.IsNull() && !DadosPagamento.IsEmpty()) pagamentos.SetData(DadosPagamento.AsBytes());
    if (pagamentos.RecordCount() == 0)
        GerarErro("Erro ao cancelar venda " + kAspas + "Pagamentos não encontrado" + kAspas);

    // What the caller's list says about one ticket. Tipo decides the treatment below: "ECF" adds a
    // check, "BPE" an event and "Informatizado" the cancellation of a stock form.
    struct Linha {
        std::int32_t Id;
        std::string Tipo;
    };
    std::vector<Linha> linhas;
    for (passagens.First(); !passagens.Eof(); passagens.Next())
        linhas.push_back({passagens.FieldByName("Id").AsInteger(), passagens.FieldByName("TipoPassagem").AsString()});
    std::vector<std::pair<std::int32_t, std::int32_t>> documentos; // plan, card slip or cheque
    for (pagamentos.First(); !pagamentos.Eof(); pagamentos.Next()) {
        // Only plans 38 and 28 carry a document to cancel. A list with plans 38, 28 and 1 yields
        // two entries, the slip and the cheque; the third row merely counts as a payment being
        // present.
        const std::int32_t plano = pagamentos.FieldByName("PlanoPagto_Id").AsInteger();
        if (plano == 38) documentos.emplace_back(plano, pagamentos.FieldByName("CartaoPOS_Id").AsInteger());
        if (plano == 28) documentos.emplace_back(plano, pagamentos.FieldByName("Cheque_Id").AsInteger());
    }

    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    std::vector<std::int32_t> eventos;
    try {
        db::NivelTransacao nivel(c, true);
        // Lock first, then look for the cancellation row. A second session waits here until the
        // first one ends, and then finds the row the first one left. In the opposite order both
        // could see no row and go on.
        vendas::Existe(c, kSqlTravarVenda, {{"Id", pVenda_Id}});
        if (vendas::Existe(c, kSqlVendaCancelada, {{"Venda_Id", pVenda_Id}}))
            GerarErro("Venda " + std::to_string(pVenda_Id) + " já cancelada");

        // Every row is checked against the stored ticket before anything is written.
        struct Bilhete {
            // Codigo is kept as stored, because the form query pads it on both sides. Modelo and
            // Serie are trimmed, because that query compares them with unpadded codes.
            std::string Codigo, Modelo, Serie;
            std::int32_t Numero = 0;
        };
        // Runs parallel to linhas: bilhetes[i] describes linhas[i]. The loop keeps this true by
        // adding exactly one entry per line or throwing.
        std::vector<Bilhete> bilhetes;
        for (const Linha& l : linhas) {
            // The read also locks the ticket, so what is checked here still holds when the ticket
            // is changed further down.
            auto q = KorvaneServidor->GetDataSet(kSqlPassagemDaVenda, c, {{"Id", l.Id}, {"Venda_Id", pVenda_Id}});
            // A ticket that does not exist and one that belongs to another sale are refused with
            // the same message. The ids come from the caller, so without this test a wrong list
            // would cancel tickets of other sales.
            if (q->IsEmpty() || q->FieldByName("DaVenda").AsInteger() == 0)
                GerarErro("Passagem " + std::to_string(l.Id) + " não pertence à venda " + std::to_string(pVenda_Id));
            // An ECF ticket still in state "N" stops the whole call, since its process on the
            // fiscal printer has to be cancelled first. Other states pass.
            if (rtl::SameText(l.Tipo, "ECF") && q->FieldByName("SitBilh").AsString() == "N")
                GerarErro("Passagem " + kAspas + "ECF" + kAspas + " cancele primeiro o processo na ECF");
            // The stored number is padded text and the form's number an integer: "0000001234"
            // becomes 1234. Text that is not an integer becomes 0.
            bilhetes.push_back({q->FieldByName("Codigo").AsString(), rtl::Trim(q->FieldByName("Modelo").AsString()),
                                rtl::Trim(q->FieldByName("Serie").AsString()),
                                rtl::StrToIntDef(rtl::Trim(q->FieldByName("Bilhete").AsString()), 0)});
        }

        // Written before the tickets are touched. Should the sale already have its row, the unique
        // key makes this insert fail and the call ends with no ticket changed.
        vendas::Executar(c, kSqlInserirCancelamento,
                         {{"Venda_Id", pVenda_Id}, {"Usuario_Id", pUsuario_Id}, {"Obs", pMotivo}});
        // No session is passed to this flow, so the agency for the cancellation records is looked
        // up from the user, once for all the tickets.
        const std::int32_t agencia = SMPrincipal().Seccionamento_Id_Usuario(pUsuario_Id);
        for (std::size_t i = 0; i < linhas.size(); ++i) {
            const Linha& l = linhas[i];
            // The caller's type decides whether an event is due; the access key and protocol are
            // not consulted here, unlike in the card terminal flow.
            if (rtl::SameText(l.Tipo, "BPE")) eventos.push_back(l.Id);
            // Only this type has a numbered form in stock to be marked cancelled. A stored company
            // "00012" finds the form of company "12", because the query pads both to five.
            if (rtl::SameText(l.Tipo, "Informatizado"))
                vendas::Executar(c, kSqlCancelarImpresso,
                                 {{"Codigo", bilhetes[i].Codigo},
                                  {"Modelo", bilhetes[i].Modelo},
                                  {"Serie", bilhetes[i].Serie},
                                  {"Numero", bilhetes[i].Numero}});
            KorvaneServidor->GravarHistoricoPassagem(
                l.Id,
                "Operação.....: Cancelamento de venda\r\nData e hora..: " + rtl::DateTimeToStr(DataHoraBanco()) +
                    " ( Servidor ) " + kCrLf + "Venda........:" + std::to_string(pVenda_Id),
                c);
            vendas::Executar(c, kSqlCancelarPassagem, {{"Id", l.Id}});
            // GravarRegistro takes plain ids, which suits a flow without TSessao. It writes the
            // record alone; the virtual boarding fee check belongs to GravarPassagemCancelamento
            // and is not run on this path.
            vendas::cancelamento::GravarRegistro(c, l.Id, pUsuario_Id, agencia, pMotivo);
        }
        // Only 38 and 28 were put in the list, so "not 38" means a cheque. Letting another plan
        // into the list above would send its id to the cheque table unless this choice changes
        // too.
        for (const auto& [plano, id] : documentos)
            vendas::Executar(c, plano == 38 ? kSqlCartaoCancelado : kSqlChequeCancelado, {{"Id", id}});
        nivel.Confirmar();
    } catch (const std::exception& e) {
        // Every failure inside the transaction ends up in this quoted form, for example: Erro ao
        // cancelar venda "Venda 15 já cancelada".
        GerarErro("Erro ao cancelar venda " + kAspas + e.what() + kAspas);
    }
    EnviarEventos(eventos);
    return true;
}

// Cancels the valid vouchers of an on-board sale and returns their cash to the agency's card. Two
// different sale ids are in play: pVenda_Id is the on-board sale, used only to find the tickets,
// while Linha::Venda_Id is the sale of the ticket's BPe item, under which the payments are stored.
void TSMVendas::CancelarVendaEmbarcada(std::int32_t pVenda_Id, const std::shared_ptr<TSessao>& pSessao)
{
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    try {
        if (!pSessao) GerarErro("Sessão não informada.");
        const TSessao& s = *pSessao;
        db::NivelTransacao nivel(c, true);
        // Venda_Id is 0 when the ticket has no BPe sale item. Modelo is stored padded, so it is
        // trimmed on reading to be comparable with "VOUCHER".
        struct Linha {
            std::int32_t Id, Seccionamento_Id, Venda_Id;
            std::string Modelo;
        };
        std::vector<Linha> linhas;
        {
            auto q = KorvaneServidor->GetDataSet(kSqlEmbarcadas, c, {{"Venda_Id", pVenda_Id}});
            for (q->First(); !q->Eof(); q->Next())
                linhas.push_back({q->FieldByName("Id").AsInteger(), q->FieldByName("Seccionamento_Id").AsInteger(),
                                  q->FieldByName("Venda_Id").AsInteger(), rtl::Trim(q->FieldByName("Modelo").AsString())});
        }
        // Also the answer to a repeated call: tickets already "C" are filtered out by the query,
        // so the list is empty and neither history nor refund is written again.
        if (linhas.empty()) GerarErro("Nenhum registro disponível para esta operação.");

        std::int32_t venda = 0, agencia = 0;
        rtl::Currency valor;
        std::set<std::int32_t> somadas; // each sale's cash counts once, however many vouchers it has
        for (const Linha& l : linhas) {
            // Tickets of other models in the on-board sale are left as they are and add nothing to
            // the refund.
            if (!rtl::SameText(l.Modelo, "VOUCHER")) continue;
            vendas::Executar(c, kSqlCancelarPassagem, {{"Id", l.Id}});
            KorvaneServidor->GravarHistoricoPassagem(
                l.Id,
                "Operação........: Cancelamento de passagem (Venda embarcada)\r\nData e hora.....: " +
                    rtl::DateTimeToStr(DataHoraBanco()) + " ( Servidor ) " + kCrLf + "Seccionamento...: " +
                    s.Seccionamento_Codigo + " - " + s.Seccionamento_Nome + kCrLf + "Usuário.........: " +
                    s.Funcionario_CodigoSAT + " - " + s.Funcionario_NomeUsual + kCrLf,
                c);
            GravarPassagemCancelamento(l.Id, pSessao, "Cancelamento de passagem (Venda embarcada)");
            venda = l.Venda_Id;
            agencia = l.Seccionamento_Id;
            // The insert succeeds only for a sale not seen before. Vouchers 7 and 8 of sale 40,
            // which has 30.00 in cash, add 30.00 and not 60.00. A ticket without a sale adds
            // nothing.
            if (l.Venda_Id != 0 && somadas.insert(l.Venda_Id).second)
                valor = valor + vendas::Consultar<rtl::Currency>(c, kSqlDinheiro, {{"Venda_Id", l.Venda_Id}}, "Valor");
        }
        // Cash rows are left out by the query, since cash is returned through the card below. With
        // venda at 0 there is no sale whose payments could be cancelled.
        if (venda != 0) vendas::Executar(c, kSqlPagamentosCancelados, {{"Venda_Id", venda}});
        // A refund needs both cash received and an active card with a token; if either is missing
        // the cancellation is committed without one. The call stands before Confirmar, so an
        // exception from it undoes the ticket cancellations as well.
        if (valor > rtl::Currency() && vendas::Existe(c, kSqlCartaoAtivo, {{"Id", agencia}}))
            ZucardVendaTransacaoCartao("Devolução", agencia, venda, 0, 0, valor,
                                       "Lançamento automático - Ajuste de venda embarcada");
        nivel.Confirmar();
    } catch (const std::exception& e) {
        GerarErro("Erro ao cancelar as passagens da venda: " + std::string(e.what()));
    }
}

// Abandons a sale that was never confirmed: marks its e-tickets "C", writes the cancellation row
// and closes the sale. Returns true or throws. The progress lines go to a file outside the
// transaction, so after a failure they still show how far the call came, including steps that were
// rolled back.
bool TSMVendas::CancelarVendaPDV(std::shared_ptr<TVendaCancelamento>& ADados)
{
    const std::string arquivo = ArquivoProgresso();
    auto log = [&](const std::string& m) { Log(m, arquivo); };
    // Must precede the dereference below. It stands outside the try, so the message carries its
    // prefix once and the failure is not written to the progress log.
    if (!ADados) GerarErro("Erro ao cancelar venda PDV: dados do cancelamento não informados");
    const TVendaCancelamento& d = *ADados;
    const std::int32_t venda = d.Venda_Id();
    log("Gerando venda cancelamento");
    log("Venda Id: " + std::to_string(venda));
    log("Usuário Id: " + std::to_string(d.Usuario_Id()));
    log("Data operação: " + rtl::DateToStr(d.DataOperacao()));
    log("Hora operação: " + rtl::TimeToStr(d.HoraOperacao()));
    log("Obs: " + d.Obs());

    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    bool resultado = false;
    try {
        db::NivelTransacao nivel(c, true);
        // The sale is locked first: sessions closing one sale at once take turns here.
        bool existe = false, confirmada = false;
        {
            auto q = KorvaneServidor->GetDataSet(kSqlTravarVenda, c, {{"Id", venda}});
            // Both answers are copied out here and judged only after the ticket loop, when this
            // query has already been closed.
            existe = !q->IsEmpty();
            confirmada = existe && q->FieldByName("Confirmada").AsInteger() != 0;
        }

        log("Verificando passagens VendaItemBPe.Venda_Id = " + std::to_string(venda));
        std::vector<std::pair<std::int32_t, std::string>> passagens;
        {
            // The query locks the tickets as well as the sale items that lead to them, in the
            // order of the items.
            auto q = KorvaneServidor->GetDataSet(kSqlPassagensPDV, c, {{"Venda_Id", venda}});
            for (q->First(); !q->Eof(); q->Next())
                passagens.emplace_back(q->FieldByName("Id").AsInteger(), q->FieldByName("TipoBilh").AsString());
        }
        log("Quantidade de passagens: " + std::to_string(passagens.size()));
        if (passagens.empty()) log("Nenhuma passagem encontrada na VendaItemBPe");
        const std::string usuario = KorvaneServidor->Usuario_Nome(d.Usuario_Id());
        for (const auto& [id, tipo] : passagens) {
            // Failures gain a prefix at each level they pass. A failed delete of the line prefix
            // is reported as "Erro ao cancelar venda PDV: Problemas ao cancelar passagem:
            // Problemas ao excluir passagem linha prefixo: " followed by the cause, and the log
            // gets one line from this level and one from the outer one.
            try {
                log("Alterando Passagem Id: " + std::to_string(id) + " SitBilh = " + kAspas + "C" + kAspas);
                vendas::Executar(c, kSqlCancelarPassagem, {{"Id", id}});
                // Type 27 is the travel-insurance voucher, whose policy must be cancelled with it.
                // The step uses the session's write connection, so it is undone together with the
                // rest.
                if (rtl::SameText(tipo, "27")) CancelamentoSeguroViagem(id);
                try {
                    vendas::Executar(c, kSqlExcluirLinhaPrefixo, {{"Id", id}});
                } catch (const std::exception& e) {
                    GerarErro("Problemas ao excluir passagem linha prefixo: " + std::string(e.what()));
                }
                KorvaneServidor->GravarHistoricoPassagem(
                    id,
                    "Operação.....: Cancelamento de venda PDV [ F6 ] \r\nData e hora..: " +
                        rtl::DateTimeToStr(DataHoraBanco()) + " ( Servidor ) " + kCrLf + "Usuário......: " + usuario +
                        kCrLf + "Motivo.......: " + d.Obs() + kCrLf,
                    c);
            } catch (const std::exception& e) {
                const std::string m = "Problemas ao cancelar passagem: " + std::string(e.what());
                log(m);
                GerarErro(m);
            }
        }
        log("Passagens alteradas com sucesso");

        log("Validando se as passagens estão como " + kAspas + "C" + kAspas + " e a venda esta Confirmada");
        if (passagens.empty()) log("Cancelando venda em itens: venda n° " + std::to_string(venda));
        // The tickets have already been marked by now. Refusing here, or for a confirmed sale just
        // below, is harmless only because the throw comes before Confirmar and takes those updates
        // back.
        if (!existe) GerarErro("Venda não encontrada: " + std::to_string(venda));
        // The sale's own flag decides, whether or not it has e-ticket items.
        if (confirmada) {
            log(kVendaConfirmada);
            GerarErro(kVendaConfirmada);
        }

        log("Inserindo nova venda cancelamento");
        std::int32_t id = 0;
        try {
            // Date and time are sent as text in the form MySQL reads; in this format language "nn"
            // stands for minutes, because "mm" is taken by the month.
            vendas::Executar(c, kSqlInserirCancelamentoPDV,
                             {{"Venda_Id", venda},
                              {"Usuario_Id", d.Usuario_Id()},
                              {"DataOperacao", rtl::FormatDateTime("yyyy-mm-dd", d.DataOperacao())},
                              {"HoraOperacao", rtl::FormatDateTime("hh:nn:ss", d.HoraOperacao())},
                              {"Obs", d.Obs()}});
            // Read straight after the insert on the same connection. The id serves only the log
            // line below.
            id = vendas::Consultar<std::int32_t>(c, kSqlUltimoId, {}, "Id");
        } catch (const std::exception& e) {
            const std::string m = "Problemas ao inserir venda cancelamento: " + std::string(e.what());
            log(m);
            GerarErro(m);
        }
        log("Venda cancelamento gerada com sucesso: " + std::to_string(id));

        // Closes the sale in the same transaction as its cancellation row, so neither can be
        // stored without the other.
        vendas::Executar(c, kSqlFecharVenda, {{"Id", venda}});
        log("Alteração de venda N° " + std::to_string(venda) + " realizada com sucesso!");
        resultado = true;
        nivel.Confirmar();
    } catch (const std::exception& e) {
        const std::string m = "Erro ao cancelar venda PDV: " + std::string(e.what());
        log(m);
        GerarErro(m);
    }
    return resultado;
}

// Removes one ticket from an unfinished sale. The checks on the e-ticket and the voucher come
// first, outside a transaction, so no row lock is held while ConsultarSituacaoBPe runs. Then the
// ticket and its sales are locked, the sales' flag is checked, a stock form is released where
// there is one, and the ticket's rows are deleted.
void TSMVendas::CancelarItemPDV(const std::string& Empresa, const std::string& Modelo, const std::string& Serie,
                                const std::string& TipoBilh, const std::string& Numero, std::int32_t /*VendaItem_Id*/)
{
    const std::string arquivo = ArquivoProgresso();
    auto log = [&](const std::string& m) { Log(m, arquivo); };
    const std::string identidade = Empresa + "/" + Modelo + "/" + Serie + "/" + Numero;
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    try {
        log("--- INICIO CANCELAMENTO ITEM ----");
        // A blank company switches the company test off in the query; the ticket with the lowest
        // Id among those with that model, series and number is then taken.
        const bool semEmpresa = rtl::Trim(Empresa).empty();
        // Brings the parts to the stored widths: company "12", model "VOUCHER", series "1" and
        // number "1234" become "00012", "   VOUCHER", "    1" and "0000001234". Without the
        // padding the equality tests would miss the ticket.
        const db::TParamValues filtro{{"SemEmpresa", semEmpresa ? 1 : 0},
                                      {"Empresa", semEmpresa ? std::string() : PadL(Empresa, 5, U'0')},
                                      {"Modelo", PadL(Modelo, 10, U' ')},
                                      {"Serie", PadL(Serie, 5, U' ')},
                                      {"Bilhete", PadL(Numero, 10, U'0')}};
        std::int32_t id = 0;
        std::string emitente;
        {
            auto q = KorvaneServidor->GetDataSet(kSqlPassagemItem, c, filtro);
            if (q->IsEmpty()) GerarErro("Passagem não encontrada: " + identidade);
            id = q->FieldByName("Id").AsInteger();
            emitente = q->FieldByName("CodAgExt").AsString();
        }
        log("Localizando passagem Id: " + identidade);
        log("Passagem Id: " + std::to_string(id));
        log("Agência emitente: " + emitente);

        const std::string chave = vendas::Consultar<std::string>(c, kSqlChaveItem, {{"Id", id}}, "ChaveAcesso");
        log("Consultando chave de acesso passagem: " + identidade);
        log(chave.empty() ? std::string("Não existe chave de acesso") : "Chave de acesso: " + chave);

        // For tickets issued by agency "9999" the two e-ticket refusals below are skipped, and so
        // are the deletes at the end. The voucher check, the confirmed-sale check and the release
        // of a stock form still apply.
        const bool agencia9999 = emitente == "9999";
        if (!chave.empty() && !agencia9999) {
            std::string motivo;
            // Only the answer Valido blocks the removal; a ticket whose key gets any other answer
            // goes on to the next checks.
            if (host::ConsultarSituacaoBPe(chave, motivo) == host::TSituacaoBPe::Valido)
                GerarErro("A Passagem a ser cancelada já possui uma emissão de BP-e\r\nChave de acesso: " + chave);
        }

        const std::string modelo = rtl::Trim(Modelo);
        // A voucher that has already been exchanged for a ticket must stay, because that ticket's
        // type 10 link points back to it.
        if (rtl::SameText(modelo, "VOUCHER")) {
            auto q = KorvaneServidor->GetDataSet(kSqlEmitidoDoVoucher, c, {{"Id", id}});
            if (!q->IsEmpty())
                GerarErro("Já existe um BP-e emitido para este voucher: " +
                          rtl::Trim(q->FieldByName("Codigo").AsString()) + " / " + q->FieldByName("Modelo").AsString() +
                          " / " + q->FieldByName("Serie").AsString() + " / " + q->FieldByName("Bilhete").AsString());
        }
        // Refuses by form alone, even when no access key is stored: model "BPE" with series "001"
        // is stopped here, while series "1" passes because its trimmed length is not three.
        if (PrefixoIgual(modelo, "BPE") && rtl::Trim(Serie).size() == 3 && !agencia9999)
            GerarErro("A Passagem informada é um BP-e e não pode ser cancelada!");

        // The chain of tests sorts the ticket by model, and by type for "19". All branches write a
        // log line, but only the last, for whatever matched nothing else, sets the flag that later
        // releases a stock form.
        bool informatizado = false;
        if (PrefixoIgual(modelo, "BPE"))
            log("Modelo BP-e");
        else if (rtl::SameText(modelo, "VOUCHER"))
            log("Modelo VOUCHER");
        else if (PrefixoIgual(modelo, "ECF"))
            log("Modelo ECF");
        else if (rtl::SameText(TipoBilh, "19"))
            log("Modelo VIAGEM TURISMO");
        else {
            log("Modelo INFORMATIZADO");
            informatizado = true;
        }

        // Opened only now, after the refusals that need no lock. The confirmed-sale test must come
        // after this point, or another session could confirm the sale between the test and the
        // deletes.
        db::NivelTransacao nivel(c, true);
        // The ticket and its sales locked: a ticket of a confirmed sale stays.
        vendas::Existe(c, kSqlTravarItem, {{"Id", id}});
        {
            // A ticket may be an item of several sales through the three item tables; a single
            // confirmed one among them is enough to refuse.
            auto q = KorvaneServidor->GetDataSet(kSqlVendasDoItem, c, {{"Id", id}});
            for (q->First(); !q->Eof(); q->Next())
                if (q->FieldByName("Confirmada").AsInteger() != 0) GerarErro(kVendaConfirmada);
        }
        if (informatizado) {
            // Filled by MarcarImpressoUtilizado when it returns false, and then raised as the
            // error. The call receives this transaction's connection and the value false, which
            // puts the form back to unused.
            std::string erro;
            if (!MarcarImpressoUtilizado(Empresa, Modelo, Serie, rtl::StrToIntDef(rtl::Trim(Numero), 0), c, false,
                                         &erro))
                GerarErro(erro);
            log("Marcando impresso informatizado como não utilizado");
            KorvaneServidor->InserirLog("Marcando impresso como não utilizado Bilhete " + Numero);
        }
        if (!agencia9999) {
            // Order matters: links, sale items and complement name the ticket by its id and go
            // first, the ticket itself last. Reversed, they would for a moment point at a ticket
            // that is gone, which a foreign key would reject.
            for (const char* sql : {kSqlExcluirVinculos, kSqlExcluirItensBPe, kSqlExcluirItensECF, kSqlExcluirItens,
                                    kSqlExcluirComplemento, kSqlExcluirPassagem})
                vendas::Executar(c, sql, {{"Id", id}});
            log("Cancelando passagem Id: " + std::to_string(id) + " Empresa: " + Empresa + " Serie: " + Serie +
                " Modelo: " + Modelo + " Bilhete: " + Numero);
        }
        nivel.Confirmar();
        log("---- FINALIZADO Cancelamento de itens PDV -----");
        log("");
    } catch (const rtl::Exception& e) {
        log("Erro ao cancelar itens PDV: " + e.Message());
        // Rethrows with class name and stack trace in the message, since the new exception
        // replaces the one that held them. The progress log gets the message alone.
        throw rtl::Exception("CancelarItensPDV - " + e.Message() + " " + e.ClassName() + " " +
                             e.StackTrace().ToString());
    } catch (const std::exception& e) {
        log("Erro ao cancelar itens PDV: " + std::string(e.what()));
        // Other exceptions have no stack trace to add, so the text ends with the class name.
        throw rtl::Exception("CancelarItensPDV - " + std::string(e.what()) + " " + rtl::ExceptionClassName(e));
    }
}
