// TSMVendas: whether a sale is fully and validly paid before it goes on.
#include "host/uSMContainer.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"

#include <memory>
#include <string>

namespace {

const char* const kPrimeiroTipoBilhete =
    "SELECT M.TipoBilh FROM MyOrb.MSGPA50 M"
    " WHERE M.Id IN (SELECT MSGPA50_Id FROM VendaItem WHERE Venda_Id = :Venda_Id"
    "                UNION SELECT MSGPA50_Id FROM VendaItemBPe WHERE Venda_Id = :Venda_Id"
    "                UNION SELECT MSGPA50_Id FROM VendaItemECF WHERE Venda_Id = :Venda_Id)"
    " ORDER BY M.Id LIMIT 1";

// The legacy settlement lines of the sale, each line counted once, with or without a card record: a
// cash, cheque or POS line has none, and a sum over the lines joined to their card records would leave
// it out (or count a line twice that had two).
const char* const kPlanosAcerto =
    "SELECT COUNT(*) AS Qtd, ROUND(IFNULL(SUM(PA.Valor), 0), 2) AS Total"
    "  FROM VendaPlanoAcerto VPA"
    "  LEFT JOIN PlanoAcerto PA ON PA.Id = VPA.PlanoAcerto_Id"
    " WHERE VPA.Venda_Id = :Venda_Id";

// The sale's payments, each once, against its tickets' value. A payment counts whether or not it has
// card details (VendaPagamentoItem): cash, wallet, cheque and POS payments have none, so a sum over
// the payments joined to their items would find a cash sale unpaid, and would count a payment twice
// that had two items. Aprovado is 1 only when every link payment has an "Aprovado" situation.
const char* const kPagamentos =
    "SELECT ROUND(IFNULL(SUM(VP.Valor), 0), 2) AS ValorPagamento,"
    "       Func_VendaValorTotalPassagens(:Venda_Id) AS ValorVenda,"
    "       NOT EXISTS (SELECT 1 FROM VendaPagamento L"
    "                    WHERE L.Venda_Id = :Venda_Id AND L.Tipo = 'Pagamento por link'"
    "                      AND NOT EXISTS (SELECT 1 FROM VendaPagamentoSituacao S"
    "                                       WHERE S.VendaPagamento_Id = L.Id AND S.Situacao = 'Aprovado')) AS Aprovado"
    "  FROM VendaPagamento VP"
    " WHERE VP.Venda_Id = :Venda_Id";

std::unique_ptr<db::Query> Gravacao(const char* sql, std::int32_t Venda_Id)
{
    std::unique_ptr<db::Query> q = KorvaneServidor->CriarADQueryGravacao(sql);
    q->ParamByName("Venda_Id").SetAsInteger(Venda_Id);
    q->Open();
    return q;
}

} // namespace

bool TSMVendas::ValidarVendaPagamento(std::int32_t pVenda_Id)
{
    {
        auto q = Gravacao(kPrimeiroTipoBilhete, pVenda_Id);
        if (!q->IsEmpty() && q->FieldByName("TipoBilh").AsString() == "15") return false;
    }
    {
        auto q = Gravacao(kPlanosAcerto, pVenda_Id);
        if (q->FieldByName("Qtd").AsInteger() > 0) {
            if (q->FieldByName("Total").AsCurrency() == rtl::Currency(0)) rtl::Abort();
            return true;
        }
    }
    auto q = Gravacao(kPagamentos, pVenda_Id);
    const rtl::Currency pago = q->FieldByName("ValorPagamento").AsCurrency();
    const rtl::Currency venda = q->FieldByName("ValorVenda").AsCurrency();
    if (pago == rtl::Currency(0) || venda > pago || q->FieldByName("Aprovado").AsInteger() != 1) rtl::Abort();
    return true;
}
