// TSMVendas: the reprint of one ticket of a confirmed sale on its computerised form. The layout comes
// from the layout generator with the reprint mark set (DescricaoSAT carries "/R"), with the payment
// descriptions and tax texts a reprint prints: the sale's payment lines for a paying ticket, the kind
// of gratuity for a free one. Reads only, on the session's write connection.
//
// Tables read: Venda, MyOrb.MSGPA50, Seccionamento, Linha, and what the payments, fares and layout
// calls read.
#include "common/ZuDialogs.h"
#include "common/uLayoutImpressao.h"
#include "host/uSMContainer.h"
#include "modules/pagamento/uSMPagamento.h"
#include "modules/tarifa/uSMTarifa.h"
#include "modules/vendas/CarregadorSql.h"
#include "modules/vendas/TributosLayout.h"
#include "modules/vendas/uSMVendas.h"
#include "modules/vendas/uSMVendasFormas.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Query.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/StrUtils.h"

#include <memory>
#include <string>

namespace {

using namespace vendas;

// NULL is a sale not confirmed; no sale row reads the same.
const char* const kSqlVendaConfirmada = "SELECT Confirmada FROM Venda WHERE Id = :Venda_Id";

// The ticket by its padded identity; its boarding and alighting stops must be agencies.
const char* const kSqlPassagemReimpressao =
    "SELECT P.Id, P.Codigo, P.Bilhete, P.CodEmb, P.TipoBilh, CAST(IFNULL(P.TaxaEmb, 0) AS DECIMAL(18,4)) AS TaxaEmb,"
    " CAST(" ZU_ADICIONAL " AS DECIMAL(18,4)) AS Adicional"
    " FROM MyOrb.MSGPA50 P"
    " JOIN Seccionamento SE ON SE.Codigo = P.CodEmb"
    " JOIN Seccionamento SDE ON SDE.Codigo = P.Desemb"
    " WHERE P.Codigo = LPAD(:Empresa, 5, '0') AND P.Modelo = LPAD(:Modelo, 10, ' ')"
    "   AND P.Serie = LPAD(:Serie, 5, ' ') AND P.Bilhete = LPAD(:Bilhete, 10, '0')"
    " ORDER BY P.Id";

// The description a free ticket reprints by its kind; other kinds print none.
const char* GratuidadeReimpressao(const std::string& tipoBilh)
{
    if (tipoBilh == "06") return "Autorização de Viagem - Passe livre";
    if (tipoBilh == "11") return "Bilhete de Viagem do Idoso";
    if (tipoBilh == "08") return "Gratuidade de Criança";
    if (tipoBilh == "09") return "Passe livre auditores e Agente de trabalho";
    return nullptr;
}

// The payment descriptions of a paying ticket: the web or phone-sale text for a kind "15", else the
// sale's payment lines in order.
void FormasPagamentoImpressao(std::int32_t Venda_Id, const std::string& tipoBilh, rtl::TStringList& formas)
{
    if (rtl::SameText(tipoBilh, "15")) {
        formas.Add("CARTÃO DE CRÉDITO WEB/TELEVENDA");
        return;
    }
    TSMPagamento pagamento;
    data::TClientDataSet linhas;
    linhas.SetData(pagamento.RetornarFormasDePagamento(Venda_Id).AsBytes());
    for (linhas.First(); !linhas.Eof(); linhas.Next()) formas.Add(linhas.FieldByName("TipoPagamento").AsString());
}

} // namespace

bool TSMVendas::GerarReImpressaoVenda(const std::string& /*Agencia*/, const std::string& Empresa,
                                      const std::string& Modelo, const std::string& Serie, const std::string& Bilhete,
                                      std::int32_t Venda_Id, std::int32_t Terminal_Id,
                                      rpc::Out<std::shared_ptr<TLayout>>& Layout, double Tarifa,
                                      bool /*pSubistituicao*/)
{
    KorvaneServidor->InserirLog("GerarReImpressao_Venda - 9598");
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    Layout = std::shared_ptr<TLayout>();
    if (!Consultar<bool>(c, kSqlVendaConfirmada, {{"Venda_Id", Venda_Id}}, "Confirmada"))
        GerarErro("Venda não confirmada!");

    auto t = KorvaneServidor->GetDataSet(kSqlPassagemReimpressao, c,
                                         {{"Empresa", Empresa}, {"Modelo", Modelo}, {"Serie", Serie}, {"Bilhete", Bilhete}});
    KorvaneServidor->InserirLog("**** Itens da venda");
    KorvaneServidor->InserirLog("**** Quantidade -> " + std::to_string(t->RecordCount()));
    // Without the ticket there is nothing to lay out: the layout stays nil.
    if (t->IsEmpty()) return true;

    rtl::TStringList formas;
    std::string icms, outros;
    const std::string tipoBilh = t->FieldByName("TipoBilh").AsString();
    const rtl::Currency tarifa(Tarifa);
    if (tarifa <= rtl::Currency()) {
        if (t->FieldByName("TaxaEmb").AsCurrency() == rtl::Currency() &&
            t->FieldByName("Adicional").AsCurrency() == rtl::Currency())
            if (const char* texto = GratuidadeReimpressao(tipoBilh)) formas.Add(texto);
    } else {
        FormasPagamentoImpressao(Venda_Id, tipoBilh, formas);
        TSMTarifa tarifas;
        icms = TextoTributoLayout(tarifa, tarifas.ICMSAgencia(t->FieldByName("CodEmb").AsString()));
        outros = TextoTributoLayout(tarifa, tarifas.OutrosTributos("OutrosTributos"));
    }

    KorvaneServidor->InserirLog("Gerando layout de Reimpressão de Bilhete Nº " + Bilhete);
    GerarLayoutImpressao_NEW(Empresa, Modelo, Serie, Bilhete, Terminal_Id, Layout, formas, icms, outros, true);
    return true;
}
