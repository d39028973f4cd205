// TSMVendas: the card-operator (ZuCard) postings of a sale. The two writers run in the caller's
// transaction on the session's write connection; the balance reads the same connection.
#include "host/uSMContainer.h"
#include "modules/pagamento/TransacaoCartaoZuCard.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/db/Query.h"

namespace {

// Reads the sale and refund postings of one sale; rows with another Tipo, such as 'Cancelamento',
// stay out of the balance.
const char* const kValoresDaVenda =
    "SELECT Tipo, Valor FROM VendaTransacaoCartao WHERE Venda_Id = :Venda_Id AND Tipo IN ('Venda', 'Devolução')"
    " ORDER BY Id";

} // namespace

// Builds one posting whose Tipo the caller chooses and hands it to zucard::Lancar, stamped with
// the date and time of the Seccionamento.
void TSMVendas::ZucardVendaTransacaoCartao(const std::string& iTipo, std::int32_t iSeccionamento_Id,
                                           std::int32_t iVenda_Id, std::int32_t iALP_Id,
                                           std::int32_t iDevolucaoPassagem_Id, rtl::Currency cValor,
                                           const std::string& iObservacao)
{
    // A zero amount leaves before the credential lookup, so nothing is posted.
    if (cValor == rtl::Currency()) return;
    zucard::Lancamento l;
    l.Tipo = iTipo;
    l.SeccionamentoCartaoZuCard_Id = zucard::Credencial(iSeccionamento_Id, zucard::Escolha::PrimeiraAtivaComToken);
    l.Venda_Id = iVenda_Id;
    l.ALP_Id = iALP_Id;
    l.DevolucaoPassagem_Id = iDevolucaoPassagem_Id;
    l.Valor = cValor;
    l.Observacao = iObservacao;
    l.DataHoraRegistro = KorvaneServidor->DataHoraSeccionamento(iSeccionamento_Id);
    zucard::Lancar(l);
}

// Returns true when the sale has at least one 'Venda' row, with sales minus refunds in vValor:
// 100.00 sold and 30.00 refunded give 70.00. With no such row it returns false and leaves vValor
// unassigned.
bool TSMVendas::VendaCartaoZuCARD(std::int32_t iVenda_Id, rpc::Out<rtl::Currency>& vValor)
{
    auto q = KorvaneServidor->GetDataSet(kValoresDaVenda, KorvaneServidor->ConexaoMysqlGravacao(),
                                         {{"Venda_Id", iVenda_Id}});
    bool vendido = false;
    rtl::Currency saldo;
    for (q->First(); !q->Eof(); q->Next()) {
        const bool venda = q->FieldByName("Tipo").AsString() == "Venda";
        vendido = vendido || venda;
        // Whatever is not 'Venda' is subtracted, so a Tipo added to the query would count as a
        // refund.
        saldo = venda ? saldo + q->FieldByName("Valor").AsCurrency() : saldo - q->FieldByName("Valor").AsCurrency();
    }
    // Tests the flag and not the balance, because a fully refunded sale has balance zero and still
    // returns true.
    if (!vendido) return false;
    vValor = saldo;
    return true;
}

// Posts with a fixed Tipo and sets neither DevolucaoPassagem_Id nor Observacao.
void TSMVendas::CancelamentoCartaoZuCARD(std::int32_t iSeccionamento_Id, std::int32_t iVenda_Id,
                                         std::int32_t iALP_Id, rtl::Currency cValor)
{
    if (cValor == rtl::Currency()) return;
    zucard::Lancamento l;
    l.Tipo = "Cancelamento";
    l.SeccionamentoCartaoZuCard_Id = zucard::Credencial(iSeccionamento_Id, zucard::Escolha::Primeira);
    l.Venda_Id = iVenda_Id;
    l.ALP_Id = iALP_Id;
    l.Valor = cValor;
    l.DataHoraRegistro = KorvaneServidor->DataHoraSeccionamento(iSeccionamento_Id);
    zucard::Lancar(l);
}
