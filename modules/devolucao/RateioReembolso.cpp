// The split of a refunded ticket over its sale's payments (see RateioReembolso.h).
#include "modules/devolucao/RateioReembolso.h"

#include "common/ZuDialogs.h"
#include "common/uTipo/Substituicao.h"
#include "host/uParametro.h"
#include "host/uSMContainer.h"
#include "modules/pagamento/uSMPagamento.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/rtl/StrUtils.h"

#include <algorithm>

namespace devolucao {

namespace {

const char* const kTiposAgencia = "Dinheiro,Pix,Cartão de débito,Carteira digital";

const char* const kConsultarPagamentos = "CALL Proc_ConsDevolucaoPagamento(:pPassagem_Id)";
const char* const kPagamentosDaPassagem =
    "SELECT VendaPagamento_Id, Tipo, ValorDisponivel FROM Proc_ConsDevolucaoPagamento"
    " ORDER BY VendaPagamento_Id DESC, Ordem, ValorDisponivel DESC";

const char* const kInserirParcela =
    "INSERT INTO VendaPagamentoReembolso (VendaPagamento_Id, Valor, ValorPontos, Obs, DevolucaoPassagem_Id,"
    " DevolucaoPassagemItem_Id, Sistema)"
    " VALUES (:VendaPagamento_Id, :Valor, 0, 'Devolução Korvane PDV', :DevolucaoPassagem_Id,"
    " :DevolucaoPassagemItem_Id, 'Korvane PDV')";

// Takes what the payment can give of a remainder: all of it when it has more available, else what it
// has; the remainder drops by the amount taken, which is returned.
rtl::Currency Tomar(rtl::Currency& disponivel, rtl::Currency& restante)
{
    if (restante <= rtl::Currency() || disponivel <= rtl::Currency()) return rtl::Currency();
    const rtl::Currency valor = std::min(restante, disponivel);
    restante = restante - valor;
    disponivel = disponivel - valor;
    return valor;
}

} // namespace

bool TipoPagamentoAgencia(std::string_view tipo)
{
    return rtl::Pos(rtl::AnsiUpperCase(tipo), rtl::AnsiUpperCase(kTiposAgencia)) > 0;
}

bool TipoPagamentoCredito(std::string_view tipo) { return rtl::AnsiSameText(tipo, "Cartão de crédito"); }

bool TipoPagamentoCashback(std::string_view tipo) { return rtl::AnsiSameText(tipo, "Cashback"); }

std::vector<ParcelaRateio> RatearValores(const std::vector<PagamentoDisponivel>& pagamentos, bool solicitacao,
                                         const ValoresDevolver& valores)
{
    rtl::Currency agencia = valores.ViaAgencia;
    rtl::Currency fatura = valores.ViaFatura;
    rtl::Currency cashback = valores.Cashback;
    rtl::Currency total = agencia + fatura;
    std::vector<ParcelaRateio> parcelas;
    auto gravar = [&parcelas](std::int32_t pagamento, rtl::Currency valor) {
        if (valor > rtl::Currency()) parcelas.push_back({pagamento, valor});
    };
    for (const PagamentoDisponivel& p : pagamentos) {
        // A payment gives back at most what it has available, whatever it already gave in this walk.
        rtl::Currency disponivel = p.ValorDisponivel;
        if (solicitacao) {
            gravar(p.VendaPagamento_Id, Tomar(disponivel, total));
        } else {
            if (TipoPagamentoAgencia(p.Tipo)) gravar(p.VendaPagamento_Id, Tomar(disponivel, agencia));
            if (TipoPagamentoCredito(p.Tipo)) gravar(p.VendaPagamento_Id, Tomar(disponivel, fatura));
        }
        if (TipoPagamentoCashback(p.Tipo)) gravar(p.VendaPagamento_Id, Tomar(disponivel, cashback));
    }
    return parcelas;
}

std::vector<PagamentoDisponivel> PagamentosDaPassagem(std::int32_t Passagem_Id)
{
    auto q = KorvaneServidor->CriarADQueryGravacao(kConsultarPagamentos);
    q->ParamByName("pPassagem_Id").SetAsInteger(Passagem_Id);
    q->ExecSQL();
    q->Params().Clear();
    q->SetSQL(kPagamentosDaPassagem);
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
    c.Solicitacao = TParametro().AsString("TipoSituacaoDevolucaoDinheiro") == "Solicitação";
    c.ReservarConta = c.Solicitacao && membro.ReservaContaSolicitacao && TParametro().AsBoolean("HabilitaDevolucaoContaReembolso");
    return c;
}

} // namespace devolucao

void RatearReembolsoPagamentos(const devolucao::MembroRateio& membro, std::int32_t DevolucaoPassagem_Id,
                               std::int32_t DevolucaoPassagemItem_Id, std::int32_t Passagem_Id,
                               rtl::Currency DevolverViaAgencia, rtl::Currency DevolverViaFatura,
                               rtl::Currency TotalCashback, const std::shared_ptr<TContaReembolso>& ContaReembolso)
{
    // The payments first, then the settings, as this call has always read them.
    const std::vector<devolucao::PagamentoDisponivel> pagamentos = devolucao::PagamentosDaPassagem(Passagem_Id);
    devolucao::GravarRateio(membro, devolucao::LerConfiguracaoRateio(membro), pagamentos, DevolucaoPassagem_Id,
                            DevolucaoPassagemItem_Id, {DevolverViaAgencia, DevolverViaFatura, TotalCashback}, ContaReembolso);
}

void RatearReembolsoPagamentos(const devolucao::MembroRateio& membro, const devolucao::ConfiguracaoRateio& configuracao,
                               std::int32_t DevolucaoPassagem_Id, std::int32_t DevolucaoPassagemItem_Id,
                               std::int32_t Passagem_Id, const devolucao::ValoresDevolver& valores,
                               const std::shared_ptr<TContaReembolso>& ContaReembolso)
{
    devolucao::GravarRateio(membro, configuracao, devolucao::PagamentosDaPassagem(Passagem_Id), DevolucaoPassagem_Id,
                            DevolucaoPassagemItem_Id, valores, ContaReembolso);
}

namespace devolucao {

void GravarRateio(const MembroRateio& membro, const ConfiguracaoRateio& configuracao,
                  const std::vector<PagamentoDisponivel>& pagamentos, std::int32_t DevolucaoPassagem_Id,
                  std::int32_t DevolucaoPassagemItem_Id, const ValoresDevolver& valores,
                  const std::shared_ptr<TContaReembolso>& ContaReembolso)
{
    std::shared_ptr<TContaReembolso> conta = ContaReembolso;
    if (configuracao.ReservarConta) ParametroInformado(conta, "ContaReembolso");

    const std::vector<ParcelaRateio> parcelas = RatearValores(pagamentos, configuracao.Solicitacao, valores);
    db::Connection* conexao = KorvaneServidor->ConexaoMysqlGravacao();
    for (const ParcelaRateio& p : parcelas) {
        auto q = KorvaneServidor->CriarADQueryGravacao(kInserirParcela);
        q->ParamByName("VendaPagamento_Id").SetAsInteger(p.VendaPagamento_Id);
        q->ParamByName("Valor").SetAsCurrency(p.Valor);
        q->ParamByName("DevolucaoPassagem_Id").SetAsInteger(DevolucaoPassagem_Id);
        db::TParam& item = q->ParamByName("DevolucaoPassagemItem_Id");
        item.DataType = data::ftInteger;
        if (membro.GravaItem)
            item.SetAsInteger(DevolucaoPassagemItem_Id);
        else
            item.Clear(); // the V3 split names no item
        q->ExecSQL();
        if (configuracao.ReservarConta) {
            conta->SetVendaPagamentoReembolso_Id(KorvaneServidor->GetLastInsertId(conexao));
            TSMPagamento pagamento;
            pagamento.GravarVendaPagamentoReembolso(conta);
        }
    }
}

} // namespace devolucao
