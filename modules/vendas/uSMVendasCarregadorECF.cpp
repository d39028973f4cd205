// TSMVendas: the fiscal-printer ticket record that the point of sale prints from, and the
// fiscal-printer sale item of a ticket for its cancellation.
// Tables read: MyOrb.MSGPA50, MyOrb.MSGPA50Complemento, MyOrb.DescontoItem, Seccionamento,
// Localidade, UF, Viagem, Horario, Linha, ALPPassagemEmitida, ALPPassagem, ALP, VendaItemECF, ECFItem;
// routines Func_LinhaPrefixoANTT, Func_ViagemItemPlataforma; the payment lines of TSMPagamento and
// the tax rates of TSMTarifa.
#include "host/uSMContainer.h"
#include "modules/pagamento/uSMPagamento.h"
#include "modules/tarifa/uSMTarifa.h"
#include "modules/vendas/CarregadorPacote.h"
#include "modules/vendas/CarregadorSql.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rtl/Currency.h"

#include <array>
#include <string>

namespace {

using namespace vendas;

// The record's 88 fields in the client's order; the fields that no statement column names stay NULL
// unless the payment step fills them.
const std::array<CampoCarga, 88> kCamposECF = {
    CampoInteiro("Id"), CampoTexto("Codigo", 5), CampoTexto("Empresa", 5), CampoTexto("Modelo", 10),
    CampoTexto("Serie", 5), CampoTexto("Bilhete", 10), CampoTexto("Descricao", 50),
    CampoTexto("AgenciaEmitente_Codigo", 4), CampoTexto("AgenteEmitente_CodigoSAT", 6),
    CampoTexto("Empresa_NomeUsual", 25), CampoTexto("Agencia_Emitente", 50), CampoTexto("Agente_Nome", 35),
    CampoTexto("Agente_Login", 25), CampoData("DataVenda"), CampoHora("HoraVenda"), CampoData("DataCaixa"),
    CampoData("DataSaida"), CampoHora("HoraSaida"), CampoData("DataViagem"), CampoHora("HoraViagem"),
    CampoTexto("Linha_Codigo", 5), CampoTexto("Sentido", 5), CampoTexto("Prefixo", 15), CampoTexto("Categoria", 2),
    CampoTexto("Poltrona", 2), CampoTexto("Origem_Codigo", 4), CampoTexto("Destino_Codigo", 4),
    CampoTexto("Embarque_Codigo", 4), CampoTexto("Desembarque_Codigo", 4), CampoTexto("Embarque", 60),
    CampoTexto("Desembarque", 60), CampoNumero("ICMSVlr"), CampoNumero("ICMS"), CampoNumero("OutrosVlr"),
    CampoNumero("Outros"), CampoTexto("TipoPagamento", 50), CampoTexto("FormaPagamento", 25),
    CampoTexto("Embarque_UF", 2), CampoTexto("Desembarque_UF", 2), CampoTexto("Plataforma", 6),
    CampoInteiro("UFEmb_Id"), CampoInteiro("UFDesemb_Id"), CampoTexto("TEF1Via", 500), CampoTexto("TEF2Via", 500),
    CampoTexto("Viagem_Tipo", 20), CampoNumero("Acerto_Valor"), CampoNumero("Acerto_ValorPago"),
    CampoNumero("Tarifa"), CampoNumero("Seguro"), CampoNumero("TaxaEmbarque"), CampoNumero("Adicional"),
    CampoNumero("Pedagio"), CampoNumero("Balsa"), CampoNumero("DescontoRecurso"), CampoNumero("DescontoEfetivo"),
    CampoNumero("DescontoLimite"), CampoNumero("DescontoAutorizado"), CampoInteiro("DescontoItem_Id"),
    CampoTexto("TipoBilhete", 2), CampoTexto("Situacao", 1), CampoTexto("Passageiro_Nome", 100),
    CampoTexto("Passageiro_NumeroDocto", 20), CampoTexto("Passageiro_OrgExpDocto", 10),
    CampoTexto("Passageiro_Telefone", 15), CampoInteiro("ALP_Id"), CampoInteiro("Venda_Id"),
    CampoTexto("Cliente_Nome", 35), CampoTexto("Cliente_Documento", 20), CampoInteiro("VendaItem_Id"),
    CampoLogico("Informatizado"), CampoInteiro("CodigoRecebimento"), CampoTexto("Layout", 1500),
    CampoTexto("Impressora", 50), CampoTexto("LPP", 50), CampoInteiro("Altura"), CampoInteiro("Largura"),
    CampoTexto("TituloImpressao", 50), CampoData("DataRegistro"), CampoHora("HoraRegistro"), CampoTexto("Tipo", 10),
    CampoInteiro("Observer_Id_Fila"), CampoTexto("Msg", 100), CampoLogico("Observer_Imprimiu"),
    CampoTexto("Observer_COO", 10), CampoTexto("Observer_CCF", 10), CampoTexto("Observer_NumeroSerie", 20),
    CampoMoeda("TarifaReal"), CampoMoeda("TarifaPromocional"),
};

// The ticket of the identity: the company as Codigo (or a ticket without one), the rest padded as
// stored; both end agencies must exist. The trip is the first confirmed one, with a vehicle type, of
// a schedule of the line in the ticket's direction leaving at the ticket's departure.
const char* const kSqlImpressaoECF =
    "SELECT P.Id, P.Codigo, P.Empresa, P.Modelo, P.Serie, P.Bilhete, CONCAT(SO.Nome, ' x ', SD.Nome) AS Descricao,"
    " P.CodAgExt AS AgenciaEmitente_Codigo, P.Operador AS AgenteEmitente_CodigoSAT, P.Venda AS DataVenda,"
    " P.Hora AS HoraVenda, P.DataCaixa, P.Saida AS DataSaida, P.HorInic AS HoraSaida, P.Viagem AS DataViagem,"
    " P.HorPart AS HoraViagem, P.CodLin AS Linha_Codigo, " ZU_SENTIDO_TEXTO " AS Sentido,"
    " Func_LinhaPrefixoANTT(P.Linha, P.Categ, TIMESTAMP(DATE(P.Venda), IFNULL(P.Hora, '00:00:00'))) AS Prefixo,"
    " P.Categ AS Categoria, IFNULL(P.Poltrona, '0') AS Poltrona, P.CodOrig AS Origem_Codigo,"
    " P.CodDes AS Destino_Codigo, P.CodEmb AS Embarque_Codigo, P.Desemb AS Desembarque_Codigo,"
    " CONCAT(P.CodOrig, '-', SO.Nome) AS Embarque, CONCAT(P.CodDes, '-', SD.Nome) AS Desembarque,"
    " UO.Sigla AS Embarque_UF, UD.Sigla AS Desembarque_UF, Func_ViagemItemPlataforma(VG.Id, SO.Id) AS Plataforma,"
    " UO.Id AS UFEmb_Id, UD.Id AS UFDesemb_Id, VG.Tipo AS Viagem_Tipo, P.Tarifa, P.Seguro, P.TaxaEmb AS TaxaEmbarque,"
    " " ZU_ADICIONAL " AS Adicional, P.Pedagio, P.Balsa, " ZU_DESCONTOS_PASSAGEM ","
    " P.TipoBilh AS TipoBilhete, P.SitBilh AS Situacao, P.NomePass AS Passageiro_Nome,"
    " P.NumDoc AS Passageiro_NumeroDocto, P.OrgExp AS Passageiro_OrgExpDocto, P.Fone AS Passageiro_Telefone,"
    " (SELECT A.Id FROM ALPPassagemEmitida E JOIN ALPPassagem AP ON AP.Id = E.ALPPassagem_Id"
    "   JOIN ALP A ON A.Id = AP.ALP_Id WHERE E.MSGPA50_Id = P.Id ORDER BY E.Id LIMIT 1) AS ALP_Id,"
    " (SELECT VE.Venda_Id FROM VendaItemECF VE WHERE VE.MSGPA50_Id = P.Id ORDER BY VE.Id LIMIT 1) AS Venda_Id,"
    " 1 AS Informatizado, IFNULL(C.TarifaReal, 0) AS TarifaReal, IFNULL(C.TarifaPromocional, 0) AS TarifaPromocional"
    " FROM MyOrb.MSGPA50 P"
    " JOIN Seccionamento SO ON SO.Codigo = P.CodOrig"
    " JOIN Seccionamento SD ON SD.Codigo = P.CodDes"
    " LEFT JOIN Localidade LO ON LO.Id = SO.Localidade_Id LEFT JOIN UF UO ON UO.Id = LO.UF_Id"
    " LEFT JOIN Localidade LD ON LD.Id = SD.Localidade_Id LEFT JOIN UF UD ON UD.Id = LD.UF_Id"
    " LEFT JOIN MyOrb.MSGPA50Complemento C ON C.MSGPA50_Id = P.Id"
    " LEFT JOIN Viagem VG ON VG.Id = (SELECT V.Id FROM Viagem V JOIN Horario H ON H.Id = V.Horario_Id"
    "   JOIN Linha L ON L.Id = H.Linha_Id"
    "  WHERE L.Codigo = P.CodLin AND H.Sentido = " ZU_SENTIDO_TEXTO " AND V.DataSaida = P.Saida"
    "    AND V.HoraSaida = P.HorInic AND V.Confirmado = 1 AND V.TipoVeiculo_Id IS NOT NULL ORDER BY V.Id LIMIT 1)"
    " WHERE" ZU_PASSAGEM_ECF " LIMIT 1";

// Gives one row for each fiscal-printer item of the ticket, in the order the items were numbered,
// so a ticket with several items returns several rows and one without an item returns none. The
// ECFItem join is optional: without that row PDV is NULL but the item still appears. ValorTotal
// counts a NULL part as 0, because a plain sum in SQL would turn NULL as a whole: fare 100.00,
// insurance NULL and boarding tax 5.50 give 105.50.
const char* const kSqlPassagemECF =
    "SELECT VE.Venda_Id, VE.MSGPA50_Id AS Passagem_Id, VE.NumeroECF, VE.COO, VE.CCF, VE.DataImpressao, VE.ECFItem_Id,"
    " VE.COOVinculado, VE.CCFVinculado, VE.COOCancelado, VE.CCFCancelado, P.Venda AS DataVenda,"
    " IFNULL(P.Tarifa, 0) + IFNULL(P.Seguro, 0) + IFNULL(P.TaxaEmb, 0) + IFNULL(P.Pedagio, 0) + IFNULL(P.Balsa, 0)"
    "   AS ValorTotal, EI.PDV"
    " FROM MyOrb.MSGPA50 P JOIN VendaItemECF VE ON VE.MSGPA50_Id = P.Id"
    " LEFT JOIN ECFItem EI ON EI.Id = VE.ECFItem_Id"
    " WHERE" ZU_PASSAGEM_ECF " ORDER BY VE.Id";

// Both statements of this unit end in the same ZU_PASSAGEM_ECF condition, so one set of bindings
// serves them both. The values go in exactly as the caller gave them, since the padding is left to
// the SQL. Renaming a key here means changing that shared condition too.
db::TParamValues Identidade(const std::string& e, const std::string& m, const std::string& s, const std::string& b)
{
    return {{"Empresa", e}, {"Modelo", m}, {"Serie", s}, {"Bilhete", b}};
}

// The payment lines of the sale as the record prints them: the description of every line joined by
// " | " (a plan it does not name adds nothing after its separator), and the receipts and amount of
// the last line.
void PreencherPagamento(data::TClientDataSet& registro, std::int32_t pVenda_Id)
{
    TSMPagamento pagamento;
    data::TClientDataSet formas;
    // The payment module hands back a packed data set, which is unpacked into a local one so that
    // it can be walked line by line. The order of the lines in that packet matters, because it
    // decides both the text and which line counts as the last.
    formas.SetData(pagamento.RetornarFormasDePagamento(pVenda_Id).AsBytes());
    std::string descricao;
    bool primeira = true;
    for (formas.First(); !formas.Eof(); formas.Next()) {
        // The separator is added before the plan is looked at, so it depends on the position of
        // the line and not on whether the plan has a name. Plans 10, 99 and 39 give "Dinheiro |  |
        // PIX", with an empty place in the middle.
        if (!primeira) descricao += " | ";
        primeira = false;
        switch (formas.FieldByName("PlanoPagto_Id").AsInteger()) {
        case 10: descricao += "Dinheiro"; break;
        // The text ends in a space of its own, so three instalments followed by PIX read "Cartão
        // crédito 3x  | PIX", with two spaces before the bar.
        case 14: descricao += "Cartão crédito " + formas.FieldByName("QtdParcelas").AsString() + "x "; break;
        case 15: descricao += "Cartão débito"; break;
        case 39: descricao += "PIX"; break;
        default: break;
        }
        // These three fields are overwritten on each pass rather than added up. A sale paid with
        // 80.00 by card and then 20.00 in cash leaves 20.00 in Acerto_Valor, along with the
        // receipts of the cash line. With no payment line the loop never runs and they keep the
        // value they had.
        registro.FieldByName("TEF1Via").SetValue(formas.FieldByName("Comprovante1Via").Value());
        registro.FieldByName("TEF2Via").SetValue(formas.FieldByName("Comprovante2Via").Value());
        registro.FieldByName("Acerto_Valor").SetValue(formas.FieldByName("Valor").Value());
    }
    // The cuts match the widths declared in kCamposECF, 25 and 50, and have to change with them.
    // "Dinheiro | PIX | Dinheiro | PIX" has 31 characters: FormaPagamento keeps "Dinheiro | PIX |
    // Dinheiro", while TipoPagamento holds it whole. Without payment lines both become empty text,
    // not NULL.
    registro.FieldByName("FormaPagamento").SetAsString(rtl::LeftStr(descricao, 25));
    registro.FieldByName("TipoPagamento").SetAsString(rtl::LeftStr(descricao, 50));
}

} // namespace

// Builds the record in three steps: the fixed layout, the ticket's columns copied by name, and the
// payment and tax fields worked out for the copied row. The result is true whenever nothing
// raises, even if no ticket matched, so a caller has to look at the rows in pDados to learn
// whether the ticket was found.
bool TSMVendas::CarregarDadosImpressaoECF(const std::string& pEmpresa, const std::string& pModelo,
                                          const std::string& pSerie, const std::string& pBilhete,
                                          rpc::Out<rtl::Variant>& pDados, std::int32_t pVenda_Id)
{
    data::TClientDataSet registro;
    // The layout has to exist before any row is copied, because it also holds fields that the
    // statement does not return, such as TEF1Via and ICMSVlr, which the step below fills.
    DefinirCampos(registro, kCamposECF);
    // The ticket is read over the write connection, so the record does not depend on the read
    // connection having caught up with a ticket that was just stored.
    auto q = KorvaneServidor->GetDataSet(kSqlImpressaoECF, KorvaneServidor->ConexaoMysqlGravacao(),
                                         Identidade(pEmpresa, pModelo, pSerie, pBilhete));
    CopiarLinhas(registro, *q, [&](data::TClientDataSet& r, db::Query& p) {
        const rtl::Currency tarifa = p.FieldByName("Tarifa").AsCurrency();
        // A fare of zero or less takes this branch. The return leaves only the row's completing
        // step, so the ticket still goes into the packet, with FormaPagamento, the receipts and
        // the four tax fields left unfilled.
        if (tarifa <= rtl::Currency()) {
            // A free ticket: no payment is read and no tax shown.
            r.FieldByName("TipoPagamento").SetAsString("GRATUITO - VENDA PROIBIDA");
            return;
        }
        // The payments come from the sale number passed by the caller, not from the Venda_Id
        // column that the statement finds through the fiscal-printer item. The caller must
        // therefore pass the sale this ticket belongs to.
        PreencherPagamento(r, pVenda_Id);
        TSMTarifa tarifas;
        // The rate is looked up by the boarding agency, P.CodEmb, which is a separate column from
        // the origin, P.CodOrig, whose code and name make up the printed Embarque text.
        const double icms = tarifas.ICMSAgencia(p.FieldByName("Embarque_Codigo").AsString());
        const double outros = tarifas.OutrosTributos("OutrosTributos");
        r.FieldByName("ICMS").SetAsFloat(icms);
        // Both rates are percentages applied to the fare alone, without insurance, boarding tax or
        // toll: a fare of 150.00 at 12 gives 18.00. Passing the product through Currency brings it
        // to that type's fixed decimals before it is stored in a floating-point field.
        r.FieldByName("ICMSVlr").SetAsFloat(rtl::Currency(tarifa.ToDouble() * icms / 100.0).ToDouble());
        r.FieldByName("Outros").SetAsFloat(outros);
        r.FieldByName("OutrosVlr").SetAsFloat(rtl::Currency(tarifa.ToDouble() * outros / 100.0).ToDouble());
    });
    pDados = rtl::Variant(registro.Data());
    return true;
}

// Returns the rows of kSqlPassagemECF as they are and raises no error of its own when there are
// none, so the caller has to check for a ticket without a fiscal-printer item.
rtl::Variant TSMVendas::CarregarDadosPassagemECF(const std::string& pEmpresa, const std::string& pModelo,
                                                 const std::string& pSerie, const std::string& pBilhete)
{
    // The log entry comes before the query, so the request is recorded even when the query fails
    // or finds nothing.
    KorvaneServidor->InserirLog("Carregando dados da passagem para cancelamento: " + pEmpresa + " " + pModelo + " " +
                                pSerie + " " + pBilhete);
    return KorvaneServidor->ResultOleVariantMaster(kSqlPassagemECF, Identidade(pEmpresa, pModelo, pSerie, pBilhete));
}
