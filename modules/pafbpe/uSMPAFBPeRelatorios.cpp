// TSMPAFBPe: the boarding coupons and the identified sales of a month, on the session's write
// connection.
#include "host/uSMContainer.h"
#include "modules/pafbpe/PAFBPeSql.h"
#include "modules/pafbpe/uSMPAFBPe.h"
#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"

#include <memory>
#include <string>

using namespace pafbpe;

namespace {

// One row per payment of the sale (VendaPagamento is the coupon's payment plan). The line, its
// company, authority and ends, the credit voucher, the DAV and the net-fare discount may be missing.
const std::string kCupomDeEmbarque =
    "SELECT PoderConcedente.Descricao AS PoderConcedente, LinhaEmpresaJuridica.CNPJ AS Empresa_CNPJ,"
    " LinhaEmpresa.Nome AS Empresa_RazaoSocial, VendaItemBPe.ChaveAcesso, VendaItemBPe.Protocolo,"
    " VendaItemBPe.DataHoraAutorizacao, VendaItemBPe.DataHoraContingencia, CCEPassagem.Numero AS CCE,"
    " DAVPassagem.Numero AS DAV, '0' AS DAF, '01' AS Modalidade,"
    " Func_LinhaPrefixoANTT(Passagem.CodLin, Passagem.Categ, TIMESTAMP(DATE(Passagem.Venda), Passagem.Hora))"
    "   AS Linha_Prefixo,"
    " CASE WHEN UFOrigem.Sigla <> UFDestino.Sigla THEN 'Interestadual' ELSE 'Intermunicipal' END AS Categoria,"
    " Passagem.CodLin AS Linha_Codigo, CONCAT(SeccOrigemLinha.Nome, '=', SeccDestinoLinha.Nome) AS Linha_Descricao,"
    " Passagem.CodEmb AS Codigo_Embarque, CONCAT(Passagem.CodEmb, '-', Origem.Nome) AS Embarque,"
    " CONCAT(Passagem.Desemb, '-', Destino.Nome) AS Desembarque, Passagem.CodDes AS Codigo_Destino,"
    " Passagem.Desemb AS Codigo_Desembarque, UFOrigem.Sigla AS UF_Origem, Passagem.Categ AS TipoServico,"
    " Passagem.Viagem AS DataViagem, Passagem.HorInic AS HoraViagem, Passagem.Saida AS DataSaida,"
    " Passagem.HorPart AS HoraSaida, Passagem.Serie, Passagem.Bilhete AS Numero, Passagem.Id AS Passagem_Id,"
    " ViagemPassagem.Tipo AS TipoViagem, Passagem.Poltrona, ViagemPassagem.Id AS Viagem_Id,"
    " Func_ViagemItemPlataforma(ViagemPassagem.Id, Origem.Id) AS Plataforma,"
    " CASE WHEN DescontoLiquido.ValorDesconto > 0 THEN '1' ELSE '0' END AS TemDescontoPromocional,"
    " CASE WHEN Passagem.TipoBilh = '11' AND IFNULL(Passagem.Tarifa, 0) > 0 THEN '1' ELSE '0' END AS BilheteIdoso50,"
    " Passagem.TipoBilh AS TipoBilhete, DescontoLiquido.ValorDesconto AS ValorDescontoPromocional,"
    " Complemento.DescontoPercentagem AS DescontoPercentual, Passagem.Tarifa, Passagem.Pedagio,"
    " Passagem.TaxaEmb AS TaxaEmbarque, Passagem.Seguro, " + kValor + " AS ValorTotal,"
    " VendaPagamento.Valor AS ValorPago, Passagem.NomePass AS NomePassageiro, Cliente.CPF AS NumeroCPF,"
    " Cliente.RG AS NumeroRG, Passagem.Fone, VendaPagamento.Tipo AS PlanoPagamento" +
    kBase + kComplemento +
    " LEFT JOIN PessoaFisica Cliente ON Cliente.Pessoa_Id = Complemento.Pessoa_Id"
    " LEFT JOIN VendaPagamento ON VendaPagamento.Venda_Id = Venda.Id" +
    kAgenciaVenda +
    " JOIN Seccionamento Origem ON Origem.Codigo = Passagem.CodEmb"
    " JOIN Localidade LocalidadeOrigem ON LocalidadeOrigem.Id = Origem.Localidade_Id"
    " JOIN UF UFOrigem ON UFOrigem.Id = LocalidadeOrigem.UF_Id"
    " JOIN Seccionamento Destino ON Destino.Codigo = Passagem.Desemb"
    " JOIN Localidade LocalidadeDestino ON LocalidadeDestino.Id = Destino.Localidade_Id"
    " JOIN UF UFDestino ON UFDestino.Id = LocalidadeDestino.UF_Id"
    " LEFT JOIN Linha ON Linha.Codigo = Passagem.CodLin"
    " LEFT JOIN Pessoa LinhaEmpresa ON LinhaEmpresa.Id = Linha.Pessoa_Id"
    " LEFT JOIN PessoaJuridica LinhaEmpresaJuridica ON LinhaEmpresaJuridica.Pessoa_Id = Linha.Pessoa_Id"
    " LEFT JOIN PoderConcedente ON PoderConcedente.Id = Linha.PoderConcedente_Id"
    " LEFT JOIN Seccionamento SeccOrigemLinha ON SeccOrigemLinha.Id = Linha.SeccionamentoOrigem_Id"
    " LEFT JOIN Seccionamento SeccDestinoLinha ON SeccDestinoLinha.Id = Linha.SeccionamentoDestino_Id"
    " LEFT JOIN CCEPassagem ON CCEPassagem.Passagem_Id = Passagem.Id"
    " LEFT JOIN DAVPassagem ON DAVPassagem.Passagem_Id = Passagem.Id"
    " LEFT JOIN MyOrb.DescontoLiquido DescontoLiquido ON DescontoLiquido.MSGPA50_Id = Passagem.Id" +
    kViagemDaPassagem +
    " WHERE" + kVendaValida + " AND VendaItemBPe.ChaveAcesso IS NOT NULL AND Passagem.Codigo = :Empresa"
    " AND Agencia.Codigo = :Agencia AND" + kPeriodo +
    " AND (:Linha IS NULL OR Passagem.CodLin = :Linha)"
    " AND ((:Gratuito = 1 AND IFNULL(Passagem.Tarifa, 0) = 0) OR (:Gratuito = 0 AND IFNULL(Passagem.Tarifa, 0) > 0))";

// Every CPF when :Documento is NULL, every company when :Empresa is NULL.
const std::string kVendasIdentificadas =
    "SELECT PessoaFisica.CPF AS Documento, MIN(Passagem.Venda) AS DataInicial, MAX(Passagem.Venda) AS DataFinal,"
    " " + Soma(kValor) + " AS ValorTotal" +
    kBase + kComplemento +
    " LEFT JOIN PessoaFisica ON PessoaFisica.Pessoa_Id = Complemento.Pessoa_Id" +
    kAgenciaVenda +
    " WHERE" + kVendaValida + " AND (:Empresa IS NULL OR Passagem.Codigo = :Empresa)"
    " AND Agencia.Codigo = :Agencia AND" + kPeriodo + " AND" + kModeloBPe + " AND Passagem.SitBilh = 'N'"
    " AND (:Documento IS NULL OR PessoaFisica.CPF = :Documento)"
    " GROUP BY PessoaFisica.CPF";

} // namespace

// Binds the caller's filters to kCupomDeEmbarque by parameter name and packs the opened rows. The
// payment join sets the row count: a ticket worth 100 paid as 60 and 40 comes back as two rows,
// each with ValorTotal 100 and with ValorPago 60 and 40, so adding up ValorTotal over the rows
// would count that ticket twice. The unnamed integer takes no part in the selection.
rtl::Variant TSMPAFBPe::CupomDeEmbarque(const std::string& FAgencia, std::int32_t, rtl::TDateTime FDataInicial,
                                        rtl::TDateTime FDataFinal, bool AGratuito, const std::string& AFiltroLinha,
                                        const std::string& AEmpresa_Codigo)
{
    std::unique_ptr<db::Query> q = KorvaneServidor->CriarADQueryGravacao(kCupomDeEmbarque);
    // Bound exactly as received. This condition has no NULL branch, unlike the one in
    // kVendasIdentificadas, so the coupon report is for one company at a time.
    q->ParamByName("Empresa").SetAsString(AEmpresa_Codigo);
    q->ParamByName("Agencia").SetAsString(FAgencia);
    // DateOf drops the time of day, so a caller passing 14:30 of the first day still asks from the
    // start of that day.
    q->ParamByName("DataInicial").SetAsDate(rtl::DateOf(FDataInicial));
    q->ParamByName("DataFinal").SetAsDate(rtl::DateOf(FDataFinal));
    // An empty line filter has to arrive as NULL, because the statement tests :Linha IS NULL to
    // let every line through, tickets without a line code included.
    TextoOuNulo(q->ParamByName("Linha"), AFiltroLinha);
    // The flag picks one of two separate sets and there is no value for both: 1 keeps fares that
    // are zero or NULL, 0 keeps fares above zero. A half-fare senior ticket with a fare of 25
    // therefore comes with 0, and shows BilheteIdoso50 as '1'.
    q->ParamByName("Gratuito").SetAsInteger(AGratuito ? 1 : 0);
    q->Open();
    // The rows are packed while q is still alive; the query is destroyed on return, so only the
    // packet leaves this method.
    return Empacotar(*q, "\"Cupom de embarque\"");
}

// Turns the month into its first and last day and opens kVendasIdentificadas, which answers one
// row per CPF. DataInicial and DataFinal in the result are that buyer's first and last sale dates,
// not the ends of the month: a buyer with sales on the 3rd and the 17th gets those two days.
rtl::Variant TSMPAFBPe::VendasIdentificadasPorCNPJ_CPF(const std::string& FAgencia, const std::string& FDocumento,
                                                       std::int32_t FMes, std::int32_t FAno,
                                                       const std::string& sEmpresa)
{
    // The month as the day/month/year texts of the process format; a month and year that make no date
    // raise the conversion error as it is.
    const std::string mes = std::to_string(FMes), ano = std::to_string(FAno);
    // Converted before the last day is worked out, so a month such as 13 already fails here and
    // DaysInAMonth below is reached only with a month that exists. Both dates also come before the
    // query is created, so a bad month opens nothing.
    const rtl::TDateTime inicial = rtl::StrToDate("01/" + mes + "/" + ano);
    // The length of the month depends on the year: 2/2024 gives "29/2/2024" and 2/2023 gives
    // "28/2/2023". The month goes in without a leading zero.
    const rtl::TDateTime final = rtl::StrToDate(std::to_string(rtl::DaysInAMonth(FAno, FMes)) + "/" + mes + "/" + ano);

    std::unique_ptr<db::Query> q = KorvaneServidor->CriarADQueryGravacao(kVendasIdentificadas);
    // An empty company skips CodigoEmpresa and reaches TextoOuNulo still empty, which switches the
    // company condition off; any other text is first turned into the code that Passagem.Codigo is
    // compared with.
    TextoOuNulo(q->ParamByName("Empresa"), sEmpresa.empty() ? sEmpresa : CodigoEmpresa(sEmpresa));
    q->ParamByName("Agencia").SetAsString(FAgencia);
    // No DateOf is needed here, unlike in CupomDeEmbarque: both dates were built from texts
    // without a time of day.
    q->ParamByName("DataInicial").SetAsDate(inicial);
    q->ParamByName("DataFinal").SetAsDate(final);
    // The document is compared with PessoaFisica.CPF as the caller wrote it. Without one, sales
    // that have no matching PessoaFisica stay in, because that join is a LEFT JOIN, and GROUP BY
    // gathers them into a single row whose Documento is NULL.
    TextoOuNulo(q->ParamByName("Documento"), FDocumento);
    q->Open();
    return Empacotar(*q, "\"Vendas identificadas por CNPJ / CPF\"");
}
