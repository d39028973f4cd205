// TSMVendas: whether a sale can be refunded to a customer's refund account (read connection).
#include "host/uParametro.h"
#include "host/uSMContainer.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/db/Query.h"

namespace {

// A payment of the sale that can go back to an account: not a credit card, not a credit link (a link
// payment whose item is missing counts as one, as the refund-account writer counts it), and not cash
// when cash refunds are settled as "Devolução".
const char* const kPagamentoQualificado =
    "SELECT 1"
    "  FROM VendaPagamento VP"
    "  LEFT JOIN VendaPagamentoItem I ON I.VendaPagamento_Id = VP.Id"
    " WHERE VP.Venda_Id = :Venda_Id"
    "   AND VP.Tipo <> 'Cartão de crédito'"
    "   AND NOT (VP.Tipo = 'Pagamento por link' AND IFNULL(I.Operacao, 'Crédito') = 'Crédito')"
    "   AND (:DinheiroSemConta = 0 OR VP.Tipo <> 'Dinheiro')"
    " LIMIT 1";

const char* const kAlgumPagamento = "SELECT 1 FROM VendaPagamento WHERE Venda_Id = :Venda_Id LIMIT 1";

// The sale of the ticket that a BPe ticket of this sale replaced (the principal of a substitution
// link, type 3); the first such link decides.
const char* const kVendaSubstituida =
    "SELECT VO.Venda_Id"
    "  FROM VendaItemBPe VB"
    "  JOIN MyOrb.PassagemVinculo PV ON PV.Passagem_Id_Vinculada = VB.MSGPA50_Id AND PV.Tipo = 3"
    "  JOIN VendaItemBPe VO ON VO.MSGPA50_Id = PV.Passagem_Id_Principal"
    " WHERE VB.Venda_Id = :Venda_Id"
    " ORDER BY PV.Id, VO.Id LIMIT 1";

constexpr int kMaxSubstituicoes = 10;

} // namespace

bool TSMVendas::ValidarPagamentoContaReembolso(std::int32_t pVenda_Id)
{
    const bool dinheiroSemConta = TParametro().AsString("TipoSituacaoDevolucaoDinheiro") == "Devolução";
    auto q = KorvaneServidor->CriarADQueryLeitura();
    auto existe = [&q](const char* sql, std::int32_t venda, bool comDinheiro, bool dinheiro) {
        q->Close();
        q->Params().Clear();
        q->SetSQL(sql);
        q->ParamByName("Venda_Id").SetAsInteger(venda);
        if (comDinheiro) q->ParamByName("DinheiroSemConta").SetAsInteger(dinheiro ? 1 : 0);
        q->Open();
        return !q->IsEmpty();
    };
    std::int32_t venda = pVenda_Id;
    // The sale itself and at most kMaxSubstituicoes sales back: a longer (or circular) chain is no
    // answer.
    for (int passo = 0; passo <= kMaxSubstituicoes; ++passo) {
        if (existe(kPagamentoQualificado, venda, true, dinheiroSemConta)) return true;
        if (existe(kAlgumPagamento, venda, false, false)) return false;
        if (!existe(kVendaSubstituida, venda, false, false)) return false;
        venda = q->FieldByName("Venda_Id").AsInteger();
    }
    return false;
}
