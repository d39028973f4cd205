// The split of a refunded ticket over its sale's payments (see RateioReembolso.h).
#include "modules/devolucao/RateioReembolso.h"

#include "common/ZuDialogs.h"
#include "common/uTipo/Substituicao.h"
#include "host/uParametro.h"
#include "host/uSMContainer.h"
#include "modules/pagamento/uSMPagamento.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <algorithm>

namespace devolucao {

namespace {

// Searched as one text by TipoPagamentoAgencia, so a type added here joins the agency share.
// PoolDoTipo in CalculoDevolucao.cpp lists the same four types for the amounts being split here,
// and the two lists have to agree.
const char* const kTiposAgencia = "Dinheiro,Pix,Cartão de débito,Carteira digital";

// Has to run before either select below: they read the rows under the procedure's own name and
// have no ticket filter of their own.
const char* const kConsultarPagamentos = "CALL Proc_ConsDevolucaoPagamento(:pPassagem_Id)";
// The row order decides which payment is used up first. Here the highest payment id goes first,
// then Ordem, then the larger available value.
const char* const kPagamentosDaPassagem =
    "SELECT VendaPagamento_Id, Tipo, ValorDisponivel FROM Proc_ConsDevolucaoPagamento"
    " ORDER BY VendaPagamento_Id DESC, Ordem, ValorDisponivel DESC";
// Same rows with Ordem deciding first, whatever the payment id.
const char* const kPagamentosPorOrdem =
    "SELECT VendaPagamento_Id, Tipo, ValorDisponivel FROM Proc_ConsDevolucaoPagamento"
    " ORDER BY Ordem, ValorDisponivel DESC";

const char* const kInserirParcela =
    "INSERT INTO VendaPagamentoReembolso (VendaPagamento_Id, Valor, ValorPontos, Obs, DevolucaoPassagem_Id,"
    " DevolucaoPassagemItem_Id, Sistema)"
    " VALUES (:VendaPagamento_Id, :Valor, 0, 'Devolução Korvane PDV', :DevolucaoPassagem_Id,"
    " :DevolucaoPassagemItem_Id, 'Korvane PDV')";

// Takes what the payment can give of a remainder: all of it when it has more available, else what it
// has; the remainder drops by the amount taken, which is returned.
rtl::Currency Tomar(rtl::Currency& disponivel, rtl::Currency& restante)
{
    // A zero or negative amount on either side takes nothing, so the minimum below is always
    // positive and a remainder never grows.
    if (restante <= rtl::Currency() || disponivel <= rtl::Currency()) return rtl::Currency();
    const rtl::Currency valor = std::min(restante, disponivel);
    // Both sides drop by the same amount. With 30.00 available and 50.00 remaining, 30.00 is
    // taken, 20.00 remains for the next payment and this one is left with nothing.
    restante = restante - valor;
    disponivel = disponivel - valor;
    return valor;
}

std::string Valor(rtl::Currency v) { return rtl::FormatCurr("#,##0.00", v); }

// The lines of one remainder in the split's log: the case before the row, and the remainder after.
struct TextosRemanescente {
    const char* Menor;      // the remainder is below the available value
    const char* MaiorIgual; // it takes the whole available value
    const char* Depois;     // the remainder after the row (below the available value)
    const char* DepoisTudo; // the remainder after the row (the whole available value taken)
};
const TextosRemanescente kTextosGeral{"Total restituir geral menor que Valor disponível",
                                      "Total restituir geral é maior ou igual que o Valor disponivel",
                                      "Total restituir geral: ", "Total geral: "};
const TextosRemanescente kTextosAgencia{"Total restituir via agência menor que Valor disponível",
                                        "Total restituir via agência é maior ou igual que o Valor disponivel",
                                        "Total restituir via agência: ", "Total restituir via agência: "};
const TextosRemanescente kTextosFatura{"Total restituir via fatura menor que Valor disponível",
                                       "Total restituir via fatura maior ou igual Valor disponível",
                                       "Total restituir via fatura: ", "Total restituir via fatura: "};
const TextosRemanescente kTextosCashback{"Total de cashback menor que Valor disponível",
                                         "Total de cashback maior ou igual que Valor disponivel",
                                         "Total de cashback: ", "Total de cashback: "};

} // namespace

// True when the type, compared without case, is a piece of the list and not only when it equals a
// whole entry. The credit and cash-back tests below compare the whole type.
bool TipoPagamentoAgencia(std::string_view tipo)
{
    return rtl::Pos(rtl::AnsiUpperCase(tipo), rtl::AnsiUpperCase(kTiposAgencia)) > 0;
}

bool TipoPagamentoCredito(std::string_view tipo) { return rtl::AnsiSameText(tipo, "Cartão de crédito"); }

bool TipoPagamentoCashback(std::string_view tipo) { return rtl::AnsiSameText(tipo, "Cashback"); }

std::vector<ParcelaRateio> RatearValores(const std::vector<PagamentoDisponivel>& pagamentos, bool solicitacao,
                                         const ValoresDevolver& valores, const LogRateio& log)
{
    rtl::Currency agencia = valores.ViaAgencia;
    rtl::Currency fatura = valores.ViaFatura;
    rtl::Currency cashback = valores.Cashback;
    // Used in request mode only, where agency and invoice shares are taken together without regard
    // to the payment type.
    rtl::Currency total = agencia + fatura;
    std::vector<ParcelaRateio> parcelas;
    int numero = 0;
    for (const PagamentoDisponivel& p : pagamentos) {
        // A payment gives back at most what it has available, whatever it already gave in this walk.
        rtl::Currency disponivel = p.ValorDisponivel;
        // The log is optional, and numero advances only when there is one; no amount depends on
        // it.
        if (log) {
            log("Item N° " + std::to_string(++numero));
            log("Venda pagamento Id: " + std::to_string(p.VendaPagamento_Id));
            log("Tipo: " + p.Tipo);
            log("Valor disponível para abater: " + Valor(p.ValorDisponivel));
        }
        auto tomar = [&](rtl::Currency& restante, const TextosRemanescente& textos, bool deFatura) {
            // Compared before Tomar, which lowers both values. An exact match counts as taking the
            // whole available value.
            const bool menor = restante < disponivel;
            const rtl::Currency valor = Tomar(disponivel, restante);
            // Nothing taken means no parcel and no log lines, so no zero row reaches the insert.
            if (valor <= rtl::Currency()) return;
            if (log) {
                log(menor ? textos.Menor : textos.MaiorIgual);
                log(p.Tipo);
                log("Valor: " + Valor(valor));
                log((menor ? textos.Depois : textos.DepoisTudo) + Valor(restante));
            }
            parcelas.push_back({p.VendaPagamento_Id, valor, deFatura});
        };
        if (solicitacao) {
            // Passes false even for a card payment, so no parcel is marked as invoice in request
            // mode; GravarRateio relies on the mode itself there.
            tomar(total, kTextosGeral, false);
        } else {
            if (TipoPagamentoAgencia(p.Tipo)) tomar(agencia, kTextosAgencia, false);
            if (TipoPagamentoCredito(p.Tipo)) tomar(fatura, kTextosFatura, true);
        }
        // Runs in both modes on what the payment still has. In request mode a cash-back payment of
        // 50.00 facing a total of 30.00 and a cash-back of 40.00 gives 30.00 to the total and then
        // 20.00 to the cash-back, as two parcels of the same payment.
        if (TipoPagamentoCashback(p.Tipo)) tomar(cashback, kTextosCashback, false);
    }
    return parcelas;
}

// Runs the procedure for the ticket, then reads its result through the same query object, in the
// order the caller's member asks for.
std::vector<PagamentoDisponivel> PagamentosDaPassagem(std::int32_t Passagem_Id, bool recentePrimeiro)
{
    auto q = KorvaneServidor->CriarADQueryGravacao(kConsultarPagamentos);
    q->ParamByName("pPassagem_Id").SetAsInteger(Passagem_Id);
    q->ExecSQL();
    // The selects have no parameters, so the one bound for the call is removed before the text is
    // replaced.
    q->Params().Clear();
    q->SetSQL(recentePrimeiro ? kPagamentosDaPassagem : kPagamentosPorOrdem);
    q->Open();
    std::vector<PagamentoDisponivel> pagamentos;
    for (; !q->Eof(); q->Next())
        pagamentos.push_back({q->FieldByName("VendaPagamento_Id").AsInteger(), q->FieldByName("Tipo").AsString(),
                              q->FieldByName("ValorDisponivel").AsCurrency()});
    return pagamentos;
}

} // namespace devolucao

namespace devolucao {

ConfiguracaoRateio LerConfiguracaoRateio(const MembroRateio& membro)
{
    ConfiguracaoRateio c;
    // A member with SomenteModoTipo splits by payment type whatever the setting says, and the
    // setting is then not read.
    c.Solicitacao = !membro.SomenteModoTipo && TParametro().AsString("TipoSituacaoDevolucaoDinheiro") == "Solicitação";
    // Each mode has its own switch in the member, so the mode must be settled first. The account
    // is reserved only when that switch and the system setting are both on.
    const bool reservaMembro = c.Solicitacao ? membro.ReservaContaSolicitacao : membro.ReservaContaCredito;
    c.ReservarConta = reservaMembro && TParametro().AsBoolean("HabilitaDevolucaoContaReembolso");
    return c;
}

} // namespace devolucao

void RatearReembolsoPagamentos(const devolucao::MembroRateio& membro, std::int32_t DevolucaoPassagem_Id,
                               std::int32_t DevolucaoPassagemItem_Id, std::int32_t Passagem_Id,
                               rtl::Currency DevolverViaAgencia, rtl::Currency DevolverViaFatura,
                               rtl::Currency TotalCashback, const std::shared_ptr<TContaReembolso>& ContaReembolso,
                               const devolucao::LogRateio& log)
{
    const std::vector<devolucao::PagamentoDisponivel> pagamentos =
        devolucao::PagamentosDaPassagem(Passagem_Id, membro.RecentePrimeiro);
    if (log) {
        log("Passagem Id: " + std::to_string(Passagem_Id));
        log("Itens");
        log("Quantidade: " + std::to_string(pagamentos.size()));
    }
    // The payments first, then the settings, as this call has always read them.
    devolucao::GravarRateio(membro, devolucao::LerConfiguracaoRateio(membro), pagamentos, DevolucaoPassagem_Id,
                            DevolucaoPassagemItem_Id, {DevolverViaAgencia, DevolverViaFatura, TotalCashback},
                            ContaReembolso, log);
}

// For a caller that already holds the configuration: no setting is read here and the split is not
// logged.
void RatearReembolsoPagamentos(const devolucao::MembroRateio& membro, const devolucao::ConfiguracaoRateio& configuracao,
                               std::int32_t DevolucaoPassagem_Id, std::int32_t DevolucaoPassagemItem_Id,
                               std::int32_t Passagem_Id, const devolucao::ValoresDevolver& valores,
                               const std::shared_ptr<TContaReembolso>& ContaReembolso)
{
    devolucao::GravarRateio(membro, configuracao, devolucao::PagamentosDaPassagem(Passagem_Id, membro.RecentePrimeiro),
                            DevolucaoPassagem_Id, DevolucaoPassagemItem_Id, valores, ContaReembolso);
}

namespace devolucao {

// Inserts one VendaPagamentoReembolso row per parcel and, where the configuration asks for it,
// records the reimbursement account against that row.
void GravarRateio(const MembroRateio& membro, const ConfiguracaoRateio& configuracao,
                  const std::vector<PagamentoDisponivel>& pagamentos, std::int32_t DevolucaoPassagem_Id,
                  std::int32_t DevolucaoPassagemItem_Id, const ValoresDevolver& valores,
                  const std::shared_ptr<TContaReembolso>& ContaReembolso, const LogRateio& log)
{
    // Copies the pointer, not the account: the id set in the loop below is also seen by the
    // caller, and after several reserved rows it is that of the last one.
    std::shared_ptr<TContaReembolso> conta = ContaReembolso;
    // Request mode reserves for every parcel, so the account is checked before the first insert,
    // even when there turns out to be no parcel. By type, it is checked only when an invoice
    // parcel comes up.
    if (configuracao.ReservarConta && configuracao.Solicitacao) ParametroInformado(conta, "ContaReembolso");

    const std::vector<ParcelaRateio> parcelas = RatearValores(pagamentos, configuracao.Solicitacao, valores, log);
    db::Connection* conexao = KorvaneServidor->ConexaoMysqlGravacao();
    for (const ParcelaRateio& p : parcelas) {
        // Request mode books every row; kind mode (third automatic member) the card rows.
        const bool reservar = configuracao.ReservarConta && (configuracao.Solicitacao || p.Fatura);
        if (reservar) ParametroInformado(conta, "ContaReembolso");
        auto q = KorvaneServidor->CriarADQueryGravacao(kInserirParcela);
        q->ParamByName("VendaPagamento_Id").SetAsInteger(p.VendaPagamento_Id);
        q->ParamByName("Valor").SetAsCurrency(p.Valor);
        q->ParamByName("DevolucaoPassagem_Id").SetAsInteger(DevolucaoPassagem_Id);
        db::TParam& item = q->ParamByName("DevolucaoPassagemItem_Id");
        // The type is set explicitly because the cleared parameter has no value to take it from.
        item.DataType = data::ftInteger;
        if (membro.GravaItem)
            item.SetAsInteger(DevolucaoPassagemItem_Id);
        else
            item.Clear(); // the V3 split names no item
        q->ExecSQL();
        if (reservar) {
            // Must directly follow the insert, on the write connection: another insert there would
            // replace the id. The account needs this id before it is saved, since it ties the
            // account to the row just written.
            conta->SetVendaPagamentoReembolso_Id(KorvaneServidor->GetLastInsertId(conexao));
            TSMPagamento pagamento;
            pagamento.GravarVendaPagamentoReembolso(conta);
        }
    }
}

} // namespace devolucao
