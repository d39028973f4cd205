// TSMVendas: taking things out of a sale while it is open: one ticket with everything written for it
// (ExcluirItem), the whole sale (ExcluirVenda, ExcluirVenda_v2), a discount line, an instalment
// exception's use and a printer assignment. A sale already confirmed is never touched: each deletion
// locks the sale's row first and refuses it under the lock, so a confirmation running at the same time
// either finishes before (and the deletion is refused) or finds the sale gone.
#include "common/ZuDialogs.h"
#include "common/ZuUtils.h"
#include "host/uHistoricoPassagem.h"
#include "host/uSMContainer.h"
#include "host/uSituacaoBPe.h"
#include "host/uUtil.h"
#include "host/uVendaItemBPe.h"
#include "modules/vendas/uSMVendas.h"
#include "modules/vendas/uSMVendasFormas.h"
#include "platform/db/NivelTransacao.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <string>

namespace {

// The one refusal text for a confirmed sale. ExcluirItem and ExcluirVenda raise it as an error,
// while ExcluirVenda_v2 hands it back through pMsg and answers false.
const char* const kVendaConfirmada = "Não é possível excluir uma venda já confirmada!";

// ---- ExcluirItem ----------------------------------------------------------------------------------

const char* const kSqlPassagem =
    "SELECT Id, CodAgExt FROM MyOrb.MSGPA50"
    " WHERE Codigo = :Codigo AND Modelo = :Modelo AND Serie = :Serie AND Bilhete = :Bilhete ORDER BY Id LIMIT 1";
// Takes the key of the ticket's BPe item with the lowest Id. It is read without a lock because it
// only serves the question put to the BPe service before the transaction opens.
const char* const kSqlChaveAcesso =
    "SELECT ChaveAcesso FROM VendaItemBPe WHERE MSGPA50_Id = :Id ORDER BY Id LIMIT 1";

// The ticket's item in an open sale, read plainly: its sale is locked next (as the sale's confirmation
// takes the sale first), and the item after it.
const char* const kSqlItemAberto[] = {
    "SELECT I.Id, I.Venda_Id FROM VendaItemBPe I JOIN Venda V ON V.Id = I.Venda_Id"
    " WHERE I.MSGPA50_Id = :Id AND V.Confirmada = 0 ORDER BY I.Id LIMIT 1",
    "SELECT I.Id, I.Venda_Id FROM VendaItemECF I JOIN Venda V ON V.Id = I.Venda_Id"
    " WHERE I.MSGPA50_Id = :Id AND V.Confirmada = 0 ORDER BY I.Id LIMIT 1",
    "SELECT I.Id, I.Venda_Id FROM VendaItem I JOIN Venda V ON V.Id = I.Venda_Id"
    " WHERE I.MSGPA50_Id = :Id AND V.Confirmada = 0 ORDER BY I.Id LIMIT 1",
};
// Whether the ticket is an item of a confirmed sale (Confirmada is never NULL).
const char* const kSqlItemConfirmado =
    "SELECT 1 FROM Venda V WHERE V.Confirmada <> 0 AND V.Id IN ("
    " SELECT Venda_Id FROM VendaItemBPe WHERE MSGPA50_Id = :Id UNION"
    " SELECT Venda_Id FROM VendaItemECF WHERE MSGPA50_Id = :Id UNION"
    " SELECT Venda_Id FROM VendaItem WHERE MSGPA50_Id = :Id UNION"
    " SELECT Venda_Id FROM VendaItemTerceiro WHERE MSGPA50_Id = :Id) LIMIT 1 FOR UPDATE";

// The sale item tables, by the kind of the ticket.
enum class Tabela { Terceiro, ECF, BPe, Impresso };
// Runs parallel to kSqlItemAberto: position 0 there reads VendaItemBPe, 1 reads VendaItemECF and 2
// reads VendaItem. Reordering one array means reordering the other, and also the tests on achado
// in ExcluirItem.
const Tabela kTabelaDaBusca[] = {Tabela::BPe, Tabela::ECF, Tabela::Impresso};
// The names are fixed literals, so joining them into SQL text brings in no outside input.
// Tabela::Impresso leaves the switch and gets "VendaItem" from the final return.
const char* NomeTabela(Tabela t)
{
    switch (t) {
    case Tabela::Terceiro: return "VendaItemTerceiro";
    case Tabela::ECF: return "VendaItemECF";
    case Tabela::BPe: return "VendaItemBPe";
    case Tabela::Impresso: break;
    }
    return "VendaItem";
}

// The row lock lasts until the transaction ends, so this has to run inside one. Confirmada then
// stays as read for the rest of the deletion.
const char* const kSqlTravarVenda = "SELECT Confirmada FROM Venda WHERE Id = :Venda_Id FOR UPDATE";

const char* const kSqlAlpEmitida = "SELECT 1 FROM ALPPassagemEmitida WHERE MSGPA50_Id = :Id LIMIT 1";
// Locked, unlike the query on ALPPassagemEmitida, because a reservation found here may be updated
// by kSqlReservaDeVolta in the same transaction.
const char* const kSqlAlpReserva = "SELECT 1 FROM AlpPassagemReserva WHERE MSGPA50_Id = :Id LIMIT 1 FOR UPDATE";
const char* const kSqlVinculoAtendimento =
    "SELECT Id, Passagem_Id_Principal FROM MyOrb.PassagemVinculo"
    " WHERE Tipo = 7 AND Passagem_Id_Vinculada = :Id ORDER BY Id DESC LIMIT 1 FOR UPDATE";
const char* const kSqlExcluirVinculoId = "DELETE FROM MyOrb.PassagemVinculo WHERE Id = :Id";
// :Id is the ticket being removed and :Principal the one that receives its reservation.
const char* const kSqlReservaDeVolta = "UPDATE AlpPassagemReserva SET MSGPA50_Id = :Principal WHERE MSGPA50_Id = :Id";
const char* const kSqlSituacaoNormal = "UPDATE MyOrb.MSGPA50 SET SitBilh = 'N' WHERE Id = :Id";

// Discount lines are matched by the four parts of the ticket's identity, not by its Id. The
// Desconto_Id has to be read before the lines are deleted, since they are where the ticket's
// discount is found.
const char* const kSqlDescontoDoBilhete =
    "SELECT Desconto_Id FROM MyOrb.DescontoItem"
    " WHERE Empresa = :Empresa AND Modelo = :Modelo AND Serie = :Serie AND Bilhete = :Bilhete"
    " ORDER BY Id LIMIT 1 FOR UPDATE";
const char* const kSqlExcluirDescontoItens =
    "DELETE FROM MyOrb.DescontoItem WHERE Empresa = :Empresa AND Modelo = :Modelo AND Serie = :Serie"
    " AND Bilhete = :Bilhete";
const char* const kSqlExcluirDesconto = "DELETE FROM MyOrb.Desconto WHERE Id = :Id";

const char* const kSqlExcluirCupom = "DELETE FROM CupomDescontoItem WHERE MSGPA50_Id = :Id";
// The ticket may stand on either side of the pair, so removing one of the two tickets dissolves
// the pair.
const char* const kSqlExcluirVendaCasada =
    "DELETE FROM PassagemVendaCasada WHERE Passagem_Id_Ida = :Id OR Passagem_Id_Volta = :Id";
// Narrowed by Tipo, so this statement leaves the ticket's other components alone.
const char* const kSqlExcluirDescontoAVista =
    "DELETE FROM MSGPA50Componente WHERE MSGPA50_Id = :Id AND Tipo = 'Desconto à vista'";
// This table is matched by the padded identity, as is MSATA63 below, and not by the ticket's Id.
const char* const kSqlExcluirPassagemTemp =
    "DELETE FROM PassagemTemp WHERE A50Codigo = :Codigo AND A50cModelo = :Modelo AND A50cSerie = :Serie"
    " AND A50cBilhete = :Bilhete";
const char* const kSqlExcluirExcesso = "DELETE FROM ExcessoBagagem WHERE Passagem_Id_Excesso = :Id";
const char* const kSqlExcluirMemoria = "DELETE FROM MyOrb.MSGPA50MemoriaCalculo WHERE MSGPA50_Id = :Id";
const char* const kSqlExcluirCortesia = "DELETE FROM CortesiaAutorizacaoPassagem WHERE MSGPA50_Id = :Id";
const char* const kSqlExcluirHistorico =
    "DELETE FROM MyOrb.MSATA63 WHERE CCODIGO = :Codigo AND CMOD = :Modelo AND CSERIE = :Serie AND CBILHET = :Bilhete";

// The principal of the ticket's newest link of the kinds given (locked: it decides what goes).
const char* const kSqlPrincipalImpresso =
    "SELECT Passagem_Id_Principal FROM MyOrb.PassagemVinculo"
    " WHERE Tipo IN (3, 10) AND Passagem_Id_Vinculada = :Id ORDER BY Id DESC LIMIT 1 FOR UPDATE";
// Kinds 8 and 11 count here as well. ExcluirItem uses this query for tickets that are neither
// fiscal nor printed-form.
const char* const kSqlPrincipalOutros =
    "SELECT Passagem_Id_Principal FROM MyOrb.PassagemVinculo"
    " WHERE Tipo IN (3, 10, 8, 11) AND Passagem_Id_Vinculada = :Id ORDER BY Id DESC LIMIT 1 FOR UPDATE";
// The principal is this sale's computerised voucher: it was issued for the ticket (link 10) and is an
// item of the same sale.
const char* const kSqlVoucherDaVenda =
    "SELECT 1 FROM MyOrb.PassagemVinculo PV JOIN VendaItemBPe I ON I.MSGPA50_Id = PV.Passagem_Id_Principal"
    " WHERE PV.Tipo = 10 AND PV.Passagem_Id_Principal = :Principal AND PV.Passagem_Id_Vinculada = :Id"
    "   AND I.Venda_Id = :Venda_Id LIMIT 1";
// Removes every link of the principal, including links to tickets other than the one being
// excluded.
const char* const kSqlExcluirVinculosDoPrincipal = "DELETE FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal = :Principal";
// The Venda_Id condition keeps this to the voucher's item in the sale whose row is locked.
const char* const kSqlExcluirItemVoucher = "DELETE FROM VendaItemBPe WHERE MSGPA50_Id = :Principal AND Venda_Id = :Venda_Id";
const char* const kSqlExcluirComplementoVoucher = "DELETE FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id = :Principal";
const char* const kSqlExcluirPassagemPrincipal = "DELETE FROM MyOrb.MSGPA50 WHERE Id = :Principal";

// The record's own satellite rows, which go with it.
const char* const kSqlExcluirSatelites[] = {
    "DELETE FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id = :Id",
    "DELETE FROM MyOrb.MSGPA50PedagioIntegrado WHERE MSGPA50_Id = :Id",
    "DELETE FROM MyOrb.DescontoLiquido WHERE MSGPA50_Id = :Id",
    "DELETE FROM ClasseTarifariaPassagem WHERE Passagem_Id = :Id",
    "DELETE FROM PassagemLinhaPrefixo WHERE Passagem_Id = :Id",
    "DELETE FROM PessoaPassePassagem WHERE MSGPA50_Id = :Id",
};
const char* const kSqlExcluirPassagem = "DELETE FROM MyOrb.MSGPA50 WHERE Id = :Id";

// The kinds of the ticket as its arguments tell them.
struct Tipos {
    // The flags can overlap: a Modelo starting with "BPE" with TipoBilh "19" sets both Eletronico
    // and Turismo. TabelaDoItem settles such cases by its order of tests.
    bool Eletronico = false, Voucher = false, Fiscal = false, Turismo = false, Impresso = false;
};

// Upper-cases Modelo before comparing, so "bpe" and "BPE" give the same kind. With Modelo "01" and
// TipoBilh "1" none of the named kinds applies, and the ticket counts as Impresso.
Tipos TiposDoBilhete(const std::string& Modelo, const std::string& TipoBilh)
{
    const std::string inicio = rtl::UpperCase(rtl::LeftStr(Modelo, 3));
    Tipos t;
    t.Eletronico = inicio == "BPE";
    t.Voucher = rtl::UpperCase(rtl::Trim(Modelo)) == "VOUCHER";
    t.Fiscal = inicio == "ECF";
    t.Turismo = rtl::Trim(TipoBilh) == "19";
    // Impresso is what remains when no other kind applies, so it has to be worked out after the
    // other four flags.
    t.Impresso = !t.Eletronico && !t.Voucher && !t.Fiscal && !t.Turismo;
    return t;
}

// The item table step 18 deletes from, by the first kind that applies.
Tabela TabelaDoItem(const Tipos& t)
{
    // Tested first because TipoBilh outranks Modelo: a "BPE" ticket with TipoBilh "19" has its
    // item in VendaItemTerceiro, not in VendaItemBPe.
    if (t.Turismo) return Tabela::Terceiro;
    if (t.Fiscal) return Tabela::ECF;
    if (t.Eletronico || t.Voucher) return Tabela::BPe;
    return Tabela::Impresso;
}

// The methods call it as ::Log so that the lookup starts at global scope and passes over any class
// member of that name.
void Log(const std::string& texto) { KorvaneServidor->InserirLog(texto); }

// Locks the sale's row; whether it is confirmed (a sale that no longer exists has nothing to keep).
bool TravarVendaConfirmada(db::Connection* c, std::int32_t Venda_Id)
{
    return vendas::Consultar<std::int32_t>(c, kSqlTravarVenda, {{"Venda_Id", Venda_Id}}, "Confirmada") != 0;
}

// The raising form of the check, for callers that report refusals as errors. ExcluirVenda_v2 uses
// TravarVendaConfirmada directly because it answers with a text instead.
void TravarVendaAberta(db::Connection* c, std::int32_t Venda_Id)
{
    if (TravarVendaConfirmada(c, Venda_Id)) GerarErro(kVendaConfirmada);
}

// The item of the ticket in the table: its id and its sale, read plainly or locked.
std::string SqlItem(Tabela t, bool travar)
{
    // Both ids must match, so an item id belonging to another ticket finds nothing. For
    // Tabela::ECF with travar the text is "SELECT Id, Venda_Id FROM VendaItemECF WHERE Id =
    // :VendaItem_Id AND MSGPA50_Id = :Id FOR UPDATE".
    return std::string("SELECT Id, Venda_Id FROM ") + NomeTabela(t) + " WHERE Id = :VendaItem_Id AND MSGPA50_Id = :Id" +
           (travar ? " FOR UPDATE" : "");
}

// The sale item of a ticket: its id and its sale, 0 and 0 when none.
struct Item {
    // An Id of 0 is the test for "not found" throughout ExcluirItem.
    std::int32_t Id = 0;
    std::int32_t Venda_Id = 0;
};

// The statement must return columns named Id and Venda_Id. Only the first row is read, so a
// statement that can match several needs its own ORDER BY.
Item LerItem(db::Connection* c, const std::string& sql, const db::TParamValues& params)
{
    db::Query q;
    q.SetConnection(c);
    q.SetSQL(sql);
    db::AssignParams(q.Params(), params);
    q.Open();
    if (q.IsEmpty()) return {};
    return {q.FieldByName("Id").AsInteger(), q.FieldByName("Venda_Id").AsInteger()};
}

} // namespace

// Finds the ticket, asks the BPe service about it, then in one transaction locks the sale and the
// item, clears what depends on the ticket, deletes the item and finally the ticket's record.
// VendaItem_Id 0 means the item has to be searched for. Confirmar is the last step, so a refusal
// on the way never reaches it. Refusals before the try block go out as they are, without the
// "ExcluirItem - " prefix.
void TSMVendas::ExcluirItem(const std::string& Empresa, const std::string& Modelo, const std::string& Serie,
                            const std::string& TipoBilh, const std::string& Numero, std::int32_t VendaItem_Id)
{
    ::Log("Em uso - Sistema excluir item");
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    const std::string numero = rtl::Trim(Numero);
    // The ticket tables are searched with fixed-width values: Empresa "12" becomes "00012",
    // Bilhete "1234" becomes "0000001234", and Modelo and Serie are filled with spaces instead of
    // zeros. Changing a width or a fill character makes the lookups miss their rows.
    const db::TParamValues identidade = {{"Codigo", PadL(rtl::Trim(Empresa), 5, U'0')},
                                         {"Modelo", PadL(rtl::Trim(Modelo), 10, U' ')},
                                         {"Serie", PadL(rtl::Trim(Serie), 5, U' ')},
                                         {"Bilhete", PadL(numero, 10, U'0')}};

    std::int32_t passagem_Id = 0;
    std::string codAgExt;
    {
        // The inner block ends this query before the service is asked and before the transaction
        // opens.
        db::Query q;
        q.SetConnection(c);
        q.SetSQL(kSqlPassagem);
        db::AssignParams(q.Params(), identidade);
        q.Open();
        if (q.IsEmpty()) GerarErro("Passagem não encontrada para excluir o item!");
        passagem_Id = q.FieldByName("Id").AsInteger();
        codAgExt = q.FieldByName("CodAgExt").AsString(); // NULL reads as "", which is not "9999"
    }
    // A CodAgExt of "9999" means the ticket's record and its satellite rows stay. It also switches
    // off the BPe checks and the refusal for an issued ALP ticket, while the sale item, discounts
    // and links are still removed.
    const bool mantemRegistro = rtl::Trim(codAgExt) == "9999";

    // The BPe service is asked before any transaction: none is held while it answers. Only an answer
    // that the document is not in force lets the removal go on.
    // No BPe sale item, or a NULL key (nothing sent yet): nothing to ask.
    const std::string chave = vendas::Consultar<std::string>(c, kSqlChaveAcesso, {{"Id", passagem_Id}}, "ChaveAcesso");
    if (!rtl::Trim(chave).empty() && !mantemRegistro) {
        std::string motivo;
        // GerarErro raises, which is why the two refusing cases need no break. No answer counts as
        // a refusal, with the reason from the service added to the text.
        switch (host::ConsultarSituacaoBPe(chave, motivo)) {
        case host::TSituacaoBPe::Valido:
            GerarErro("A Passagem a ser excluída já existe uma emissão de BP-e\r\nChave de acesso: " + chave);
        case host::TSituacaoBPe::SemResposta:
            GerarErro("Não foi possível consultar a situação do BP-e da passagem a ser excluída: " + motivo +
                      "\r\nChave de acesso: " + chave);
        case host::TSituacaoBPe::NaoValido: break;
        }
    }
    // Judged from the identity alone, so it also refuses tickets for which no key was found. With
    // Modelo "BPE", Serie "001" is refused while Serie "1" goes on.
    if (rtl::LeftStr(Modelo, 3) == "BPE" && rtl::Trim(Serie).size() == 3 && !mantemRegistro)
        GerarErro("A Passagem informada é um BP-e e não pode ser excluida!");

    // Not const: when the item is searched for, the table it is found in corrects the kinds told
    // by the arguments.
    Tipos tipos = TiposDoBilhete(Modelo, TipoBilh);
    const db::TParamValues id = {{"Id", passagem_Id}};

    try {
        rtl::ExceptionTraceScope rastro;
        db::NivelTransacao transacao(c);

        // The item and its sale: the sale's row locked first and refused when confirmed, then the item,
        // which must still be this ticket's in that sale.
        std::int32_t itemId = VendaItem_Id;
        std::int32_t venda_Id = 0;
        // Stands as it is when the caller names the item. A successful search replaces it with the
        // table that held the item.
        Tabela tabelaDoItem = TabelaDoItem(tipos);
        Item item;
        if (itemId == 0) {
            // Tries the three tables in turn and stops at the first open item. The bound is tested
            // before the array is indexed, so with no match achado ends at 3 and the fourth
            // element is never read.
            int achado = 0;
            while (achado < 3 && (item = LerItem(c, kSqlItemAberto[achado], id)).Id == 0) ++achado;
            // The search result overrides Modelo here. An item found at position 1 gives
            // Eletronico false and Fiscal true; position 2, or no item at all, makes both false.
            // These flags later steer the handling of links and the deletion of the item.
            tipos.Eletronico = achado == 0;
            if (achado > 0) tipos.Fiscal = achado == 1;
            // A ticket that is in no sale at all is still removed: itemId and venda_Id stay 0, no
            // sale is locked, and the later item deletion matches no row. Only a ticket held by a
            // confirmed sale is refused.
            if (item.Id == 0) {
                if (vendas::Existe(c, kSqlItemConfirmado, id)) GerarErro(kVendaConfirmada);
            } else {
                tabelaDoItem = kTabelaDaBusca[achado];
            }
        } else {
            // The table comes from the arguments alone here, so Modelo and TipoBilh must agree
            // with the table that holds the given id.
            item = LerItem(c, SqlItem(tabelaDoItem, false), {{"VendaItem_Id", itemId}, {"Id", passagem_Id}});
            if (item.Id == 0) GerarErro("O item de venda " + rtl::IntToStr(itemId) + " não é desta passagem.");
        }
        if (item.Id != 0) {
            TravarVendaAberta(c, item.Venda_Id);
            // The first read took no lock, so the item may have gone or moved before the sale was
            // locked. An item read in sale 3 and now found in sale 4 is refused, because only the
            // row of sale 3 is held.
            const Item travado = LerItem(c, SqlItem(tabelaDoItem, true), {{"VendaItem_Id", item.Id}, {"Id", passagem_Id}});
            if (travado.Id == 0 || travado.Venda_Id != item.Venda_Id)
                GerarErro("O item de venda " + rtl::IntToStr(item.Id) + " não é desta passagem.");
            // From here on only the values read under the lock are used.
            itemId = travado.Id;
            venda_Id = travado.Venda_Id;
        }

        // Pre-paid voucher tickets.
        if (vendas::Existe(c, kSqlAlpEmitida, id) && !mantemRegistro)
            GerarErro("Não é possível excluir uma passagem com ALP/WEB/TELEVENDA emitida!");
        // A reservation held by this ticket goes back to the principal of its newest link of kind
        // 7, whose SitBilh becomes 'N' again. Without such a link the reservation is left as it
        // is.
        if (vendas::Existe(c, kSqlAlpReserva, id)) {
            // Item serves here as a plain pair of ids: its Venda_Id holds the principal ticket's
            // id, not a sale's. The three statements below depend on that reading.
            const Item vinculo = [&] {
                db::Query q;
                q.SetConnection(c);
                q.SetSQL(kSqlVinculoAtendimento);
                db::AssignParams(q.Params(), id);
                q.Open();
                if (q.IsEmpty()) return Item{};
                return Item{q.FieldByName("Id").AsInteger(), q.FieldByName("Passagem_Id_Principal").AsInteger()};
            }();
            if (vinculo.Id != 0) {
                vendas::Executar(c, kSqlExcluirVinculoId, {{"Id", vinculo.Id}});
                vendas::Executar(c, kSqlReservaDeVolta, {{"Principal", vinculo.Venda_Id}, {"Id", passagem_Id}});
                vendas::Executar(c, kSqlSituacaoNormal, {{"Id", vinculo.Venda_Id}});
            }
        }

        // Discount lines of the identity as the point of sale gave it.
        const db::TParamValues identidadeDesconto = {
            {"Empresa", Empresa}, {"Modelo", Modelo}, {"Serie", Serie}, {"Bilhete", PadL(numero, 10, U'0')}};
        // 0 means the ticket has no discount line, and then both deletions are skipped.
        const std::int32_t desconto_Id =
            vendas::Consultar<std::int32_t>(c, kSqlDescontoDoBilhete, identidadeDesconto, "Desconto_Id");
        if (desconto_Id != 0) {
            ::Log("Excluindo desconto_id = " + rtl::IntToStr(desconto_Id));
            // The lines go before the Desconto row they refer to.
            vendas::Executar(c, kSqlExcluirDescontoItens, identidadeDesconto);
            vendas::Executar(c, kSqlExcluirDesconto, {{"Id", desconto_Id}});
        }

        // The deletions from here to the links also run for a ticket whose record is kept. Where
        // the ticket has no such rows they simply match nothing.
        vendas::Executar(c, kSqlExcluirCupom, id);
        vendas::Executar(c, kSqlExcluirVendaCasada, id);
        ::Log("Excluindo passagem venda casada " + Numero);
        vendas::Executar(c, kSqlExcluirDescontoAVista, id);
        ::Log("Excluindo da MSGPA50Componente (Desconto à vista) " + Numero);
        vendas::Executar(c, kSqlExcluirPassagemTemp, identidade);
        ::Log("Exclui passagem temporária Bilhete " + Numero);
        vendas::Executar(c, kSqlExcluirExcesso, id);
        vendas::Executar(c, kSqlExcluirMemoria, id);
        ::Log("Exclui memória de cálculo precificação Passagem Id : " + rtl::IntToStr(passagem_Id));
        vendas::Executar(c, kSqlExcluirCortesia, id);
        ::Log("Exclui passagem Cortesia Autorização bilhete " + Numero);

        // Links. A printed-form or fiscal ticket takes its computerised voucher with it; any other
        // principal (the old ticket of a substitution, the voucher a BPe was issued for) is in force again.
        if (tipos.Fiscal || tipos.Impresso) {
            // Done only on this branch: tickets of other kinds keep their MSATA63 rows.
            vendas::Executar(c, kSqlExcluirHistorico, identidade);
            const std::int32_t principal =
                vendas::Consultar<std::int32_t>(c, kSqlPrincipalImpresso, id, "Passagem_Id_Principal");
            if (principal != 0) {
                const db::TParamValues doPrincipal = {{"Principal", principal}};
                const db::TParamValues daVenda = {{"Principal", principal}, {"Venda_Id", venda_Id}};
                // Has to be asked before the links are deleted, because the query finds the
                // voucher through its link of kind 10. With no sale known (venda_Id 0) the
                // principal is never taken for the sale's voucher, so it is put back in force
                // instead of deleted.
                const bool voucherDaVenda =
                    venda_Id != 0 && vendas::Existe(c, kSqlVoucherDaVenda,
                                                    {{"Principal", principal}, {"Id", passagem_Id}, {"Venda_Id", venda_Id}});
                vendas::Executar(c, kSqlExcluirVinculosDoPrincipal, doPrincipal);
                if (voucherDaVenda) {
                    // The voucher's sale item and complement go first and its own MSGPA50 row
                    // last, so neither is left pointing at a deleted ticket.
                    vendas::Executar(c, kSqlExcluirItemVoucher, daVenda);
                    vendas::Executar(c, kSqlExcluirComplementoVoucher, doPrincipal);
                    vendas::Executar(c, kSqlExcluirPassagemPrincipal, doPrincipal);
                    ::Log("Excluindo passagem vinculo " + rtl::IntToStr(principal));
                } else {
                    // The principal does not belong to this sale as its voucher, so its record
                    // stays and only its situation changes.
                    vendas::Executar(c, kSqlSituacaoNormal, {{"Id", principal}});
                    ::Log("Alterando passagem vinculo " + rtl::IntToStr(principal));
                }
            }
        } else {
            const std::int32_t principal =
                vendas::Consultar<std::int32_t>(c, kSqlPrincipalOutros, id, "Passagem_Id_Principal");
            // The principal is never deleted on this branch, even when it is an item of the same
            // sale.
            if (principal != 0) {
                vendas::Executar(c, kSqlSituacaoNormal, {{"Id", principal}});
                vendas::Executar(c, kSqlExcluirVinculosDoPrincipal, {{"Principal", principal}});
                ::Log("Alterando passagem vinculo " + rtl::IntToStr(principal));
            }
        }

        // The sale item, only this ticket's.
        const Tabela tabela = TabelaDoItem(tipos);
        const std::string textoItem = rtl::IntToStr(itemId);
        // The ticket's id is repeated in the condition so that the item id alone can never delete
        // another ticket's item. With itemId 0 the statement matches nothing.
        const std::string excluirItem =
            std::string("DELETE FROM ") + NomeTabela(tabela) + " WHERE Id = :VendaItem_Id AND MSGPA50_Id = :Id";
        const db::TParamValues pItem = {{"VendaItem_Id", itemId}, {"Id", passagem_Id}};
        switch (tabela) {
        case Tabela::Terceiro:
            ::Log("Excluindo venda item para viagem de turismo " + textoItem);
            vendas::Executar(c, excluirItem, pItem);
            break;
        case Tabela::ECF:
            vendas::Executar(c, excluirItem, pItem);
            ::Log("Excluindo venda item ECF " + textoItem);
            break;
        case Tabela::BPe:
            ::Log("Excluindo venda item " + textoItem);
            vendas::Executar(c, excluirItem, pItem);
            break;
        // A printed form has to be released for use again, and this is the one kind that needs
        // Numero as an integer. The marking gets the connection of the open transaction, and its
        // failure stops the whole removal with the text left in erro.
        case Tabela::Impresso: {
            std::string erro;
            if (!MarcarImpressoUtilizado(Empresa, Modelo, Serie, rtl::StrToInt(numero), c, false, &erro))
                GerarErro(erro);
            ::Log("Marcando impresso como não utilizado Bilhete " + Numero);
            vendas::Executar(c, excluirItem, pItem);
            ::Log("Excluindo venda item " + textoItem);
            break;
        }
        }

        // The satellite rows are removed before the record whose Id they carry. For a CodAgExt of
        // "9999" both stay, although the sale item is already gone.
        if (!mantemRegistro) {
            for (const char* sql : kSqlExcluirSatelites) vendas::Executar(c, sql, id);
            vendas::Executar(c, kSqlExcluirPassagem, id);
            ::Log("Excluindo passagem MSGPA50 - Serie: " + Serie + " Modelo: " + Modelo + " Bilhete: " + Numero);
        }
        transacao.Confirmar();
    } catch (const std::exception& e) {
        // The transaction object has been destroyed by the time this runs. Whatever was caught
        // leaves as an rtl::Exception, so callers can tell the original class only by its name in
        // the text.
        std::string texto = "ExcluirItem - " + std::string(e.what()) + " " + rtl::ExceptionClassName(e);
        // Only exceptions of the rtl family carry a stack trace; for a plain standard exception
        // the text ends with the class name.
        if (const auto* nosso = dynamic_cast<const rtl::Exception*>(&e)) texto += nosso->StackTrace().ToString();
        throw rtl::Exception(texto);
    }
}

// ---- ExcluirVenda, ExcluirVenda_v2 ----------------------------------------------------------------

namespace {

const char* const kPrefixoVenda = "Erro ao excluir venda: ";

// First batch of the sale's dependent rows. The sale's own row is kept for the end of
// kSqlExcluirRestoVenda.
const char* const kSqlExcluirItensVenda[] = {
    "DELETE FROM VendaItem WHERE Venda_Id = :Venda_Id",
    "DELETE FROM VendaItemECF WHERE Venda_Id = :Venda_Id",
    "DELETE FROM VendaItemBPe WHERE Venda_Id = :Venda_Id",
    "DELETE FROM VendaPlanoAcerto WHERE Venda_Id = :Venda_Id",
    "DELETE FROM VendaPagamento WHERE Venda_Id = :Venda_Id",
    "DELETE FROM VendaPassagemNFSe WHERE Venda_Id = :Venda_Id",
};
const char* const kSqlVinculoSubstituicao =
    "SELECT PassagemVinculo_Id FROM VendaSubstituicao WHERE Venda_Id = :Venda_Id ORDER BY Id LIMIT 1";
const char* const kSqlExcluirSubstituicao = "DELETE FROM VendaSubstituicao WHERE Venda_Id = :Venda_Id";
const char* const kSqlExcluirVinculoSubstituicao = "DELETE FROM MyOrb.PassagemVinculo WHERE Id = :Id";
// The order matters at the end: Venda comes last, after the rows that refer to it.
const char* const kSqlExcluirRestoVenda[] = {
    "DELETE FROM VendaSubstituicaoRequisitada WHERE Venda_Id = :Venda_Id",
    "DELETE FROM VendaRemarcacao WHERE Venda_Id = :Venda_Id",
    "DELETE FROM VendaTransacaoAntiFraude WHERE Venda_Id = :Venda_Id",
    "DELETE FROM VendaParcelamentoExcecaoItem WHERE Venda_Id = :Venda_Id",
    "DELETE FROM Venda WHERE Id = :Venda_Id",
};

// The first emitted BPe among the sale's items, locked (the service records its outcome there).
std::string SqlBPeEmitidoDaVenda()
{
    // The alias passed to CondicaoBPeEmitido must be the one given to VendaItemBPe in the FROM
    // clause, here "B".
    return "SELECT B.Protocolo FROM VendaItemBPe B WHERE B.Venda_Id = :Venda_Id AND " + host::CondicaoBPeEmitido("B") +
           " ORDER BY B.Id LIMIT 1 FOR UPDATE";
}

// The deletion itself, on a sale whose row the caller has locked.
void ExcluirRegistrosVenda(db::Connection* c, std::int32_t Venda_Id)
{
    const db::TParamValues venda = {{"Venda_Id", Venda_Id}};
    for (const char* sql : kSqlExcluirItensVenda) vendas::Executar(c, sql, venda);
    // The link's id is known only from VendaSubstituicao, so it is read before that row is
    // deleted. The link itself goes after the row that points to it, and 0 means the sale has no
    // such link.
    const std::int32_t vinculo =
        vendas::Consultar<std::int32_t>(c, kSqlVinculoSubstituicao, venda, "PassagemVinculo_Id");
    vendas::Executar(c, kSqlExcluirSubstituicao, venda);
    if (vinculo != 0) vendas::Executar(c, kSqlExcluirVinculoSubstituicao, {{"Id", vinculo}});
    for (const char* sql : kSqlExcluirRestoVenda) vendas::Executar(c, sql, venda);
}

} // namespace

// A confirmed sale raises an error, so false is never returned. A sale that does not exist also
// answers true, since the deletions then match no rows.
bool TSMVendas::ExcluirVenda(std::int32_t Venda_Id)
{
    vendas::TransacaoPropria(kPrefixoVenda, [&](db::Connection* c) {
        TravarVendaAberta(c, Venda_Id);
        ExcluirRegistrosVenda(c, Venda_Id);
    });
    return true;
}

// Stricter than ExcluirVenda: besides a confirmed sale it also refuses one with an emitted BPe
// among its items. Callers must check the result, as a refusal does not raise.
bool TSMVendas::ExcluirVenda_v2(std::int32_t Venda_Id, rpc::Out<std::string>& pMsg)
{
    *pMsg = "";
    // A refusal answers false with its text and deletes nothing; any other failure raises.
    std::string recusa;
    vendas::TransacaoPropria(kPrefixoVenda, [&](db::Connection* c) {
        if (TravarVendaConfirmada(c, Venda_Id)) {
            recusa = kVendaConfirmada;
            // Leaves only the lambda, before any deletion. The text in recusa tells the code after
            // the transaction that this was a refusal.
            return;
        }
        // Runs after the sale's row is locked, keeping the same order as ExcluirItem: sale first,
        // item second.
        db::Query bpe;
        bpe.SetConnection(c);
        bpe.SetSQL(SqlBPeEmitidoDaVenda());
        db::AssignParams(bpe.Params(), {{"Venda_Id", Venda_Id}});
        bpe.Open();
        if (!bpe.IsEmpty()) {
            // An emitted BPe without a protocol was issued in contingency; with one it is reported
            // as already emitted. Both refuse the deletion and differ only in the message.
            recusa = bpe.FieldByName("Protocolo").IsNull()
                         ? "O BP-e referênte a este bilhete foi emitido em contingência, consulte os detalhes da "
                           "passagem e realize a impressão."
                         : "O BP-e referênte a este bilhete já foi emitido, consulte os detalhes da passagem e "
                           "realize a impressão.";
            return;
        }
        ExcluirRegistrosVenda(c, Venda_Id);
    });
    if (recusa.empty()) return true;
    *pMsg = recusa;
    return false;
}

// ---- Discount line, instalment exception, printer assignment --------------------------------------

namespace {

// Locked so that DataCaixa cannot be filled in between the check and the deletion.
const char* const kSqlDescontoItem = "SELECT Id, DataCaixa FROM MyOrb.DescontoItem WHERE Id = :Id FOR UPDATE";
const char* const kSqlExcluirDescontoItem = "DELETE FROM MyOrb.DescontoItem WHERE Id = :Id";
const char* const kSqlExcluirParcelamentoExcecaoItem = "DELETE FROM VendaParcelamentoExcecaoItem WHERE Id = :Id";
const char* const kSqlExcluirProdutoImpressora =
    "DELETE FROM ProdutoImpressora WHERE Produto_Id = :Produto_Id AND SeccionamentoPDV_Id = :SeccionamentoPDV_Id";

} // namespace

// The check, the deletion and the optional history entry share one transaction, confirmed only
// after all of them. Its own refusals pass through the catch too, so a missing line is reported as
// "Erro ao excluir desconto item: Nenhum registro encontrado."
void TSMVendas::ExcluirDescontoItem(std::int32_t DescontoItem_Id, const std::shared_ptr<THistoricoPassagem>& Historico)
{
    try {
        db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
        db::NivelTransacao transacao(c);
        {
            db::Query q;
            q.SetConnection(c);
            q.SetSQL(kSqlDescontoItem);
            db::AssignParams(q.Params(), {{"Id", DescontoItem_Id}});
            q.Open();
            if (q.IsEmpty()) GerarErro("Nenhum registro encontrado.");
            // A cash date means the line is already in a cash closing.
            if (!q.FieldByName("DataCaixa").IsNull()) GerarErro("Este registro já está vinculado ao caixa.");
        }
        vendas::Executar(c, kSqlExcluirDescontoItem, {{"Id", DescontoItem_Id}});
        // A null Historico deletes the line without a history entry. If writing the entry fails,
        // Confirmar is not reached.
        if (Historico) RegistrarHistoricoPassagem(c, *Historico);
        transacao.Confirmar();
    } catch (const std::exception& e) {
        GerarErro("Erro ao excluir desconto item: " + std::string(e.what()));
    }
}

// The argument is compared with the Id of VendaParcelamentoExcecaoItem, so it names one use of an
// exception. The answer is true even when no row had that id.
bool TSMVendas::ExcluirVendaParcelamentoExcecaoItem(std::int32_t iVendaParcelamentoExcecao_id)
{
    vendas::Executar(KorvaneServidor->ConexaoMysqlGravacao(), kSqlExcluirParcelamentoExcecaoItem,
                     {{"Id", iVendaParcelamentoExcecao_id}});
    return true;
}

// Both ids must match, so the product keeps its printers at other values of SeccionamentoPDV_Id. A
// pair that does not exist passes without notice.
void TSMVendas::ExcluirProdutoImpressora(std::int32_t Produto_Id, std::int32_t SeccionamentoPDV_Id)
{
    vendas::Executar(KorvaneServidor->ConexaoMysqlGravacao(), kSqlExcluirProdutoImpressora,
                     {{"Produto_Id", Produto_Id}, {"SeccionamentoPDV_Id", SeccionamentoPDV_Id}});
}
