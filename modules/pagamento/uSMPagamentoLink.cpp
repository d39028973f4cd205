// TSMPagamento: the payment link of a tele-sale. The outside payment-link service opens a card payment
// for the sale's amount and answers the link; the answer comes back to the point of sale as a packet.
// Nothing is stored here: the service itself fills VendaPagamentoLink.
#include "common/ZuDialogs.h"
#include "common/ZuLogFile.h"
#include "common/ZuUtils.h"
#include "common/uRest.h"
#include "host/uParametro.h"
#include "modules/pagamento/LinkAntiFraude.h"
#include "modules/pagamento/uSMPagamento.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <boost/json.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace {

const char* const kFalhaLink = "Falha ao gerar link de pagamento!\r\n";

// One line of the day's link log, "dd/mm/yyyy às hh:nn:ss = text", appended under the file's lock
// (the lock every writer of that file takes), so that no line of another session is lost.
void LogLink(const std::string& texto)
{
    const rtl::TDateTime agora = zulog::Now();
    const std::string pasta = PastaAplicacao() + "LinkPagamento/";
    std::error_code ec;
    if (!std::filesystem::is_directory(pasta, ec)) {
        std::filesystem::create_directory(pasta, ec);
        if (ec) throw rtl::EInOutError("Cannot create directory \"" + pasta + "\". " + ec.message());
    }
    zulog::Append(pasta + rtl::FormatDateTime("dd-mm-yy", agora) + ".txt",
                  rtl::FormatDateTime("dd/mm/yyyy", agora) + " às " + rtl::FormatDateTime("hh:nn:ss", agora) + " = " +
                      texto + "\n");
}

// The reason of a refusal: the service's "mensagem" with each ";" as a line break, or the status.
std::string MotivoRecusa(const net::TRESTResponse& r)
{
    std::string motivo;
    boost::system::error_code ec;
    const boost::json::value v = boost::json::parse(r.Content, ec);
    if (!ec && v.is_object())
        if (const boost::json::value* m = v.as_object().if_contains("mensagem"); m && m->is_string())
            motivo = rtl::StringReplace(std::string(m->as_string()), ";", "\r\n", rtl::rfReplaceAll);
    if (motivo.empty()) motivo = std::to_string(r.StatusCode) + " - " + r.StatusText;
    return motivo;
}

void DefinirCampos(data::TClientDataSet& cds)
{
    auto& d = cds.FieldDefs();
    d.Add("ALP_Id", data::ftInteger);
    d.Add("Venda_Id", data::ftInteger);
    d.Add("LinkCurto", data::ftString, 3000);
    d.Add("Link", data::ftString, 3000);
    pagamento::CamposFinaisLink(cds);
    cds.CreateDataSet();
}

} // namespace

rtl::Variant TSMPagamento::DadosLinkDePagamento(std::int32_t iVenda_Id, std::int32_t iPessoa_Id,
                                                const std::string& sPessoaTelefone, const std::string& sPessoaEmail,
                                                rtl::Currency dValorTotal, bool eSubstituicao,
                                                std::int32_t iPassagem_Id, bool temMulta)
{
    pagamento::PedidoLinkPagamento pedido;
    pedido.ValorTotal = dValorTotal;
    pedido.Pessoa_Id = iPessoa_Id;
    pedido.ParcelaMinima = Parametro().AsInteger("ValorParcelaMinimaTEF");
    pedido.ParcelaMaxima = Parametro().AsInteger("QtdParcelaMaximaTEF");
    pedido.TempoExpiracao = Parametro().AsString("TempoExpiracaoLinkPagamento");
    pedido.eSubstituicao = eSubstituicao;
    pedido.Passagem_Id = iPassagem_Id;
    pedido.temMulta = temMulta;
    const std::string corpo = pagamento::CorpoLinkPagamento(pedido);

    LogLink("Requisição Link pagamento: Venda: " + std::to_string(iVenda_Id) + " | Pessoa_Id: " +
            std::to_string(iPessoa_Id) + " | Valor: " + FormatarMoeda(dValorTotal));

    const pagamento::CabecalhoLink cabecalho =
        pagamento::LerCabecalhoLink([&] { return Parametro().AsString("TokenLinkPagamentoKorvanePDV"); });
    const std::string url = Parametro().AsString("PagamentoPorLinkURL") + "/zgv/pagamento/link/" + std::to_string(iVenda_Id);

    TArrayParamRequest params;
    AdicionarParametroRequisicao(params, cabecalho.Nome, cabecalho.Valor, false, rpHTTPHEADER);
    const std::unique_ptr<net::TRESTResponse> resposta =
        ExecutarRequisicaoRest(net::TRESTRequestMethod::rmPOST, url, params, corpo, pagamento::OpcoesLinkPagamento());

    if (resposta->StatusCode < 200 || resposta->StatusCode > 204)
        GerarErro(std::string(kFalhaLink) + MotivoRecusa(*resposta));

    const std::optional<pagamento::RetornoLink> retorno = pagamento::LerRetornoLink(resposta->Content, kFalhaLink);
    data::TClientDataSet cds;
    DefinirCampos(cds);
    if (retorno) {
        cds.Append();
        cds.FieldByName("Venda_Id").SetAsInteger(iVenda_Id);
        cds.FieldByName("LinkCurto").SetAsString(rtl::Copy(retorno->LinkCurto, 1, 3000));
        cds.FieldByName("Link").SetAsString(rtl::Copy(retorno->Link, 1, 3000));
        pagamento::PreencherLink(cds, *retorno, iPessoa_Id, sPessoaTelefone, sPessoaEmail);
        cds.Post();
        cds.First();
    }
    return rtl::Variant(cds.Data());
}

rtl::Variant TSMPagamento::GerarLinkDePagamento(std::int32_t iVenda_Id, std::int32_t iPessoa_Id,
                                                const std::string& sPessoaTelefone, const std::string& sPessoaEmail,
                                                rtl::Currency dValorTotal)
{
    return DadosLinkDePagamento(iVenda_Id, iPessoa_Id, sPessoaTelefone, sPessoaEmail, dValorTotal, false, 0, false);
}

rtl::Variant TSMPagamento::GerarLinkDePagamentoSubstituicao(std::int32_t iVenda_Id, std::int32_t iPessoa_Id,
                                                            const std::string& sPessoaTelefone,
                                                            const std::string& sPessoaEmail, rtl::Currency dValorTotal,
                                                            std::int32_t iPassagem_Id, bool temMulta)
{
    return DadosLinkDePagamento(iVenda_Id, iPessoa_Id, sPessoaTelefone, sPessoaEmail, dValorTotal, true, iPassagem_Id,
                                temMulta);
}
