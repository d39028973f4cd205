// TSMPagamento: the anti-fraud analysis of a tele-sale's card payment. The buyer, the card (its first
// six digits and characters 13 to 16 only) and the sale's trips go to the outside anti-fraud service;
// its status and recommendation are kept in VendaTransacaoAntiFraude.
#include "common/ZuDialogs.h"
#include "common/uRest.h"
#include "common/uTipo/Pagamento.h"
#include "host/uParametro.h"
#include "host/uSMContainer.h"
#include "modules/pagamento/LinkAntiFraude.h"
#include "modules/pagamento/uSMPagamento.h"
#include "platform/db/NivelTransacao.h"
#include "platform/db/Query.h"
#include "platform/rtl/StrUtils.h"

#include <boost/json.hpp>

#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const kLogAntiFraude = "log/AntiFraude.txt";

// The row of the analysis. It names the sale without a foreign key, so the transaction that stays open
// while the service answers holds no lock on the sale.
const char* const kInserirAnalise =
    "INSERT INTO VendaTransacaoAntiFraude (Venda_Id, eStatus, eMensagem, CartaoNumero)"
    " VALUES (:Venda_Id, '', '', :CartaoNumero)";
const char* const kUltimoId = "SELECT LAST_INSERT_ID()";
const char* const kGravarAnalise =
    "UPDATE VendaTransacaoAntiFraude SET eStatus = :eStatus, eMensagem = :eMensagem"
    " WHERE Id = :Id AND Venda_Id = :Venda_Id";

// The sale's tickets through any of its item tables, each ticket once, with the names of its origin
// and destination agencies and its total (every missing part counted as 0).
const char* const kPassagensDaVenda =
    "SELECT P.Id,"
    " (SELECT S.Nome FROM Seccionamento S WHERE S.Codigo = P.CodOrig ORDER BY S.Id LIMIT 1) AS Origem,"
    " (SELECT S.Nome FROM Seccionamento S WHERE S.Codigo = P.CodDes ORDER BY S.Id LIMIT 1) AS Destino,"
    " IFNULL(P.Tarifa, 0) + IFNULL(P.TaxaEmb, 0) + IFNULL(P.Seguro, 0) + IFNULL(P.Pedagio, 0) + IFNULL(P.Balsa, 0)"
    "  + IFNULL(C.IntermediacaoValor, 0) + IFNULL(C.TaxaServicoValor, 0) AS Total,"
    " P.Viagem, P.HorPart, P.NomePass, P.NumDoc, P.OrgExp"
    " FROM (SELECT MSGPA50_Id FROM VendaItemBPe WHERE Venda_Id = :Venda_Id"
    "       UNION SELECT MSGPA50_Id FROM VendaItemECF WHERE Venda_Id = :Venda_Id"
    "       UNION SELECT MSGPA50_Id FROM VendaItem WHERE Venda_Id = :Venda_Id) I"
    " JOIN MyOrb.MSGPA50 P ON P.Id = I.MSGPA50_Id"
    " LEFT JOIN MyOrb.MSGPA50Complemento C ON C.MSGPA50_Id = P.Id"
    " ORDER BY P.Id";

std::vector<pagamento::ViagemAnalise> Viagens(std::int32_t Venda_Id)
{
    auto q = KorvaneServidor->CriarADQueryGravacao(kPassagensDaVenda);
    q->ParamByName("Venda_Id").SetAsInteger(Venda_Id);
    q->Open();
    std::vector<pagamento::ViagemAnalise> viagens;
    for (q->First(); !q->Eof(); q->Next()) {
        pagamento::ViagemAnalise v;
        v.Origem = q->FieldByName("Origem").AsString();
        v.Destino = q->FieldByName("Destino").AsString();
        v.Valor = q->FieldByName("Total").AsCurrency();
        v.Viagem = q->FieldByName("Viagem").AsDateTime();
        v.HorPart = q->FieldByName("HorPart").AsDateTime();
        v.NomePass = q->FieldByName("NomePass").AsString();
        v.NumDoc = q->FieldByName("NumDoc").AsString();
        v.OrgExp = q->FieldByName("OrgExp").AsString();
        viagens.push_back(std::move(v));
    }
    return viagens;
}

// A value of the answer as text: a string as it is, null as empty, anything else as its JSON text.
std::string Texto(const boost::json::value& v)
{
    if (v.is_string()) return std::string(v.as_string());
    if (v.is_null()) return {};
    return boost::json::serialize(v);
}

} // namespace

bool TSMPagamento::EnviarAnaliseAntiFraude(const std::shared_ptr<TAnaliseAntiFraude>& Parametros)
{
    try {
        if (!Parametros) GerarErro("Dados da análise não informados");
        TAnaliseAntiFraude& dados = *Parametros;
        db::NivelTransacao transacao(KorvaneServidor->ConexaoMysqlGravacao());

        {
            auto q = KorvaneServidor->CriarADQueryGravacao(kInserirAnalise);
            q->ParamByName("Venda_Id").SetAsInteger(dados.Venda_Id());
            q->ParamByName("CartaoNumero").SetAsString(pagamento::CartaoAnalise(dados.NumeroCartao()));
            q->ExecSQL();
        }
        {
            auto q = KorvaneServidor->CriarADQueryGravacao(kUltimoId);
            q->Open();
            dados.SetTransacao_Id(q->Fields(0).AsInteger());
        }

        const std::string email =
            dados.eMail().empty() ? pagamento::EmailAnalise(dados, Parametro().AsString("AntifraudeTelevendaDominioEmail"))
                                  : dados.eMail();
        const std::vector<pagamento::ViagemAnalise> viagens = Viagens(dados.Venda_Id());
        if (viagens.empty()) GerarErro("Não foi encontrada passagens para análise de crédito");
        const std::string corpo = pagamento::CorpoAnaliseAntiFraude(dados, email, viagens, rtl::Date());

        const std::string url = Parametro().AsString("AntifraudeTelevendaURL");
        const bool homologacao = Parametro().AsInteger("BPeTipoAmbiente") == 2;
        TArrayParamRequest params;
        // The access key travels in this header alone; it is never written to a log.
        AdicionarParametroRequisicao(
            params, "Authorization",
            Parametro().AsString(homologacao ? "AntifraudeTelevendaTokenHomologacao" : "AntifraudeTelevendaToken"), false,
            rpHTTPHEADER);
        const std::unique_ptr<net::TRESTResponse> resposta =
            ExecutarRequisicaoRest(net::TRESTRequestMethod::rmPOST, url, params, corpo, pagamento::OpcoesAntiFraude());

        std::string status, recomendacao;
        if (resposta->StatusCode >= 400) {
            // Not a failure of the call: the row stays empty and the payment is not approved.
            KorvaneServidor->LogTXT(std::to_string(resposta->StatusCode) + " " + resposta->Content, kLogAntiFraude);
        } else {
            boost::system::error_code ec;
            const boost::json::value json = boost::json::parse(resposta->Content, ec);
            if (ec || !json.is_object()) GerarErro("Resposta do serviço de anti fraude não é um objeto JSON.");
            for (const auto& par : json.as_object()) {
                if (par.key() == "recomendacao") recomendacao = Texto(par.value());
                else if (par.key() == "status") status = Texto(par.value());
            }
        }

        if (!status.empty()) {
            auto q = KorvaneServidor->CriarADQueryGravacao(kGravarAnalise);
            q->ParamByName("eStatus").SetAsString(rtl::AnsiUpperCase(status));
            q->ParamByName("eMensagem").SetAsString(recomendacao);
            q->ParamByName("Id").SetAsInteger(dados.Transacao_Id());
            q->ParamByName("Venda_Id").SetAsInteger(dados.Venda_Id());
            q->ExecSQL();
        }
        transacao.Confirmar();
        return status == "aprovado";
    } catch (const std::exception& e) {
        GerarErro(std::string("Erro ao analisar anti fraude: ") + e.what());
    }
}
