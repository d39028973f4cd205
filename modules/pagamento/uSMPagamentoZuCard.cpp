// TSMPagamento: the card-operator refund of a sale and of the sale it replaced.
#include "common/ZuDialogs.h"
#include "host/uSMContainer.h"
#include "modules/pagamento/TransacaoCartaoZuCard.h"
#include "modules/pagamento/uSMPagamento.h"
#include "platform/db/NivelTransacao.h"
#include "platform/db/Query.h"
#include "platform/rtl/StrUtils.h"

#include <exception>

namespace {

const char* const kDinheiro =
    "SELECT COUNT(*) AS Qtd, COALESCE(SUM(Valor), 0) AS Valor FROM VendaPagamento"
    " WHERE Venda_Id = :Venda_Id AND Tipo = 'Dinheiro'";

// The sale's first ticket with its model.
const char* const kPrimeiraPassagem =
    "SELECT VendaItemBPe.MSGPA50_Id, MSGPA50.Modelo FROM VendaItemBPe"
    "  LEFT JOIN MyOrb.MSGPA50 ON MSGPA50.Id = VendaItemBPe.MSGPA50_Id"
    " WHERE VendaItemBPe.Venda_Id = :Venda_Id ORDER BY VendaItemBPe.Id LIMIT 1";

// The sale of the principal ticket of the first link whose linked ticket is this one (any type).
const char* const kVendaSubstituida =
    "SELECT Func_Venda_Id(Passagem_Id_Principal) FROM MyOrb.PassagemVinculo"
    " WHERE Passagem_Id_Vinculada = :Passagem_Id ORDER BY Id LIMIT 1";

std::unique_ptr<db::Query> Ler(const char* sql, const db::TParamValues& params)
{
    return KorvaneServidor->GetDataSet(sql, KorvaneServidor->ConexaoMysqlGravacao(), params);
}

struct Dinheiro {
    bool tem = false;
    rtl::Currency valor;
};

Dinheiro PagamentosEmDinheiro(std::int32_t Venda_Id)
{
    auto q = Ler(kDinheiro, {{"Venda_Id", Venda_Id}});
    return {q->FieldByName("Qtd").AsInteger() > 0, q->FieldByName("Valor").AsCurrency()};
}

void LancarDevolucao(std::int32_t Venda_Id, const zucard::CredencialDaVenda& c, rtl::Currency valor)
{
    zucard::Lancamento l;
    l.Tipo = "Devolução";
    l.SeccionamentoCartaoZuCard_Id = c.SeccionamentoCartaoZuCard_Id;
    l.Venda_Id = Venda_Id;
    l.Valor = valor;
    l.DataHoraRegistro = KorvaneServidor->DataHoraSeccionamento(c.Seccionamento_Id);
    zucard::Lancar(l);
}

// The refund of the sale that a BPe sale replaced: its cash, less what was refunded with the same
// credential, once (a refund of the whole cash already there is not repeated).
void DevolverVendaSubstituida(std::int32_t Venda_Id, zucard::CredencialDaVenda c)
{
    std::int32_t passagem = 0;
    {
        auto q = Ler(kPrimeiraPassagem, {{"Venda_Id", Venda_Id}});
        if (q->IsEmpty()) return;
        if (!rtl::Trim(q->FieldByName("Modelo").AsString()).starts_with("BPE")) return;
        passagem = q->FieldByName("MSGPA50_Id").AsInteger();
    }
    std::int32_t substituida = 0;
    {
        auto q = Ler(kVendaSubstituida, {{"Passagem_Id", passagem}});
        if (!q->IsEmpty()) substituida = q->Fields(0).AsInteger();
    }
    const Dinheiro dinheiro = PagamentosEmDinheiro(substituida);
    if (!dinheiro.tem) return;
    if (auto propria = zucard::PrimeiroLancamento("Venda", substituida)) c = *propria;
    if (c.SeccionamentoCartaoZuCard_Id <= 0 || dinheiro.valor <= rtl::Currency()) return;
    if (zucard::ExisteLancamento("Devolução", c.SeccionamentoCartaoZuCard_Id, substituida, dinheiro.valor)) return;
    const rtl::Currency devolvido =
        zucard::SomaLancamentos("Devolução", substituida, c.SeccionamentoCartaoZuCard_Id);
    LancarDevolucao(substituida, c, dinheiro.valor - devolvido);
}

} // namespace

bool TSMPagamento::DevolucaoVendaZuCard(std::int32_t iVenda_Id, rtl::Currency /*vValor*/)
{
    try {
        db::NivelTransacao nivel(KorvaneServidor->ConexaoMysqlGravacao());
        if (auto c = zucard::PrimeiroLancamento("Venda", iVenda_Id)) {
            const rtl::Currency vendido = zucard::SomaLancamentos("Venda", iVenda_Id);
            const rtl::Currency devolvido =
                zucard::SomaLancamentos("Devolução", iVenda_Id, c->SeccionamentoCartaoZuCard_Id);
            const Dinheiro dinheiro = PagamentosEmDinheiro(iVenda_Id);
            // Written whatever the amount: a second refund of the same sale posts 0.00.
            LancarDevolucao(iVenda_Id, *c, (dinheiro.tem ? dinheiro.valor : vendido) - devolvido);
            DevolverVendaSubstituida(iVenda_Id, *c);
        }
        nivel.Confirmar();
        return true;
    } catch (const std::exception& e) {
        GerarErro(std::string("Erro ao gerar devolução taluro: ") + e.what());
    }
}
