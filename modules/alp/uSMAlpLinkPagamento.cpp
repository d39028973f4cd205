// TSMAlp: the payment link of a phone-sale or web ALP. The outside payment-link service opens a card
// payment for the ALP's passages; the link comes back as a packet, which the point of sale then hands
// back to be stored. Tables: AlpPagamentoLink, ALP, Pessoa, Parametro.
#include "common/ZuDialogs.h"
#include "common/uRest.h"
#include "host/uParametro.h"
#include "host/uSMContainer.h"
#include "modules/alp/AlpSql.h"
#include "modules/alp/uSMAlp.h"
#include "modules/pagamento/LinkAntiFraude.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/NivelTransacao.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <cctype>
#include <memory>
#include <optional>
#include <string>

using alp::Abrir;
using alp::Executar;

namespace {

const char* const kFalhaLink = "Erro ao gerar o link de pagamento.\r\n";
const char* const kLogLink = "log/LinkPagamento.txt";

void DefinirCampos(data::TClientDataSet& cds)
{
    auto& d = cds.FieldDefs();
    d.Add("ALP_Id", data::ftInteger);
    d.Add("LinkCurto", data::ftMemo);
    d.Add("Link", data::ftMemo);
    pagamento::CamposFinaisLink(cds);
    cds.CreateDataSet();
}

std::string Digitos(const std::string& s)
{
    std::string d;
    for (const char ch : s)
        if (std::isdigit(static_cast<unsigned char>(ch))) d += ch;
    return d;
}

const char* const kSqlLinkExiste = "SELECT 1 FROM AlpPagamentoLink WHERE LinkCurto = :LinkCurto LIMIT 1";
// Serialises the storing of one ALP's links, so that two stores of one link leave one row.
const char* const kSqlTravarAlp = "SELECT Id FROM ALP WHERE Id = :Id FOR UPDATE";
const char* const kSqlInserirLink =
    "INSERT INTO AlpPagamentoLink (Alp_Id, LinkCurto, Link, DataHoraCriacao, DataHoraExpiracao, CodigoEstabelecimento)"
    " VALUES (:Alp_Id, :LinkCurto, :Link, :DataHoraCriacao, :DataHoraExpiracao, :CodigoEstabelecimento)";
const char* const kSqlCarregarLinks =
    "SELECT L.Alp_Id, L.Link, L.LinkCurto, A.Pessoa_Id_Cliente AS ClienteId,"
    " IFNULL(NULLIF(P.Telefone3, ''), P.Telefone1) AS ClienteCelular, P.eMailWeb AS ClienteEmail,"
    " L.DataHoraCriacao, L.DataHoraExpiracao, L.CodigoEstabelecimento"
    " FROM AlpPagamentoLink L JOIN ALP A ON A.Id = L.Alp_Id LEFT JOIN Pessoa P ON P.Id = A.Pessoa_Id_Cliente"
    " WHERE L.Alp_Id = :Alp_Id AND (:IncluirExpirado = 1 OR L.DataHoraExpiracao > CURRENT_TIMESTAMP)"
    " ORDER BY L.Id";

} // namespace

rtl::Variant TSMAlp::GerarLinkDePagamento(std::int32_t iALP_Id, std::int32_t iPessoa_Id, const std::string& sTipoALP,
                                          const std::string& sTelefone, const std::string& sEmail,
                                          rtl::Currency TotalPassagens)
{
    const std::int32_t minima = Parametro().AsInteger("ValorParcelaMinimaTEF");
    if (minima <= 0)
        GerarErro("Falha ao carregar parametro!\rParametro ValorParcelaMinimaTEF deve ser maior que zero!");
    const std::string corpo =
        pagamento::CorpoLinkPagamentoAlp(TotalPassagens, iPessoa_Id, Parametro().AsString("TempoExpiracaoLinkPagamento"),
                                         minima, Parametro().AsInteger("QtdParcelaMaximaTEF"), sTipoALP);
    const pagamento::CabecalhoLink cabecalho =
        pagamento::LerCabecalhoLink([&] { return Parametro().AsString("TokenLinkPagamentoKorvanePDV"); });
    const std::string url =
        Parametro().AsString("PagamentoPorLinkURL") + "/" + "zgv/pagamento/link" + "/" + std::to_string(iALP_Id);

    TArrayParamRequest params;
    AdicionarParametroRequisicao(params, cabecalho.Nome, cabecalho.Valor, false, rpHTTPHEADER);
    const std::unique_ptr<net::TRESTResponse> resposta = ExecutarRequisicaoRest(
        net::TRESTRequestMethod::rmPOST, url, params, corpo, pagamento::OpcoesLinkPagamentoAlp());
    if (resposta->StatusCode < 200 || resposta->StatusCode > 299) {
        const std::string erro = kFalhaLink + resposta->Content;
        KorvaneServidor->LogTXT(erro, kLogLink);
        GerarErro(erro);
    }

    const std::optional<pagamento::RetornoLink> retorno = pagamento::LerRetornoLink(resposta->Content, kFalhaLink);
    data::TClientDataSet cds;
    DefinirCampos(cds);
    if (retorno) {
        cds.Append();
        cds.FieldByName("ALP_Id").SetAsInteger(iALP_Id);
        cds.FieldByName("LinkCurto").SetAsString(retorno->LinkCurto);
        cds.FieldByName("Link").SetAsString(retorno->Link);
        pagamento::PreencherLink(cds, *retorno, iPessoa_Id, Digitos(sTelefone), sEmail);
        cds.Post();
        cds.First();
    }
    return rtl::Variant(cds.Data());
}

void TSMAlp::GravarAlpPagamentoLink(const rtl::Variant& cds)
{
    data::TClientDataSet link;
    link.SetData(cds.AsBytes());
    if (link.IsEmpty()) return;
    link.First();
    const std::int32_t alp = link.FieldByName("ALP_Id").AsInteger();
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    db::NivelTransacao t(c);
    Abrir(c, kSqlTravarAlp, {{"Id", alp}});
    if (Abrir(c, kSqlLinkExiste, {{"LinkCurto", link.FieldByName("LinkCurto").AsString()}})->IsEmpty())
        Executar(c, kSqlInserirLink,
                 {{"Alp_Id", alp},
                  {"LinkCurto", link.FieldByName("LinkCurto").AsString()},
                  {"Link", link.FieldByName("Link").AsString()},
                  {"DataHoraCriacao", link.FieldByName("DataHoraCriacao").Value()},
                  {"DataHoraExpiracao", link.FieldByName("DataHoraExpiracao").Value()},
                  {"CodigoEstabelecimento", link.FieldByName("CodigoEstabelecimento").AsString()}});
    t.Confirmar();
}

rtl::Variant TSMAlp::CarregarAlpPagamentoLink(std::int32_t pAlp_Id, bool IncluirExpirado)
{
    return KorvaneServidor->ResultOleVariant(kSqlCarregarLinks, {{"Alp_Id", pAlp_Id}, {"IncluirExpirado", IncluirExpirado ? 1 : 0}});
}
