// TSMVendas: the payments of internet sales still pending, and their confirmation from the status the
// maker's sales API reports for a payment.
//
// The status request is a GET of APIv4URL + "sales/zgv/payment_status/" + the payment id with the sales
// API's token (APIv4Authorization) as the Authorization header, sent unchanged and never logged; peer
// certificates are always verified, TLS 1.2 or later, 60 s to connect and 60 s of silence at most. A
// request that fails leaves one line in log/ConfirmarVendaWeb.txt and answers false.
#include "common/ZuDialogs.h"
#include "common/uRest.h"
#include "host/uParametro.h"
#include "host/uSMContainer.h"
#include "modules/vendas/SeguroViagem.h"
#include "modules/vendas/uSMVendas.h"
#include "modules/vendas/uSMVendasFormas.h"
#include "platform/db/NivelTransacao.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <boost/json.hpp>

#include <atomic>
#include <exception>
#include <mutex>
#include <string>

namespace {

const char* const kLogConfirmarVendaWeb = "log/ConfirmarVendaWeb.txt";

std::atomic<long> gConexaoMs{60000};
std::atomic<long> gLeituraMs{60000};
std::mutex gCaMutex;
std::string gCaFile;

TOpcoesRequisicaoRest OpcoesStatusPagamento()
{
    TOpcoesRequisicaoRest o;
    o.TimeoutMs = 0; // the two time-outs below bound the exchange
    o.ConnectTimeoutMs = gConexaoMs;
    o.ReadTimeoutMs = gLeituraMs;
    o.MinimoTls12 = true;
    std::lock_guard<std::mutex> trava(gCaMutex);
    o.CaFile = gCaFile;
    return o;
}

// Internet tickets ("15") sold between the two dates reach their sale through the first of their BPe,
// fiscal-printer or printed-form items; of those sales with a customer, every payment that no
// situation approves, with each of its situations that says nothing yet (none, empty or "Pendente").
const char* const kPagamentosPendentes =
    "SELECT V.Id AS Venda_Id, V.DataOperacao, Pe.Nome AS Cliente_Nome,"
    "  COALESCE(PF.CPF, PJ.CNPJ) AS Cliente_Documento, VP.Id AS PagamentoId, VP.Tipo AS PagamentoTipo,"
    "  VP.Valor AS PagamentoValor, VP.DataHoraRegistro AS PagamentoDataHora, S.Situacao"
    " FROM (SELECT DISTINCT COALESCE("
    "      (SELECT B.Venda_Id FROM VendaItemBPe B WHERE B.MSGPA50_Id = P.Id ORDER BY B.Id LIMIT 1),"
    "      (SELECT E.Venda_Id FROM VendaItemECF E WHERE E.MSGPA50_Id = P.Id ORDER BY E.Id LIMIT 1),"
    "      (SELECT I.Venda_Id FROM VendaItem I WHERE I.MSGPA50_Id = P.Id ORDER BY I.Id LIMIT 1)) AS Venda_Id"
    "    FROM MyOrb.MSGPA50 P"
    "   WHERE P.TipoBilh = '15' AND DATE(P.Venda) BETWEEN :DataInicial AND :DataFinal) T"
    "  JOIN Venda V ON V.Id = T.Venda_Id"
    "  JOIN VendaPagamento VP ON VP.Venda_Id = V.Id"
    "  LEFT JOIN VendaPagamentoSituacao S ON S.VendaPagamento_Id = VP.Id"
    "  LEFT JOIN Pessoa Pe ON Pe.Id = V.Pessoa_Id_Cliente"
    "  LEFT JOIN PessoaFisica PF ON PF.Pessoa_Id = V.Pessoa_Id_Cliente"
    "  LEFT JOIN PessoaJuridica PJ ON PJ.Pessoa_Id = V.Pessoa_Id_Cliente"
    " WHERE V.Pessoa_Id_Cliente IS NOT NULL AND (:Todos = 0 OR V.Pessoa_Id_Cliente = :Cliente_Id)"
    "  AND (S.Situacao IS NULL OR S.Situacao IN ('', 'Pendente'))"
    "  AND NOT EXISTS (SELECT 1 FROM VendaPagamentoSituacao A WHERE A.VendaPagamento_Id = VP.Id"
    "    AND A.Situacao IN ('Aprovado', 'Confirmado', 'Autorizado'))"
    " GROUP BY V.Id, VP.Id, S.Situacao"
    " ORDER BY V.Id DESC, VP.Id, S.Situacao";

const char* const kTravarVendaDoPagamento =
    "SELECT V.Id FROM VendaPagamento P JOIN Venda V ON V.Id = P.Venda_Id WHERE P.Id = :Id FOR UPDATE";
const char* const kConfirmarVenda = "UPDATE Venda SET Confirmada = 1 WHERE Id = :Id";

// The value of a JSON member as text: a string as it is, anything else in JSON notation.
std::string TextoDoValor(const boost::json::value& v)
{
    if (v.is_string()) return std::string(v.as_string());
    return boost::json::serialize(v);
}

// The status of the reply: the value of the third member of the last element of "statuses" (empty
// when that element has no third member). A reply that is not a JSON object raises.
std::string StatusDaResposta(const std::string& corpo)
{
    boost::system::error_code ec;
    const boost::json::value v = boost::json::parse(corpo, ec);
    if (ec || !v.is_object()) GerarErro("Resposta da API não é um objeto JSON.");
    std::string status;
    for (const auto& membro : v.as_object()) {
        if (membro.key() != "statuses" || !membro.value().is_array()) continue;
        for (const boost::json::value& elemento : membro.value().as_array()) {
            status.clear();
            if (!elemento.is_object() || elemento.as_object().size() < 3) continue;
            status = TextoDoValor((elemento.as_object().begin() + 2)->value());
        }
    }
    return status;
}

} // namespace

void TSMVendas::DefinirRequisicaoPagamentoInternet(long conexaoMs, long leituraMs, const std::string& caFile)
{
    gConexaoMs = conexaoMs;
    gLeituraMs = leituraMs;
    std::lock_guard<std::mutex> trava(gCaMutex);
    gCaFile = caFile;
}

rtl::Variant TSMVendas::ConsultarPagamentoPendenteInternet(std::int32_t iCliente_Id, rtl::TDateTime DataInicial,
                                                           rtl::TDateTime DataFinal)
{
    db::Query q;
    q.SetConnection(KorvaneServidor->ConexaoMysqlGravacao());
    q.SetSQL(kPagamentosPendentes);
    db::AssignParams(q.Params(), {{"DataInicial", rtl::FormatDateTime("yyyy-mm-dd", DataInicial)},
                                  {"DataFinal", rtl::FormatDateTime("yyyy-mm-dd", DataFinal)},
                                  {"Todos", iCliente_Id},
                                  {"Cliente_Id", iCliente_Id}});
    q.Open();
    return KorvaneServidor->ResultOleVariantQuery(q);
}

bool TSMVendas::ConfirmarPagamentoVendaInternet(std::int32_t iPagamento_Id)
{
    const std::string base = rtl::Trim(Parametro().AsString("APIv4URL"));
    if (base.empty()) GerarErro("Parâmetro não configurado para confirmar pagamento venda internet: APIv4URL");
    const std::string url = base + "sales/zgv/payment_status/" + std::to_string(iPagamento_Id);

    TArrayParamRequest params;
    AdicionarParametroRequisicao(params, "Authorization", Parametro().AsString("APIv4Authorization"), false,
                                 rpHTTPHEADER);
    AdicionarParametroRequisicao(params, "Content-Type", "application/json; charset=UTF-8", false, rpHTTPHEADER);
    std::string corpo;
    try {
        const auto r = ExecutarRequisicaoRest(net::TRESTRequestMethod::rmGET, url, params, "", OpcoesStatusPagamento());
        if (r->StatusCode < 200 || r->StatusCode >= 300) {
            KorvaneServidor->LogTXT(seguro::LinhaFalhaHttp(r->StatusCode, r->StatusText), kLogConfirmarVendaWeb);
            return false;
        }
        corpo = r->Content;
    } catch (const ERequisicaoRest& e) {
        KorvaneServidor->LogTXT(seguro::LinhaFalhaRequisicao(e), kLogConfirmarVendaWeb);
        return false;
    } catch (const std::exception& e) {
        KorvaneServidor->LogTXT(std::string("Error: [") + rtl::ExceptionClassName(e) + "] " + e.what(),
                                kLogConfirmarVendaWeb);
        return false;
    }

    const std::string status = StatusDaResposta(corpo);
    if (!rtl::SameText(status, "Aprovado") && !rtl::SameText(status, "Confirmado")) return false;
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    db::NivelTransacao nivel(c, true);
    const std::int32_t venda =
        vendas::Consultar<std::int32_t>(c, kTravarVendaDoPagamento, {{"Id", iPagamento_Id}}, "Id");
    if (venda != 0) vendas::Executar(c, kConfirmarVenda, {{"Id", venda}});
    nivel.Confirmar();
    return true;
}
