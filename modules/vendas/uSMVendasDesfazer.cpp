// TSMVendas: the undo of a substitution, of the sale of a substitution or voucher exchange, of a voucher
// exchange whose e-ticket failed, and of a new ticket left with a link in processing (type 8). Each
// method runs in one transaction on the session's write connection at READ COMMITTED: the rows that
// decide what is deleted (the tickets, the links, the e-ticket's sale item) are locked when read, so a
// second undo of the same operation waits for the first and then finds nothing left to undo.
//
// Common rules:
//   - a ticket whose e-ticket is issued (host::CondicaoBPeEmitido) is never deleted: the undo refuses
//     with the reason the point of sale shows for it;
//   - a deleted ticket takes its own rows with it (complement, price components, integrated toll,
//     discount items, cash-back credits);
//   - an operation that wrote an undo journal (DiarioOperacao.h) has it replayed after the steps
//     below, which restores what its callees wrote (refunds, wallet and card credits, loyalty,
//     cash-back, dependents, insurance, fee and voucher tickets, the boarding fee); the journal then
//     also stands for the steps that would otherwise guess the rows (the old ticket's first refund and
//     the latest history lines).
//
// Tables: MyOrb.MSGPA50 (+ MSGPA50Complemento, MSGPA50Componente, MSGPA50PedagioIntegrado, DescontoItem,
// Desconto, CarteiraDigitalItemCashback, CarteiraDigitalItem), MyOrb.PassagemVinculo, MyOrb.MSATA63,
// DevolucaoPassagem, DevolucaoPassagemItem, VendaPagamentoReembolso, VendaSubstituicao,
// VendaSubstituicaoRequisitada, VendaRemarcacao, VendaItem, VendaItemECF, VendaItemBPe, VendaPlanoAcerto,
// VendaPagamento, VendaPassagemNFSe, Venda, DiarioOperacao.
#include "common/ZuDialogs.h"
#include "common/ZuUtils.h"
#include "common/uTipo/ImpressoraFiscal.h"
#include "common/uTipo/Substituicao.h"
#include "host/uSMContainer.h"
#include "host/uVendaItemBPe.h"
#include "modules/vendas/DiarioOperacao.h"
#include "modules/vendas/uSMVendas.h"
#include "modules/vendas/uSMVendasFormas.h"
#include "platform/db/Connection.h"
#include "platform/db/NivelTransacao.h"
#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <exception>
#include <memory>
#include <string>

namespace {

// Ends in a blank because the caught message is appended directly: a missing link reaches the
// caller as "Erro ao desfazer a substituição de passagem Não existe vinculo de substituição a
// desfazer!".
const char* const kPrefixoSubstituicao = "Erro ao desfazer a substituição de passagem ";
const char* const kPrefixoVenda = "Erro ao excluir venda: ";
// MotivoEmitido picks between this text and the contingency one by the length of the stored
// protocol, so both must go on meaning "issued, do not undo".
const char* const kEmitido =
    "O BP-e referênte a este bilhete já foi emitido, consulte os detalhes da passagem e realize a impressão.";
const char* const kEmitidoContingencia =
    "O BP-e referênte a este bilhete foi emitido em contingência, consulte os detalhes da passagem e realize a impressão.";
const char* const kSemVinculoSubstituicao = "Não existe vinculo de substituição a desfazer!";

// Used for its row lock only: DesfazerVenda runs it through Travar and reads none of the columns.
// An id of 0, a sale without a ticket, matches no row and is no error.
const char* const kSqlTravarPassagem = "SELECT Id, Codigo, Modelo, Serie, Bilhete FROM MyOrb.MSGPA50 WHERE Id = :Id FOR UPDATE";
// Built when the program starts, since the issued condition comes from a host function. Normal is
// 1 for a protocol of exactly 15 characters; a null protocol or another length gives 0, which the
// caller reads as issued in contingency. No row means not issued.
const std::string kSqlEmitido = "SELECT IFNULL(CHAR_LENGTH(B.Protocolo) = 15, 0) AS Normal FROM VendaItemBPe B"
                                " WHERE B.MSGPA50_Id = :Id AND " + host::CondicaoBPeEmitido("B") +
                                " ORDER BY B.Id LIMIT 1";
// Initialised from the string above, so it has to stay below it: namespace-level objects of one
// source file are initialised in the order they are defined.
const std::string kSqlEmitidoTravado = kSqlEmitido + " FOR UPDATE";

// Matches the exact pair of old and new ticket whatever the type of the link. With several links
// for the pair the lowest Id is taken, and its row stays locked until the transaction ends.
const char* const kSqlVinculoPar =
    "SELECT Id FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal = :Principal AND Passagem_Id_Vinculada = :Vinculada"
    " ORDER BY Id LIMIT 1 FOR UPDATE";
const char* const kSqlExcluirVinculo = "DELETE FROM MyOrb.PassagemVinculo WHERE Id = :Id";
// The refund item names its refund, so both ids are read here before either row is deleted. Should
// the old ticket have more than one item, the one with the lowest Id is taken.
const char* const kSqlItemDevolucao =
    "SELECT Id, DevolucaoPassagem_Id FROM DevolucaoPassagemItem WHERE MSGPA50_Id = :Id ORDER BY Id LIMIT 1 FOR UPDATE";
const char* const kSqlExcluirItemDevolucao = "DELETE FROM DevolucaoPassagemItem WHERE Id = :Id";
const char* const kSqlExcluirDevolucao = "DELETE FROM DevolucaoPassagem WHERE Id = :Id";
const char* const kSqlExcluirReembolso = "DELETE FROM VendaPagamentoReembolso WHERE DevolucaoPassagem_Id = :Id";
// Narrower than kSqlExcluirVendaSubstituicao: it takes the row tied to one link, where the sale
// undo clears every such row of the sale.
const char* const kSqlExcluirVendaSubstituicaoVinculo =
    "DELETE FROM VendaSubstituicao WHERE Venda_Id = :Venda_Id AND PassagemVinculo_Id = :PassagemVinculo_Id";
const char* const kSqlExcluirRemarcacaoPassagem =
    "DELETE FROM VendaRemarcacao WHERE Venda_Id = :Venda_Id AND Msgpa50_Id = :Passagem_Id";
// The latest history line of a ticket, its number matched with or without leading zeros.
const char* const kSqlExcluirHistorico =
    "DELETE FROM MyOrb.MSATA63 WHERE CCODIGO = :Codigo AND TRIM(CMOD) = :Modelo AND TRIM(CSERIE) = :Serie"
    " AND TRIM(LEADING '0' FROM CBILHET) = :Bilhete ORDER BY Id DESC LIMIT 1";
// Puts the ticket back to 'N' whatever its current situation is, so it must run only after the
// checks that can refuse the undo.
const char* const kSqlSituacaoNormal = "UPDATE MyOrb.MSGPA50 SET SitBilh = 'N' WHERE Id = :Id";

// The sale's rows, in the order each undo deletes them.
const char* const kSqlExcluirItensBPe = "DELETE FROM VendaItemBPe WHERE Venda_Id = :Venda_Id";
const char* const kSqlExcluirItens = "DELETE FROM VendaItem WHERE Venda_Id = :Venda_Id";
const char* const kSqlExcluirItensECF = "DELETE FROM VendaItemECF WHERE Venda_Id = :Venda_Id";
const char* const kSqlExcluirPlanos = "DELETE FROM VendaPlanoAcerto WHERE Venda_Id = :Venda_Id";
const char* const kSqlExcluirPagamentos = "DELETE FROM VendaPagamento WHERE Venda_Id = :Venda_Id";
const char* const kSqlExcluirNFSe = "DELETE FROM VendaPassagemNFSe WHERE Venda_Id = :Venda_Id";
const char* const kSqlExcluirVenda = "DELETE FROM Venda WHERE Id = :Venda_Id";

// A ticket's own rows, then the ticket.
const char* const kSqlExcluirComplemento = "DELETE FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id = :Id";
const char* const kSqlExcluirComponente = "DELETE FROM MSGPA50Componente WHERE MSGPA50_Id = :Id";
const char* const kSqlExcluirPedagio = "DELETE FROM MyOrb.MSGPA50PedagioIntegrado WHERE MSGPA50_Id = :Id";
// Discount items carry the ticket's number instead of its id, so they are found by joining with
// the ticket row. This has to run while that row still exists, otherwise it returns nothing and
// the items stay behind.
const char* const kSqlDescontosPassagem =
    "SELECT I.Id, I.Desconto_Id FROM MyOrb.DescontoItem I JOIN MyOrb.MSGPA50 P ON P.Codigo = I.Empresa"
    " AND TRIM(P.Modelo) = I.Modelo AND TRIM(P.Serie) = I.Serie AND P.Bilhete = I.Bilhete WHERE P.Id = :Id FOR UPDATE";
const char* const kSqlExcluirDescontoItem = "DELETE FROM MyOrb.DescontoItem WHERE Id = :Id";
// The one Id value fills both places. A discount shared with another ticket survives because the
// remaining item makes NOT EXISTS false.
const char* const kSqlExcluirDescontoSemItens =
    "DELETE FROM MyOrb.Desconto WHERE Id = :Id AND NOT EXISTS (SELECT 1 FROM MyOrb.DescontoItem WHERE Desconto_Id = :Id)";
// Finds the wallet credits through the cash-back rows, so it must run before kSqlExcluirCashback
// removes those rows. Cash-back rows that have no credit yet are left out by the IS NOT NULL test.
const char* const kSqlExcluirCreditoCashback =
    "DELETE FROM CarteiraDigitalItem WHERE Id IN (SELECT CarteiraDigitalItem_Id FROM CarteiraDigitalItemCashback"
    " WHERE Passagem_Id = :Id AND CarteiraDigitalItem_Id IS NOT NULL)";
const char* const kSqlExcluirCashback = "DELETE FROM CarteiraDigitalItemCashback WHERE Passagem_Id = :Id";
const char* const kSqlExcluirPassagem = "DELETE FROM MyOrb.MSGPA50 WHERE Id = :Id LIMIT 1";

// Sale undo.
const char* const kSqlPassagemDaVenda = "SELECT Func_Passagem_Id(:Venda_Id) AS Passagem_Id";
// Looks from the new ticket back to the one it replaced, through a substitution link (3) or a
// voucher exchange link (10). A link still in processing (8) does not count, so the old ticket's
// situation is then left alone.
const char* const kSqlAntigaDaNova =
    "SELECT Passagem_Id_Principal FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Vinculada = :Id AND Tipo IN (3, 10)"
    " ORDER BY Id LIMIT 1 FOR UPDATE";
// A row without a link comes back as 0, the same value the caller gets when the sale has no such
// row, so one test against 0 covers both cases.
const char* const kSqlVinculoDaVenda =
    "SELECT IFNULL(PassagemVinculo_Id, 0) AS PassagemVinculo_Id FROM VendaSubstituicao WHERE Venda_Id = :Venda_Id"
    " ORDER BY Id LIMIT 1 FOR UPDATE";
const char* const kSqlExcluirVendaSubstituicao = "DELETE FROM VendaSubstituicao WHERE Venda_Id = :Venda_Id";
// Takes every link in which the new ticket is the linked one, whatever its type. The old ticket
// must therefore be read through kSqlAntigaDaNova beforehand.
const char* const kSqlExcluirVinculosDaNova = "DELETE FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Vinculada = :Id";
const char* const kSqlExcluirRequisitadas = "DELETE FROM VendaSubstituicaoRequisitada WHERE Venda_Id = :Venda_Id";
const char* const kSqlExcluirRemarcacoes = "DELETE FROM VendaRemarcacao WHERE Venda_Id = :Venda_Id";

// Voucher exchange and processing-link undo.
const char* const kSqlPassagemCurta =
    "SELECT Id FROM MyOrb.MSGPA50 WHERE Codigo = :Codigo AND TRIM(Modelo) = :Modelo AND TRIM(Serie) = :Serie"
    " AND Bilhete = :Bilhete ORDER BY Id LIMIT 1 FOR UPDATE";
// Compares the columns as stored, without TRIM, so the caller has to pad each value to the stored
// width. kSqlPassagemCurta trims model and series instead and takes them short.
const char* const kSqlPassagemArmazenada =
    "SELECT Id FROM MyOrb.MSGPA50 WHERE Codigo = :Codigo AND Modelo = :Modelo AND Serie = :Serie AND Bilhete = :Bilhete"
    " ORDER BY Id LIMIT 1 FOR UPDATE";
const char* const kSqlVinculoEmissao =
    "SELECT Id, Passagem_Id_Principal FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Vinculada = :Id AND Tipo = 10"
    " ORDER BY Id LIMIT 1 FOR UPDATE";
// The processing link, only when no link of another type names the ticket as its linked ticket.
const char* const kSqlVinculoProcessando =
    "SELECT V.Id, V.Passagem_Id_Principal FROM MyOrb.PassagemVinculo V WHERE V.Passagem_Id_Vinculada = :Id AND V.Tipo = 8"
    " AND NOT EXISTS (SELECT 1 FROM MyOrb.PassagemVinculo O WHERE O.Passagem_Id_Vinculada = :Id AND O.Tipo <> 8)"
    " ORDER BY V.Id LIMIT 1 FOR UPDATE";
const char* const kSqlVendaItemBPe =
    "SELECT Venda_Id FROM VendaItemBPe WHERE MSGPA50_Id = :Id ORDER BY Id LIMIT 1 FOR UPDATE";
// Ordem ranks the tables: a VendaItem row wins over VendaItemECF, and that over VendaItemBPe; Id
// decides only within one table. A ticket with sale 40 in VendaItemBPe and sale 50 in VendaItem
// gives 50.
const char* const kSqlVendaDosItens =
    "SELECT Venda_Id FROM (SELECT 1 AS Ordem, Id, Venda_Id FROM VendaItem WHERE MSGPA50_Id = :Id"
    " UNION ALL SELECT 2, Id, Venda_Id FROM VendaItemECF WHERE MSGPA50_Id = :Id"
    " UNION ALL SELECT 3, Id, Venda_Id FROM VendaItemBPe WHERE MSGPA50_Id = :Id) T ORDER BY Ordem, Id LIMIT 1";
const char* const kSqlExcluirItemBPeDaPassagem = "DELETE FROM VendaItemBPe WHERE Venda_Id = :Venda_Id AND MSGPA50_Id = :Id";
const char* const kSqlExcluirItemDaPassagem = "DELETE FROM VendaItem WHERE Venda_Id = :Venda_Id AND MSGPA50_Id = :Id";
const char* const kSqlExcluirItemECFDaPassagem = "DELETE FROM VendaItemECF WHERE Venda_Id = :Venda_Id AND MSGPA50_Id = :Id";
// The final LIMIT applies to the whole union, so one row from whichever table is enough to show
// that the sale still has items.
const char* const kSqlItensRestantes =
    "SELECT 1 FROM VendaItem WHERE Venda_Id = :Venda_Id UNION ALL SELECT 1 FROM VendaItemECF WHERE Venda_Id = :Venda_Id"
    " UNION ALL SELECT 1 FROM VendaItemBPe WHERE Venda_Id = :Venda_Id LIMIT 1";
const char* const kSqlIdentidade = "SELECT Codigo, Modelo, Serie, Bilhete FROM MyOrb.MSGPA50 WHERE Id = :Id";

// The locking reads and the deletes must share this connection: row locks belong to the
// transaction of the connection that took them, and a delete sent over another one would wait for
// them.
db::Connection* Conexao() { return KorvaneServidor->ConexaoMysqlGravacao(); }

// A locking read whose rows are not looked at.
void Travar(db::Connection* c, const std::string& sql, const db::TParamValues& params)
{
    // The query closes on return, but the row locks last until the transaction ends. Called
    // outside a transaction, it would hold nothing for the steps that follow.
    db::Query q;
    q.SetConnection(c);
    q.SetSQL(sql);
    db::AssignParams(q.Params(), params);
    q.Open();
}

// Pads on the left to the stored width: "4567" with n = 10 becomes "0000004567".
std::string Zeros(const std::string& texto, int n) { return PadL(texto, n, U'0'); }

// Why the ticket's e-ticket may not be undone: empty when it was not issued.
std::string MotivoEmitido(db::Connection* c, std::int32_t passagem, bool travar)
{
    // With travar the read locks the issued row and belongs inside the undo's transaction. Without
    // it the answer is only a snapshot, good for an early reply but not for deciding a delete.
    db::Query q;
    q.SetConnection(c);
    q.SetSQL(travar ? kSqlEmitidoTravado : kSqlEmitido);
    db::AssignParams(q.Params(), {{"Id", passagem}});
    q.Open();
    if (q.IsEmpty()) return {};
    return q.FieldByName("Normal").AsInteger() != 0 ? kEmitido : kEmitidoContingencia;
}

// The check that guards the deletes, always with the locking read. The callers rely on GerarErro
// not returning: the statements after this call delete the ticket.
void RecusarEmitido(db::Connection* c, std::int32_t passagem)
{
    const std::string motivo = MotivoEmitido(c, passagem, true);
    if (!motivo.empty()) GerarErro(motivo);
}

// Deletes the ticket with its own rows; the rows matched by the ticket's delete.
std::int64_t ExcluirPassagem(db::Connection* c, std::int32_t id)
{
    // The order matters twice here: the discounts are found through the ticket row, and the wallet
    // credits through the cash-back rows. The ticket therefore goes last and the cash-back rows go
    // after their credits.
    const db::TParamValues chave{{"Id", id}};
    vendas::Executar(c, kSqlExcluirComplemento, chave);
    vendas::Executar(c, kSqlExcluirComponente, chave);
    vendas::Executar(c, kSqlExcluirPedagio, chave);
    {
        db::Query q;
        q.SetConnection(c);
        q.SetSQL(kSqlDescontosPassagem);
        db::AssignParams(q.Params(), chave);
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
            // The item goes first so that the next statement can see whether the discount is now
            // empty. If a discount has items 1 and 2, both of this ticket, it stays after item 1
            // and goes after item 2.
            vendas::Executar(c, kSqlExcluirDescontoItem, {{"Id", q.FieldByName("Id").AsInteger()}});
            vendas::Executar(c, kSqlExcluirDescontoSemItens, {{"Id", q.FieldByName("Desconto_Id").AsInteger()}});
        }
    }
    vendas::Executar(c, kSqlExcluirCreditoCashback, chave);
    vendas::Executar(c, kSqlExcluirCashback, chave);
    return vendas::Executar(c, kSqlExcluirPassagem, chave);
}

// A statement whose failure is raised as prefix + the database's message.
void ExecutarOuFalhar(const char* prefixo, const std::function<void()>& passo)
{
    // The prefix names the step that failed, which the database's own message would not tell. The
    // error is raised again, so the steps after it do not run and the transaction is not
    // confirmed.
    try {
        passo();
    } catch (const std::exception& e) {
        GerarErro(prefixo + std::string(e.what()));
    }
}

// Removes one history line for the ticket, found by its number. The identity is read from the
// ticket row, so this has to be called before the ticket is deleted; with the row gone it returns
// quietly and the line stays.
void ExcluirHistoricoRecente(db::Connection* c, std::int32_t passagem)
{
    db::Query q;
    q.SetConnection(c);
    q.SetSQL(kSqlIdentidade);
    db::AssignParams(q.Params(), {{"Id", passagem}});
    q.Open();
    if (q.IsEmpty()) return;
    std::string numero = rtl::Trim(q.FieldByName("Bilhete").AsString());
    // Strips leading zeros to match the TRIM in the delete: "0000004567" becomes "4567". A number
    // made of zeros only gives npos from the search, which min cuts to the length, leaving an
    // empty text just as the database's TRIM does.
    numero.erase(0, std::min(numero.find_first_not_of('0'), numero.size()));
    vendas::Executar(c, kSqlExcluirHistorico,
                     {{"Codigo", q.FieldByName("Codigo").AsString()},
                      {"Modelo", rtl::Trim(q.FieldByName("Modelo").AsString())},
                      {"Serie", rtl::Trim(q.FieldByName("Serie").AsString())},
                      {"Bilhete", numero}});
}

// Shared body of the three public substitution undos. TPedido needs Venda_Id, the principal (old)
// and linked (new) ticket ids and a writable PassagemVinculo_Id. The database work goes from locks
// to checks to deletes, so a refusal comes before the first change.
template <class TPedido>
bool DesfazerSubstituicao(const std::shared_ptr<TPedido>& pedido, bool excluiReembolso)
{
    try {
        // Raised inside the try, so even this message gets the common prefix. The dereference on
        // the next line depends on GerarErro not returning.
        if (!pedido) GerarErro("Substituição de passagem não informada!");
        TPedido& p = *pedido;
        db::Connection* c = Conexao();
        const std::int32_t venda = p.Venda_Id;
        const std::int32_t velha = p.PassagemVinculo_Principal;
        const std::int32_t nova = p.PassagemVinculo_Vinculada;
        db::NivelTransacao nivel(c, true);
        // Both tickets are locked in Id order, whichever is the old one. Two undos that touch the
        // same pair then take the locks in the same sequence instead of each holding the ticket
        // the other waits for.
        Travar(c, "SELECT Id FROM MyOrb.MSGPA50 WHERE Id IN (:Velha, :Nova) ORDER BY Id FOR UPDATE",
                         {{"Velha", velha}, {"Nova", nova}});
        // The link is the substitution's mark: without it there is nothing left of it to undo.
        const std::int32_t vinculo =
            vendas::Consultar<std::int32_t>(c, kSqlVinculoPar, {{"Principal", velha}, {"Vinculada", nova}}, "Id");
        if (vinculo == 0) GerarErro(kSemVinculoSubstituicao);
        // Written to the caller's own object, so the id remains there even if a later step fails
        // and nothing is confirmed.
        p.PassagemVinculo_Id = vinculo;
        RecusarEmitido(c, nova);
        // Asked once, before anything is deleted, because the answer steers two later steps: with
        // a journal, neither the refund nor the history lines are picked by guess.
        const bool diario = vendas::ExisteDiario(c, venda, nova);

        if (!diario) {
            db::Query item;
            item.SetConnection(c);
            item.SetSQL(kSqlItemDevolucao);
            db::AssignParams(item.Params(), {{"Id", velha}});
            item.Open();
            // An old ticket without a refund item is normal and simply skips this block. The
            // refund id is copied out before its item is deleted.
            if (!item.IsEmpty()) {
                const std::int32_t devolucao = item.FieldByName("DevolucaoPassagem_Id").AsInteger();
                vendas::Executar(c, kSqlExcluirItemDevolucao, {{"Id", item.FieldByName("Id").AsInteger()}});
                vendas::Executar(c, kSqlExcluirDevolucao, {{"Id", devolucao}});
                // The refund payments are deleted for the V2 and V3 requests only; the first
                // version passes false and leaves them in place.
                if (excluiReembolso) vendas::Executar(c, kSqlExcluirReembolso, {{"Id", devolucao}});
            }
        }
        vendas::Executar(c, kSqlExcluirVendaSubstituicaoVinculo, {{"Venda_Id", venda}, {"PassagemVinculo_Id", vinculo}});
        vendas::Executar(c, kSqlExcluirRemarcacaoPassagem, {{"Venda_Id", venda}, {"Passagem_Id", nova}});
        if (!diario) {
            // Both calls have to come before ExcluirPassagem: the new ticket's number is read from
            // the row which that call deletes.
            ExcluirHistoricoRecente(c, velha);
            ExcluirHistoricoRecente(c, nova);
        }
        ExcluirPassagem(c, nova);
        // Venda comes last in the list, after the rows that carry its id.
        for (const char* sql : {kSqlExcluirItensBPe, kSqlExcluirItens, kSqlExcluirItensECF, kSqlExcluirPlanos,
                                kSqlExcluirPagamentos, kSqlExcluirVenda})
            vendas::Executar(c, sql, {{"Venda_Id", venda}});
        vendas::Executar(c, kSqlSituacaoNormal, {{"Id", velha}});
        // Only the substitution's own link; the old ticket's child-seat and insurance links stay.
        vendas::Executar(c, kSqlExcluirVinculo, {{"Id", vinculo}});
        // The journal is found by sale and new ticket id, so it can still be replayed although
        // both rows are gone by now. It runs before Confirmar, so the replay and the deletes take
        // effect together.
        vendas::DesfazerDiario(c, venda, nova);
        nivel.Confirmar();
        return true;
    } catch (const std::exception& e) {
        // Every failure leaves here as one exception type with one prefix. The transaction object
        // has already gone out of scope by then, without having been confirmed.
        throw rtl::Exception(kPrefixoSubstituicao + std::string(e.what()));
    }
}

// Steps of the sale undo inside its transaction; nova is the sale's ticket.
void DesfazerVenda(db::Connection* c, std::int32_t venda, std::int32_t nova)
{
    const db::TParamValues v{{"Venda_Id", venda}};
    // The ticket is locked before the issued check, so a second undo of the same sale waits here
    // and then works on what the first one left.
    Travar(c, kSqlTravarPassagem, {{"Id", nova}});
    RecusarEmitido(c, nova);
    // Must be read now: the links that lead to the old ticket are deleted further down, and its id
    // is needed at the end to set its situation back.
    const std::int32_t velha = vendas::Consultar<std::int32_t>(c, kSqlAntigaDaNova, {{"Id", nova}}, "Passagem_Id_Principal");
    for (const char* sql : {kSqlExcluirItens, kSqlExcluirItensECF, kSqlExcluirItensBPe, kSqlExcluirPlanos,
                            kSqlExcluirPagamentos, kSqlExcluirNFSe})
        vendas::Executar(c, sql, v);
    // Read before the VendaSubstituicao rows go, since they hold the link's id. The link is then
    // deleted by that id, and the statement by linked ticket takes whatever other links lead to
    // the new one.
    const std::int32_t vinculo = vendas::Consultar<std::int32_t>(c, kSqlVinculoDaVenda, v, "PassagemVinculo_Id");
    vendas::Executar(c, kSqlExcluirVendaSubstituicao, v);
    if (vinculo != 0) vendas::Executar(c, kSqlExcluirVinculo, {{"Id", vinculo}});
    vendas::Executar(c, kSqlExcluirVinculosDaNova, {{"Id", nova}});
    vendas::Executar(c, kSqlExcluirRequisitadas, v);
    vendas::Executar(c, kSqlExcluirRemarcacoes, v);
    vendas::Executar(c, kSqlExcluirVenda, v);
    // A sale without a ticket (nova = 0) still loses its own rows; only the ticket steps are
    // skipped. Likewise velha = 0 means no ticket was replaced and none is set back to 'N'.
    if (nova != 0) ExcluirPassagem(c, nova);
    if (velha != 0) vendas::Executar(c, kSqlSituacaoNormal, {{"Id", velha}});
    vendas::DesfazerDiario(c, venda, nova);
}

// Has to be called while the sale's rows are still there; both sale undos fetch the ticket id
// before they enter DesfazerVenda.
std::int32_t PassagemDaVenda(db::Connection* c, std::int32_t venda)
{
    return vendas::Consultar<std::int32_t>(c, kSqlPassagemDaVenda, {{"Venda_Id", venda}}, "Passagem_Id");
}

std::string Juntar(const std::string& a, const std::string& b, const std::string& c, const std::string& d)
{
    return a + "/" + b + "/" + c + "/" + d;
}

// The ticket by its identity (locked); 0 when there is none.
std::int32_t TravarPorIdentidade(db::Connection* c, const char* sql, const db::TParamValues& identidade)
{
    // Consultar gives 0 when no row matches, and the callers treat 0 as "not found". The lock
    // comes from the FOR UPDATE in the statement passed in, so a new statement used here needs it
    // too.
    return vendas::Consultar<std::int32_t>(c, sql, identidade, "Id");
}

// Undoes a new ticket whose link is still in processing. legado chooses how the ticket is looked
// up; the steps after that are the same. The old ticket's id is only logged and its situation is
// not changed here. Errors go to the caller without a common prefix.
bool DesfazerProcessando(TSMVendas& vendas, const std::string& a, const std::string& b, const std::string& s,
                         const std::string& n, bool legado)
{
    const std::string arquivo = PastaAplicacao() + "DesfazerVinculoProcessando.txt";
    vendas.Log("", arquivo);
    vendas.Log("Desfazendo vínculo de substituição/remarcação em processamento", arquivo);
    vendas.Log("", arquivo);
    db::Connection* c = Conexao();
    db::NivelTransacao nivel(c, true);
    const std::int32_t passagem =
        legado ? TravarPorIdentidade(c, kSqlPassagemArmazenada,
                                     {{"Codigo", Zeros(rtl::Trim(a), 5)},
                                      {"Modelo", PadL(rtl::Trim(b), 10, U' ')},
                                      {"Serie", PadL(rtl::Trim(s), 5, U' ')},
                                      {"Bilhete", Zeros(rtl::Trim(n), 10)}})
               : TravarPorIdentidade(c, kSqlPassagemCurta,
                                     {{"Codigo", a}, {"Modelo", rtl::Trim(b)}, {"Serie", rtl::Trim(s)}, {"Bilhete", Zeros(n, 10)}});
    if (passagem == 0) GerarErro("Passagem informada não encontrada: " + Juntar(a, b, s, n));
    db::Query vinculo;
    vinculo.SetConnection(c);
    vinculo.SetSQL(kSqlVinculoProcessando);
    db::AssignParams(vinculo.Params(), {{"Id", passagem}});
    vinculo.Open();
    // Also reached when a processing link exists but the ticket is linked by another type as well:
    // the substitution has then gone further than processing and is not undone here.
    if (vinculo.IsEmpty()) GerarErro("Não existe vinculo substituição/remarcação em processamento!");
    const std::int32_t vinculoId = vinculo.FieldByName("Id").AsInteger();
    vendas.Log(Juntar(a, b, s, n), arquivo);
    vendas.Log("Passagem id vinculada: " + std::to_string(passagem), arquivo);
    vendas.Log("Passagem id principal: " + vinculo.FieldByName("Passagem_Id_Principal").AsString(), arquivo);
    vendas.Log("Passagem vinculo id..: " + std::to_string(vinculoId), arquivo);
    RecusarEmitido(c, passagem);
    // The sale is found through the ticket's item rows, so it has to be read before the deletes
    // below remove them.
    const std::int32_t venda = vendas::Consultar<std::int32_t>(c, kSqlVendaDosItens, {{"Id", passagem}}, "Venda_Id");
    if (venda == 0) GerarErro("Venda não encontrada para a passagem informada ident: " + std::to_string(passagem));
    vendas.Log("Venda N° .:" + std::to_string(venda), arquivo);
    const db::TParamValues item{{"Venda_Id", venda}, {"Id", passagem}};
    ExecutarOuFalhar("Problemas ao excluir passagem vinculo: ", [&] { vendas::Executar(c, kSqlExcluirVinculo, {{"Id", vinculoId}}); });
    ExecutarOuFalhar("Problemas ao excluir venda item: ", [&] { vendas::Executar(c, kSqlExcluirItemDaPassagem, item); });
    ExecutarOuFalhar("Problemas ao excluir venda item ecf: ", [&] { vendas::Executar(c, kSqlExcluirItemECFDaPassagem, item); });
    ExecutarOuFalhar("Problemas ao excluir venda item bpe: ", [&] { vendas::Executar(c, kSqlExcluirItemBPeDaPassagem, item); });
    ExecutarOuFalhar("Problemas ao excluir passagem vinculada: ", [&] { ExcluirPassagem(c, passagem); });
    // Other tickets may share the sale, so the sale goes only when none of the three item tables
    // has a row left for it. In a sale of two tickets, undoing one keeps the sale.
    if (!vendas::Existe(c, kSqlItensRestantes, {{"Venda_Id", venda}}))
        ExecutarOuFalhar("Problemas ao excluir a venda: ", [&] { vendas::Executar(c, kSqlExcluirVenda, {{"Venda_Id", venda}}); });
    vendas.Log("Finalizando o processo", arquivo);
    vendas.Log("", arquivo);
    vendas.Log(rtl::DateToStr(rtl::Now()), arquivo);
    vendas.Log("", arquivo);
    nivel.Confirmar();
    return true;
}

} // namespace

// The ECF parameters are accepted for the callers' sake and ignored. This version leaves the
// refund payment rows in place, unlike V2 and V3.
bool TSMVendas::DesfazerSubstituicaoDePassagem(const std::shared_ptr<TVendaSubstituicao>& VendaSubstituicao,
                                               bool /*eECF*/, std::shared_ptr<TZuDadosECF>& /*ADadosECF*/)
{
    return DesfazerSubstituicao(VendaSubstituicao, false);
}

bool TSMVendas::DesfazerSubstituicaoDePassagem_V2(const std::shared_ptr<TVendaSubstituicaoV2>& VendaSubstituicao,
                                                  bool /*eECF*/, std::shared_ptr<TZuDadosECF>& /*ADadosECF*/)
{
    return DesfazerSubstituicao(VendaSubstituicao, true);
}

bool TSMVendas::DesfazerSubstituicaoDePassagem_V3(const std::shared_ptr<TVendaSubstituicaoV3>& VendaSubstituicao,
                                                  bool /*eECF*/, std::shared_ptr<TZuDadosECF>& /*ADadosECF*/)
{
    return DesfazerSubstituicao(VendaSubstituicao, true);
}

bool TSMVendas::DesfazerProcessoSubstituicaoEmissaoBPe(std::int32_t iVenda_Id)
{
    try {
        db::Connection* c = Conexao();
        db::NivelTransacao nivel(c, true);
        // The ticket id is worked out before DesfazerVenda starts, because the deletes there
        // remove the rows that tie the ticket to the sale. An issued ticket is reported here as an
        // exception, with prefix and log entry.
        DesfazerVenda(c, iVenda_Id, PassagemDaVenda(c, iVenda_Id));
        nivel.Confirmar();
        return true;
    } catch (const std::exception& e) {
        KorvaneServidor->InserirLog(kPrefixoVenda + std::string(e.what()));
        throw rtl::Exception(kPrefixoVenda + std::string(e.what()));
    }
}

bool TSMVendas::DesfazerProcessoSubstituicaoEmissaoBPe_v2(std::int32_t iVenda_Id, rpc::Out<std::string>& pMsg)
{
    pMsg = std::string();
    try {
        db::Connection* c = Conexao();
        const std::int32_t nova = PassagemDaVenda(c, iVenda_Id);
        // An early answer without lock or transaction: an issued ticket gives false and the plain
        // reason in pMsg instead of an exception. DesfazerVenda checks again under lock, so a
        // ticket issued between the two checks is still refused, but then as an exception.
        const std::string motivo = MotivoEmitido(c, nova, false);
        if (!motivo.empty()) {
            pMsg = motivo;
            return false;
        }
        db::NivelTransacao nivel(c, true);
        DesfazerVenda(c, iVenda_Id, nova);
        nivel.Confirmar();
        return true;
    } catch (const std::exception& e) {
        KorvaneServidor->InserirLog(kPrefixoVenda + std::string(e.what()));
        throw rtl::Exception(kPrefixoVenda + std::string(e.what()));
    }
}

// Deletes the new ticket of a voucher exchange, sets the voucher back to 'N' and returns the
// voucher's identity to the caller. Only a type 10 link is accepted. The steps written here remove
// the ticket's e-ticket item but not the sale.
bool TSMVendas::DesfazerBPeTemporario(const std::string& pEmpresa, const std::string& pModelo, const std::string& pSerie,
                                      const std::string& pBilhete, rpc::Out<std::string>& pEmpresaVoucher,
                                      rpc::Out<std::string>& pModeloVoucher, rpc::Out<std::string>& pSerieVoucher,
                                      rpc::Out<std::string>& pBilheteVoucher)
{
    // One log file per day: 5 March 2024 writes to "05-03-24.txt". The lines are not part of the
    // database transaction, so a failed undo can still be followed in the file up to the step that
    // stopped it.
    const std::string arquivo = PastaAplicacao() + "DesfazerBPe/" + rtl::FormatDateTime("dd-mm-yy", rtl::Now()) + ".txt";
    Log("", arquivo);
    Log("Desfazendo emissão de BP-e com problemas", arquivo);
    Log("", arquivo);
    db::Connection* c = Conexao();
    db::NivelTransacao nivel(c, true);
    const std::int32_t nova = TravarPorIdentidade(
        c, kSqlPassagemCurta, {{"Codigo", pEmpresa}, {"Modelo", pModelo}, {"Serie", pSerie}, {"Bilhete", Zeros(pBilhete, 10)}});
    if (nova == 0) GerarErro("Passagem informada não encontrada: " + Juntar(pEmpresa, pModelo, pSerie, pBilhete));
    db::Query vinculo;
    vinculo.SetConnection(c);
    vinculo.SetSQL(kSqlVinculoEmissao);
    db::AssignParams(vinculo.Params(), {{"Id", nova}});
    vinculo.Open();
    if (vinculo.IsEmpty()) GerarErro("Não existe vinculo de emissão de Voucher/BP-e");
    const std::int32_t vinculoId = vinculo.FieldByName("Id").AsInteger();
    // Copied out now because the link row is deleted below, and the voucher's id is needed
    // afterwards to reset its situation and read its identity.
    const std::int32_t voucher = vinculo.FieldByName("Passagem_Id_Principal").AsInteger();
    Log(Juntar(pEmpresa, pModelo, pSerie, pBilhete), arquivo);
    Log("Passagem id vinculada: " + std::to_string(nova), arquivo);
    Log("Passagem id principal: " + std::to_string(voucher), arquivo);
    Log("Passagem vinculo id..: " + std::to_string(vinculoId), arquivo);
    RecusarEmitido(c, nova);
    // Read from the e-ticket's sale item before that item is deleted. Unlike the processing undo,
    // VendaItem and VendaItemECF are not searched, so a ticket found only there ends in the error
    // below.
    const std::int32_t venda = vendas::Consultar<std::int32_t>(c, kSqlVendaItemBPe, {{"Id", nova}}, "Venda_Id");
    if (venda == 0) GerarErro("Venda não encontrada para a passagem informada ident: " + std::to_string(nova));
    Log("Venda N° .:" + std::to_string(venda), arquivo);
    ExecutarOuFalhar("Problemas ao excluir passagem vinculo: ", [&] { vendas::Executar(c, kSqlExcluirVinculo, {{"Id", vinculoId}}); });
    ExecutarOuFalhar("Problemas ao excluir venda item bpe: ",
                     [&] { vendas::Executar(c, kSqlExcluirItemBPeDaPassagem, {{"Venda_Id", venda}, {"Id", nova}}); });
    ExecutarOuFalhar("Problemas ao atualizar passagem principal: ", [&] { vendas::Executar(c, kSqlSituacaoNormal, {{"Id", voucher}}); });
    ExecutarOuFalhar("Problemas ao excluir passagem vinculada: ", [&] { ExcluirPassagem(c, nova); });
    vendas::DesfazerDiario(c, venda, nova);
    db::Query q;
    q.SetConnection(c);
    q.SetSQL(kSqlIdentidade);
    db::AssignParams(q.Params(), {{"Id", voucher}});
    q.Open();
    // Checked before Confirmar on purpose of order: if the voucher row is missing, the error
    // leaves the deletes above unconfirmed and the output values unset.
    if (q.IsEmpty()) GerarErro("Passagem principal não encontrada ident.: " + std::to_string(voucher));
    pEmpresaVoucher = q.FieldByName("Codigo").AsString();
    pModeloVoucher = q.FieldByName("Modelo").AsString();
    pSerieVoucher = q.FieldByName("Serie").AsString();
    pBilheteVoucher = q.FieldByName("Bilhete").AsString();
    Log("Retornando dados da passagem anterior", arquivo);
    Log(Juntar(*pEmpresaVoucher, *pModeloVoucher, *pSerieVoucher, *pBilheteVoucher), arquivo);
    Log("", arquivo);
    Log(rtl::DateToStr(rtl::Now()), arquivo);
    Log("", arquivo);
    nivel.Confirmar();
    return true;
}

// Takes the short form of the identity: model and series are trimmed and the number is filled with
// zeros, but the company code must already have its stored form, since it is compared as given.
bool TSMVendas::DesfazerVinculoProcessando(const std::string& Empresa, const std::string& Modelo, const std::string& Serie,
                                           const std::string& Bilhete)
{
    return DesfazerProcessando(*this, Empresa, Modelo, Serie, Bilhete, false);
}

// Takes each part of the identity with or without padding, since it is trimmed and padded to the
// stored width before the lookup.
bool TSMVendas::DesfazerVinculoProcessando_v2(const std::string& Codigo, const std::string& Modelo, const std::string& Serie,
                                              const std::string& Bilhete)
{
    return DesfazerProcessando(*this, Codigo, Modelo, Serie, Bilhete, true);
}
