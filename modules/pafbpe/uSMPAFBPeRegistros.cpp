// TSMPAFBPe: the registers with the common signature (agency, company, period), one statement each on
// the session's read connection.
#include "common/ZuUtils.h"
#include "host/uConfigLocal.h"
#include "host/uSMContainer.h"
#include "modules/pafbpe/PAFBPeSql.h"
#include "modules/pafbpe/uSMPAFBPe.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"

#include <exception>
#include <memory>
#include <string>

using namespace pafbpe;

namespace {

// The payment form of the ticket's sale: of the sale of the voucher it was issued from (link 10) when
// there is one, else of its own sale; the first payment row of that sale.
const std::string kFormaPagamento =
    "CASE WHEN EXISTS (SELECT 1 FROM MyOrb.PassagemVinculo PV"
    "   WHERE PV.Passagem_Id_Vinculada = Passagem.Id AND PV.Tipo = 10)"
    " THEN (SELECT VP.Tipo FROM MyOrb.PassagemVinculo PV"
    "   JOIN VendaItemBPe VIP ON VIP.MSGPA50_Id = PV.Passagem_Id_Principal"
    "   JOIN VendaPagamento VP ON VP.Venda_Id = VIP.Venda_Id"
    "   WHERE PV.Passagem_Id_Vinculada = Passagem.Id AND PV.Tipo = 10"
    "   ORDER BY PV.Id, VP.Id LIMIT 1)"
    " ELSE (SELECT VP.Tipo FROM VendaPagamento VP WHERE VP.Venda_Id = Venda.Id ORDER BY VP.Id LIMIT 1) END";

// The rows are grouped by authorisation day while the period filters on the registration date, so
// a ticket registered on the last day and authorised after midnight appears under a day outside
// the period. Normal ('N') and exchanged ('E') tickets count, but only with an access key. Valor
// and ValorPago are the same sum: two tickets of 50.00 and 30.00 with the same day and payment
// form give one row with 80.00 in both. The text uses kFormaPagamento, which must stay defined
// above it, as these strings are built in order of definition at start-up.
const std::string kA2 =
    "SELECT DATE(VendaItemBPe.DataHoraAutorizacao) AS Data, " + kFormaPagamento + " AS Descricao,"
    " " + Soma(kValor) + " AS Valor, " + Soma(kValor) + " AS ValorPago" +
    kBase + kAgenciaVenda +
    " WHERE" + kVendaValida + " AND" + kPeriodo +
    " AND Agencia.Codigo = :Agencia AND VendaItemBPe.ChaveAcesso IS NOT NULL"
    " AND Passagem.Codigo = :Empresa AND Passagem.SitBilh IN ('N', 'E')"
    " GROUP BY DATE(VendaItemBPe.DataHoraAutorizacao), Descricao";

// A sale with a payment row: a filter only, so that two payments do not list a ticket twice.
const std::string kVendaComPagamento =
    " AND EXISTS (SELECT 1 FROM VendaPagamento WHERE VendaPagamento.Venda_Id = Venda.Id)";

// The inner join on DAVPassagem leaves out vouchers without a DAV and would repeat a voucher that
// has several. The person is joined with LEFT, so a voucher whose customer has no PessoaFisica row
// stays in the list with a NULL CPF.
const std::string kD2 =
    "SELECT DAVPassagem.Numero AS NumeroDAV, Venda.DataRegistro AS DataEmissaoVoucher,"
    " VendaItemBPe.DataHoraAutorizacao AS DataEmissaoBPe, " + kValor + " AS Valor,"
    " Passagem.NomePass AS ClienteNome, PessoaFisica.CPF AS ClienteCPF, Passagem.NumDoc AS ClienteDocumento,"
    " Passagem.OrgExp AS ClienteTipoDocumento, '001' AS SerieAberturaDAF,"
    " DAVPassagem.DataHoraRegistro AS DataFechamentoDAF, '001' AS SerieFechamentoDAF" +
    kBase + kAgenciaVenda + kComplemento +
    " JOIN DAVPassagem ON DAVPassagem.Passagem_Id = Passagem.Id"
    " LEFT JOIN PessoaFisica ON PessoaFisica.Pessoa_Id = Complemento.Pessoa_Id"
    " WHERE" + kVendaValida + " AND" + kPeriodo + kVendaComPagamento +
    " AND Agencia.Codigo = :Agencia AND Passagem.SitBilh = 'E' AND Passagem.Empresa = :Empresa";

// The ticket's main ticket (alias Principal) by its first substitution (3) or issue (10) link, and that
// ticket's DAV (alias DAVPrincipal).
const std::string kPrincipal =
    " LEFT JOIN MyOrb.PassagemVinculo Vinculo ON Vinculo.Id = (SELECT PV.Id FROM MyOrb.PassagemVinculo PV"
    "   WHERE PV.Passagem_Id_Vinculada = Passagem.Id AND PV.Tipo IN (3, 10) ORDER BY PV.Id LIMIT 1)"
    " LEFT JOIN MyOrb.MSGPA50 Principal ON Principal.Id = Vinculo.Passagem_Id_Principal"
    " LEFT JOIN DAVPassagem DAVPrincipal ON DAVPrincipal.Passagem_Id = Vinculo.Passagem_Id_Principal";

// The DAV and the voucher date come from the main ticket, not from the ticket itself. All the
// joins to it are LEFT, so a ticket without such a link is still listed, with those columns NULL.
// The separate parts are given as stored, while ValorTotal counts a NULL as 0: Tarifa 40.00,
// TaxaEmb 5.00, Seguro NULL and Pedagio 2.00 give a total of 47.00 beside a NULL Seguro.
const std::string kD3 =
    "SELECT DAVPrincipal.Numero AS NumeroDAV, Principal.Venda AS DataEmissaoVoucher,"
    " VendaItemBPe.DataHoraAutorizacao AS DataEmissaoBPe, VendaItemBPe.ChaveAcesso,"
    " Passagem.Tarifa, Passagem.TaxaEmb, Passagem.Seguro, Passagem.Pedagio, " + kValor + " AS ValorTotal, " +
    kAliquota + " AS Aliquota, Passagem.NomePass AS ClienteNome, Passagem.NumDoc AS ClienteDocumento,"
    " PessoaFisica.CPF AS ClienteCPF, Passagem.OrgExp AS ClienteTipoDocumento, '001' AS SerieAberturaDAF,"
    " DAVPrincipal.DataHoraRegistro AS DataFechamentoDAF, '001' AS SerieFechamentoDAF" +
    kBase + kAgenciaVenda + kComplemento + kPrincipal +
    " LEFT JOIN PessoaFisica ON PessoaFisica.Pessoa_Id = Complemento.Pessoa_Id"
    " WHERE" + kVendaValida + " AND" + kPeriodo + kVendaComPagamento +
    " AND Agencia.Codigo = :Agencia AND Passagem.SitBilh = 'N' AND Passagem.Codigo = :Empresa"
    " AND VendaItemBPe.ChaveAcesso IS NOT NULL";

// The agency is the one written on the ticket (CodAgExt), whereas A2, D2 and D3 take it from the
// Agencia row. Grouping by line folds the line's tickets, and the extra rows from an authority
// with several companies, into one row; the trip columns then come from one of those tickets, and
// the statement does not fix which. A ticket whose line code is missing from Linha drops out
// through the inner join.
const std::string kF2 =
    "SELECT PoderJuridica.CNPJ AS PoderConcedente_CNPJ,"
    " (SELECT PJ.CNPJ FROM PessoaJuridica PJ WHERE PJ.Pessoa_Id = Linha.Pessoa_Id LIMIT 1) AS CNPJ_Empresa,"
    " Passagem.CodAgExt AS LocalCodigo, Passagem.CodLin AS LinhaCodigo,"
    " Func_LinhaDescricao(Passagem.CodLin) AS LinhaDescricao, Passagem.HorPart AS HoraPartida,"
    " Passagem.Viagem AS DataPartida, Passagem.HorInic AS HoraSaida, Passagem.Saida AS DataSaida, " +
    kTipoViagem + " AS TipoViagem" +
    kBase +
    " JOIN Linha ON Linha.Codigo = Passagem.CodLin"
    " LEFT JOIN PoderConcedente ON PoderConcedente.Id = Linha.PoderConcedente_Id"
    " LEFT JOIN PoderConcedenteEmpresa ON PoderConcedenteEmpresa.PoderConcedente_Id = PoderConcedente.Id"
    " LEFT JOIN PessoaJuridica PoderJuridica ON PoderJuridica.Id = PoderConcedenteEmpresa.PessoaJuridica_Id" +
    kViagemDaPassagem +
    " WHERE" + kVendaValida + " AND" + kPeriodo + " AND Passagem.Codigo = :Empresa AND" + kModeloBPe +
    " AND Passagem.CodAgExt = :Agencia AND Passagem.SitBilh = 'N'"
    " GROUP BY Passagem.CodLin";

// Both inner joins act as filters: a ticket needs a CCE row and a DAV row to be considered at all.
// As in F2, the columns outside the grouping come from one ticket of the line, so ValorTotal is
// the amount of a single ticket and not a sum.
const std::string kF3 =
    "SELECT '9999' AS IdDAF, Passagem.CodOrig AS OrigemCodigo, Passagem.CodDes AS DestinoCodigo,"
    " Passagem.CodAgExt AS LocalCodigo, " + kValor + " AS ValorTotal, Passagem.CodLin AS LinhaCodigo, " +
    kCategoriaPAF + " AS Categoria, Passagem.Poltrona, DAVPassagem.Numero AS nDIV, CCEPassagem.Numero AS nCCE" +
    kBase +
    " JOIN CCEPassagem ON CCEPassagem.Passagem_Id = Passagem.Id"
    " JOIN DAVPassagem ON DAVPassagem.Passagem_Id = Passagem.Id"
    " WHERE" + kPeriodo + " AND Passagem.Codigo = :Empresa AND" + kModeloBPe +
    " AND Passagem.SitBilh = 'N' AND Passagem.CodAgExt = :Agencia"
    " GROUP BY Passagem.CodLin";

// The count is made per stored category (Passagem.Categ), while the column shown is the category
// derived by kCategoriaPAF; two stored categories with the same derived one would therefore give
// two rows. Unlike F2 and F3, the statement has no condition on the document model.
const std::string kF4 =
    "SELECT COUNT(*) AS CategoriaTotal, " + kCategoriaPAF + " AS Categoria" +
    kBase +
    " WHERE" + kVendaValida + " AND" + kPeriodo +
    " AND Passagem.Codigo = :Empresa AND Passagem.CodAgExt = :Agencia AND Passagem.SitBilh = 'N'"
    " GROUP BY Passagem.Categ";

// Contingency tickets: J1 and J2 differ in the parts they list and in the CPF column.
std::string Contingencia(bool comPartes)
{
    // SubTotal and Total are the same amount, and the discount percentage is only listed beside
    // them. The day shown is that of the contingency, but the period still tests the registration
    // date. The std::string around the first choice is needed because two plain character pointers
    // cannot be joined with "+"; in the CPF choice both branches are strings already.
    return "SELECT DATE(VendaItemBPe.DataHoraContingencia) AS DataEmissaoContingencia," +
           std::string(comPartes ? " Passagem.Tarifa, Passagem.Seguro, Passagem.Pedagio, Passagem.TaxaEmb," : "") +
           " " + kValor + " AS SubTotal, Complemento.DescontoPercentagem AS Desconto, 'P' AS IndicadorTipoDesconto,"
           " '0' AS Acrescimo, 'P' AS IndicadorTipoAcrescimo, " + kValor + " AS Total, '02' AS TipoEmissao,"
           " VendaItemBPe.ChaveAcesso, Passagem.Bilhete AS Numero_BPe, Passagem.Serie AS Serie_BPe, " +
           (comPartes ? CpfPassageiro("' '") + " AS CPF" : CpfPassageiro("''") + " AS CPFPassageiro") +
           kBase + kComplemento +
           " WHERE" + kVendaValida + " AND" + kPeriodo +
           " AND Passagem.SitBilh = 'N' AND Passagem.Empresa = :Empresa AND VendaItemBPe.ChaveAcesso IS NOT NULL"
           " AND VendaItemBPe.DataHoraContingencia IS NOT NULL AND Passagem.CodAgExt = :Agencia";
}
// Both statements are built once at start-up; between calls only the bound values change.
const std::string kJ1 = Contingencia(false);
const std::string kJ2 = Contingencia(true);

// Exchanged vouchers: L2 (free and discounted ticket types, with the ticket it substituted) and M2.
std::string Vouchers(bool l2)
{
    // CategoriaTransporte is '03' when both ends of the trip are in the same state and '02'
    // otherwise, which includes an end whose state is NULL, since a comparison with NULL falls to
    // ELSE. In the discount code the order of the WHEN lines decides: a voucher with Tarifa 45.00
    // and type '10' gets '11' even if it also has a discount percentage, and only vouchers that
    // match neither type line are split into '02' (percentage not zero) and '01'. The line,
    // company and trip details do not filter, apart from what the shared fragments add.
    return "SELECT EmpresaJuridicaLinha.CNPJ AS CNPJ_Empresa, EmpresaJuridicaLinha.InscricaoEstadual AS IE_Empresa,"
           " EmpresaJuridicaLinha.InscricaoMunicipal AS IM_Empresa, Passagem.Venda AS DataEmissao,"
           " Passagem.Hora AS HoraEmissao, '01' AS Modalidade,"
           " CASE WHEN Func_Seccionamento_UF(Passagem.CodOrig) = Func_Seccionamento_UF(Passagem.CodDes)"
           "   THEN '03' ELSE '02' END AS CategoriaTransporte,"
           " Passagem.CodLin AS CodigoLinha, Passagem.CodOrig AS CodigoOrigem, Passagem.CodDes AS CodigoDestino, " +
           kCategoriaPAF + " AS TipoServico, Passagem.Viagem AS DataViagem, Passagem.HorPart AS HoraViagem, " +
           kTipoViagem + " AS TipoViagem, Passagem.Poltrona, ViagemPassagem.Id AS Viagem_Id,"
           " Func_ViagemItemPlataforma(ViagemPassagem.Id,"
           "   (SELECT S.Id FROM Seccionamento S WHERE S.Codigo = Passagem.CodOrig LIMIT 1)) AS Plataforma,"
           " CASE WHEN IFNULL(Passagem.Tarifa, 0) > 0 AND Passagem.TipoBilh = '11' THEN '06'"
           "   WHEN IFNULL(Passagem.Tarifa, 0) > 0 AND Passagem.TipoBilh = '10' THEN '11'"
           "   WHEN IFNULL(Complemento.DescontoPercentagem, 0) <> 0 THEN '02' ELSE '01' END AS CodigoDescontoPAF_BPe," +
           std::string(l2 ? " (SELECT Substituida.Bilhete FROM MyOrb.PassagemVinculo PV"
                            "   JOIN MyOrb.MSGPA50 Substituida ON Substituida.Id = PV.Passagem_Id_Principal"
                            "   WHERE PV.Passagem_Id_Vinculada = Passagem.Id AND PV.Tipo = 3 ORDER BY PV.Id LIMIT 1)"
                            " AS DocumentoFiscalResponsavel,"
                          : "") +
           (l2 ? " Complemento.TarifaReal AS ValorTarifa," : " Passagem.Tarifa AS ValorTarifa,") +
           " Complemento.DescontoPercentagem AS DescontoPercentual, " + kAliquota + " AS Aliquota,"
           " Passagem.Pedagio, Passagem.TaxaEmb AS TaxaEmbarque, Passagem.Seguro, " + kValor + " AS ValorTotal,"
           " Passagem.NomePass AS NomePassageiro, Passagem.NumDoc AS DocumentoPassageiro,"
           " Passagem.OrgExp AS TipoDeDocumento, " + CpfPassageiro(l2 ? "''" : "' '") + " AS CPFPassageiro,"
           " Passagem.Fone, CAST(:SAC AS CHAR(30)) AS SAC, EmpresaEmitente.Nome AS RazaoSocial" +
           kBase + kComplemento + kAgenciaVenda +
           " LEFT JOIN Pessoa EmpresaEmitente ON EmpresaEmitente.Id = Agencia.Pessoa_Id"
           " LEFT JOIN Linha LinhaPassagem ON LinhaPassagem.Codigo = Passagem.CodLin"
           " LEFT JOIN PessoaJuridica EmpresaJuridicaLinha ON EmpresaJuridicaLinha.Pessoa_Id = LinhaPassagem.Pessoa_Id" +
           kViagemDaPassagem +
           " WHERE" + kVendaValida + " AND" + kPeriodo +
           " AND Passagem.Codigo = :Empresa AND Passagem.SitBilh = 'E' AND" + kModeloVoucher +
           " AND Passagem.CodAgExt = :Agencia" +
           (l2 ? " AND IFNULL(Passagem.Tarifa, 0) = 0"
                 " AND Passagem.TipoBilh IN ('05', '06', '08', '09', '10', '11', '16', '17', '23', '26')"
               : "");
}
const std::string kL2 = Vouchers(true);
// M2 has no condition on type or fare, so the vouchers of L2 are listed here as well, but with
// Passagem.Tarifa as ValorTarifa and without the substituted ticket.
const std::string kM2 = Vouchers(false);

// The amount is split in two: the fare goes to ValorContabil and the other three parts to
// ValorIsentas, so Tarifa 50.00, TaxaEmb 5.00, Seguro 2.00 and a NULL Pedagio count as 50.00 and
// 7.00. NumeroInicial and NumeroFinal are just the smallest and largest number of the group: 101,
// 102 and 105 give 101 to 105, and the gap does not show. Data, Serie and Aliquota come from one
// ticket of the group. OutrosTributos is NULL when the parameter has no row.
const std::string kT2 =
    "SELECT VendaItemBPe.DataHoraAutorizacao AS Data, Venda.Tipo AS TipoDocumento, Passagem.Serie,"
    " MIN(Passagem.Bilhete) AS NumeroInicial, MAX(Passagem.Bilhete) AS NumeroFinal, '999' AS IdDAF,"
    " '5357' AS CFOP, " + kAliquota + " AS Aliquota, " + Soma("IFNULL(Passagem.Tarifa, 0)") + " AS ValorContabil, " +
    Soma("IFNULL(Passagem.TaxaEmb, 0) + IFNULL(Passagem.Seguro, 0) + IFNULL(Passagem.Pedagio, 0)") + " AS ValorIsentas,"
    " (SELECT Parametro.Valor FROM Parametro WHERE Parametro.Nome = 'OutrosTributos' LIMIT 1) AS OutrosTributos" +
    kBase +
    " WHERE" + kVendaValida + " AND" + kPeriodo +
    " AND Passagem.Codigo = :Empresa AND Passagem.SitBilh = 'N' AND" + kModeloBPe +
    " AND Passagem.CodAgExt = :Agencia"
    " GROUP BY Venda.DataRegistro, Venda.Tipo";

// A sale made by another system than the point of sale (a sale without a recorded system is not one).
const std::string kW4 =
    "SELECT Venda.Sistema AS OrigemRE,"
    " CASE Passagem.SitBilh WHEN 'E' THEN 'A' WHEN 'D' THEN 'D' ELSE 'R' END AS StatusRE,"
    " CREPassagem.Numero AS CRE, DAVPassagem.Numero AS DAV, Venda.Id AS NumeroPreVenda, " +
    kValor + " AS ValorTotalRE" +
    kBase +
    " JOIN DAVPassagem ON DAVPassagem.Passagem_Id = Passagem.Id"
    " JOIN CREPassagem ON CREPassagem.Passagem_Id = Passagem.Id"
    " WHERE" + kVendaValida + " AND" + kPeriodo + " AND Venda.Sistema <> 'ZGV' AND Passagem.Empresa = :Empresa";

// Whether the period is bound as dates or as date-times at midnight.
enum class Periodo { Datas, DataHoras };

// Runs one register on the read connection. Only the parameters the statement names are bound.
rtl::Variant Registro(const char* rotulo, const std::string& sql, const std::string& agencia,
                      const std::string& empresa, rtl::TDateTime inicial, rtl::TDateTime final, Periodo periodo,
                      const std::string& sac = {})
{
    // The query is owned by this call and freed on every way out, including an exception while
    // opening or packing.
    std::unique_ptr<db::Query> q = KorvaneServidor->CriarADQueryLeitura();
    q->SetSQL(sql);
    // FindParam gives null for a name the statement does not use, so one routine can serve
    // statements with and without an agency.
    if (db::TParam* p = q->Params().FindParam("Agencia")) p->SetAsString(agencia);
    // Every register statement must name :Empresa, :DataInicial and :DataFinal, as they are bound
    // without a test. D2, J1, J2 and W4 compare the company with Passagem.Empresa, the others with
    // Passagem.Codigo; the bound value has the same padded form for both.
    q->ParamByName("Empresa").SetAsString(CodigoEmpresa(empresa));
    // DateOf drops the time in both branches, so an end given as the 10th at 14:30 is bound as the
    // 10th and the hour a client sends does not change the period.
    if (periodo == Periodo::Datas) {
        q->ParamByName("DataInicial").SetAsDate(rtl::DateOf(inicial));
        q->ParamByName("DataFinal").SetAsDate(rtl::DateOf(final));
    } else {
        q->ParamByName("DataInicial").SetAsDateTime(rtl::DateOf(inicial));
        q->ParamByName("DataFinal").SetAsDateTime(rtl::DateOf(final));
    }
    // Only L2 and M2 name this parameter; for the other registers the default argument is simply
    // not used.
    if (db::TParam* p = q->Params().FindParam("SAC")) p->SetAsString(sac);
    // Opening stays outside Empacotar so that a database error keeps its own type and message.
    q->Open();
    // The packet is complete before q goes out of scope; the rows must be read while the query
    // still exists.
    return Empacotar(*q, rotulo);
}

} // namespace

namespace pafbpe {

// A company code has to pass through here before it is bound, or "12" would not match a stored
// "00012"; P2 uses the same function.
std::string CodigoEmpresa(const std::string& codigo) { return PadL(codigo, 5, U'0'); }

// Binds an optional filter. NULL is what a condition such as ":Empresa IS NULL OR ..." tests to
// let every row through; an empty text would be compared as a value instead.
void TextoOuNulo(db::TParam& p, const std::string& valor)
{
    // The type is set first because a cleared parameter has no value from which it could be
    // derived.
    p.DataType = data::ftString;
    if (valor.empty())
        p.Clear();
    else
        p.SetAsString(valor);
}

// Expects a query that is already open. The label goes into the message the client sees, for
// example "Erro ao gerar PAFBPe_T2: " and then the cause.
rtl::Variant Empacotar(db::Query& q, const std::string& rotulo)
{
    try {
        return KorvaneServidor->ResultOleVariantQuery(q);
    } catch (const std::exception& e) {
        // The new exception carries only the text of the first one, so a caller can no longer tell
        // the original type.
        throw rtl::Exception("Erro ao gerar " + rotulo + ": " + e.what());
    }
}

} // namespace pafbpe

TSMPAFBPe::TSMPAFBPe() = default;
TSMPAFBPe::~TSMPAFBPe() = default;

// The register methods from here on differ only in label, statement, way of binding the period
// and, for L2 and M2, the SAC text. The last parameter has no name because it is not used, but it
// must stay, as the published signature includes it. The label should match the method name, since
// it identifies the register in the error message.
rtl::Variant TSMPAFBPe::PAFBPe_A2(const std::string& FAgencia, const std::string& FEmpresa_Codigo,
                                  rtl::TDateTime FDataInicial, rtl::TDateTime FDataFinal, std::int32_t)
{
    return Registro("PAFBPe_A2", kA2, FAgencia, FEmpresa_Codigo, FDataInicial, FDataFinal, Periodo::Datas);
}

rtl::Variant TSMPAFBPe::PAFBPe_D2(const std::string& FAgencia, const std::string& FEmpresa_Codigo,
                                  rtl::TDateTime FDataInicial, rtl::TDateTime FDataFinal, std::int32_t)
{
    return Registro("PAFBPe_D2", kD2, FAgencia, FEmpresa_Codigo, FDataInicial, FDataFinal, Periodo::Datas);
}

rtl::Variant TSMPAFBPe::PAFBPe_D3(const std::string& FAgencia, const std::string& FEmpresa_Codigo,
                                  rtl::TDateTime FDataInicial, rtl::TDateTime FDataFinal, std::int32_t)
{
    return Registro("PAFBPe_D3", kD3, FAgencia, FEmpresa_Codigo, FDataInicial, FDataFinal, Periodo::Datas);
}

rtl::Variant TSMPAFBPe::PAFBPe_F2(const std::string& FAgencia, const std::string& FEmpresa_Codigo,
                                  rtl::TDateTime FDataInicial, rtl::TDateTime FDataFinal, std::int32_t)
{
    // The date-time binding must stay in step with how the statement is run; F2, F3 and F4 share
    // it, and the other registers bind plain dates.
    return Registro("PAFBPe_F2", kF2, FAgencia, FEmpresa_Codigo, FDataInicial, FDataFinal, Periodo::DataHoras);
}

rtl::Variant TSMPAFBPe::PAFBPe_F3(const std::string& FAgencia, const std::string& FEmpresa_Codigo,
                                  rtl::TDateTime FDataInicial, rtl::TDateTime FDataFinal, std::int32_t)
{
    return Registro("PAFBPe_F3", kF3, FAgencia, FEmpresa_Codigo, FDataInicial, FDataFinal, Periodo::DataHoras);
}

rtl::Variant TSMPAFBPe::PAFBPe_F4(const std::string& FAgencia, const std::string& FEmpresa_Codigo,
                                  rtl::TDateTime FDataInicial, rtl::TDateTime FDataFinal, std::int32_t)
{
    return Registro("PAFBPe_F4", kF4, FAgencia, FEmpresa_Codigo, FDataInicial, FDataFinal, Periodo::DataHoras);
}

rtl::Variant TSMPAFBPe::PAFBPe_J1(const std::string& FAgencia, const std::string& FEmpresa_Codigo,
                                  rtl::TDateTime FDataInicial, rtl::TDateTime FDataFinal, std::int32_t)
{
    return Registro("PAFBPe_J1", kJ1, FAgencia, FEmpresa_Codigo, FDataInicial, FDataFinal, Periodo::Datas);
}

rtl::Variant TSMPAFBPe::PAFBPe_J2(const std::string& FAgencia, const std::string& FEmpresa_Codigo,
                                  rtl::TDateTime FDataInicial, rtl::TDateTime FDataFinal, std::int32_t)
{
    return Registro("PAFBPe_J2", kJ2, FAgencia, FEmpresa_Codigo, FDataInicial, FDataFinal, Periodo::Datas);
}

rtl::Variant TSMPAFBPe::PAFBPe_L2(const std::string& FAgencia, const std::string& FEmpresa_Codigo,
                                  rtl::TDateTime FDataInicial, rtl::TDateTime FDataFinal, std::int32_t)
{
    // The SAC text is fetched from the local configuration on each call and repeated in every row
    // of the answer.
    return Registro("PAFBPe_L2", kL2, FAgencia, FEmpresa_Codigo, FDataInicial, FDataFinal, Periodo::Datas,
                    ConfigLocal().SAC());
}

rtl::Variant TSMPAFBPe::PAFBPe_M2(const std::string& FAgencia, const std::string& FEmpresa_Codigo,
                                  rtl::TDateTime FDataInicial, rtl::TDateTime FDataFinal, std::int32_t)
{
    return Registro("PAFBPe_M2", kM2, FAgencia, FEmpresa_Codigo, FDataInicial, FDataFinal, Periodo::Datas,
                    ConfigLocal().SAC());
}

rtl::Variant TSMPAFBPe::PAFBPe_T2(const std::string& FAgencia, const std::string& FEmpresa_Codigo,
                                  rtl::TDateTime FDataInicial, rtl::TDateTime FDataFinal, std::int32_t)
{
    return Registro("PAFBPe_T2", kT2, FAgencia, FEmpresa_Codigo, FDataInicial, FDataFinal, Periodo::Datas);
}

rtl::Variant TSMPAFBPe::W4(const std::string& FAgencia, const std::string& FEmpresa_Codigo,
                           rtl::TDateTime FDataInicial, rtl::TDateTime FDataFinal, std::int32_t)
{
    // The agency is passed on only to fit the common routine: kW4 has no :Agencia, so it is never
    // bound and the answer covers the sales of every agency of the company.
    return Registro("W4", kW4, FAgencia, FEmpresa_Codigo, FDataInicial, FDataFinal, Periodo::Datas);
}
