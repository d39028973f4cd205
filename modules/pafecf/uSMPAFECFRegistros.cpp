// TSMPAFECF: the figures of the fiscal files the point of sale lays out (SPED 0200, C350, C460, C490,
// D300, D301, D310, D365, D370, D390, E110; SINTEGRA 61; Convenio 57/95 60A, 60D, 60I, 60M, 60R, 75;
// Ato Cotepe D290; R03). One read-only statement each, on the session's read connection.
//
// Most statements start from the confirmed, uncancelled coupon sales printed in the period (the base
// below). A sale must have a settlement row to count, but it counts once however many it has: the
// settlement tables are tested with EXISTS, never joined, where none of their columns is read.
// A missing ticket value counts 0.
#include "host/uSMContainer.h"
#include "modules/pafecf/PAFECFComum.h"
#include "modules/pafecf/uSMPAFECF.h"
#include "modules/pafecf/PAFECFRegistrosSql.h"

#include <string>


namespace {

// The Reducao Z of the item's printer whose movement day is the sale's registration day.
#define KORVANE_PAFECF_Z                                                                                         \
    " LEFT JOIN ECFItemReducaoZ ON ECFItemReducaoZ.ECFItem_Id = VendaItemECF.ECFItem_Id"                           \
    " AND DATE(ECFItemReducaoZ.DataMovimento) = Venda.DataRegistro"

// The agency's state.
#define KORVANE_PAFECF_U_JOIN                                                                                    \
    " JOIN Localidade LocAgencia ON LocAgencia.Id = Agencia.Localidade_Id"                                        \
    " JOIN UF UFAgencia ON UFAgencia.Id = LocAgencia.UF_Id"
// Starts with AND, so it can only follow a fragment that has already opened the WHERE clause. It
// reads the alias UFAgencia, so a statement that uses it must also contain KORVANE_PAFECF_U_JOIN,
// and its caller must bind a value named UF.
#define KORVANE_PAFECF_U " AND UFAgencia.Sigla = :UF"

// This condition and the next one are complements: an item passes exactly one of them. Statements
// that use neither, such as those built on KORVANE_PAFECF_SAZP, are not split by NF here.
#define KORVANE_PAFECF_NF_NULO " AND VendaItemECF.NF IS NULL"
// kSqlC350 and kSql61 use this one, because they group by NF or report its lowest and highest
// value.
#define KORVANE_PAFECF_NF_INFORMADA " AND VendaItemECF.NF IS NOT NULL"

// The common columns.
#define KORVANE_PAFECF_DATA_EMISSAO " VendaItemECF.DataImpressao AS DataEmissao"
// Has no trailing comma, so the statement supplies it. The columns are not aggregated: in a
// grouped statement MySQL takes them from one row of the group, which requires an SQL mode without
// ONLY_FULL_GROUP_BY.
#define KORVANE_PAFECF_DOCUMENTO                                                                                 \
    " Passagem.Serie, Passagem.Modelo AS SubSerie, Passagem.NumDoc AS NumDOC"

// The product block: tickets with each value above 0, the values' product codes and sums, the item's
// rate and each sum's ICMS.
#define KORVANE_PAFECF_K                                                                                         \
    " SUM(IF(Passagem.Tarifa > 0, 1, 0)) AS Tarifa, '123' AS CodigoTarifa,"                                      \
    " SUM(IF(Passagem.TaxaEmb > 0, 1, 0)) AS TaxaEmb, '124' AS CodigoTaxaEmb,"                                   \
    " SUM(IF(Passagem.Seguro > 0, 1, 0)) AS Seguro, '125' AS CodigoSeguro,"                                      \
    " SUM(IF(Passagem.Pedagio > 0, 1, 0)) AS Pedagio, '126' AS CodigoPedagio, "                                  \
    KORVANE_PAFECF_SOMA("IFNULL(Passagem.Tarifa, 0)") " AS TotalTarifa, "                                       \
    KORVANE_PAFECF_SOMA("IFNULL(Passagem.TaxaEmb, 0)") " AS TotalTaxaEmb, "                                     \
    KORVANE_PAFECF_SOMA("IFNULL(Passagem.Seguro, 0)") " AS TotalSeguro, "                                       \
    KORVANE_PAFECF_SOMA("IFNULL(Passagem.Pedagio, 0)") " AS TotalPedagio, VendaItemECF.Aliquota AS Aliquota,"   \
    KORVANE_PAFECF_ICMS_SOMA("Tarifa") "," KORVANE_PAFECF_ICMS_SOMA("TaxaEmb") ","                              \
    KORVANE_PAFECF_ICMS_SOMA("Seguro") "," KORVANE_PAFECF_ICMS_SOMA("Pedagio")
// The ICMS of the sum of one ticket value at the item's rate, as ICMS<value>.
#define KORVANE_PAFECF_ICMS_SOMA(valor)                                                                          \
    " CAST(SUM(IFNULL(Passagem." valor ", 0)) * (" KORVANE_PAFECF_ALIQUOTA_ITEM " / 100) AS DECIMAL(18,4))"     \
    " AS ICMS" valor

// The item's rate (a text of the printer's) as an exact number, so that the ICMS amounts stay exact.
#define KORVANE_PAFECF_ALIQUOTA_ITEM "CAST(VendaItemECF.Aliquota AS DECIMAL(9,4))"

// SUM(V) and its ICMS at the rate given.
#define KORVANE_PAFECF_TOTAL_ICMS(total, aliquota)                                                               \
    " " KORVANE_PAFECF_SOMA_V " AS " total ", ROUND(SUM(" KORVANE_PAFECF_V ") * (" aliquota " / 100), 2) AS ICMS"

// One row per departure rate. The Tem columns are counts rather than yes/no flags: tickets with
// Tarifa 50, 0 and NULL give TemTarifa 1, since NULL > 0 is not true and IF then yields 0. The
// state asked for is the agency's, while the rate comes from UFOrigem, so one state can return
// several rates. The joins must all stand before KORVANE_PAFECF_S_WHERE and the AND conditions
// after it.
const char* const kSql0200 =
    "SELECT DISTINCT UFOrigem.ICMSSaida AS Aliquota, SUM(IF(Passagem.Tarifa > 0, 1, 0)) AS TemTarifa,"
    " SUM(IF(Passagem.TaxaEmb > 0, 1, 0)) AS TemTaxaEmbarque, SUM(IF(Passagem.Seguro > 0, 1, 0)) AS TemSeguro,"
    " SUM(IF(Passagem.Pedagio > 0, 1, 0)) AS TemPedagio"
    KORVANE_PAFECF_S KORVANE_PAFECF_U_JOIN KORVANE_PAFECF_O KORVANE_PAFECF_S_WHERE KORVANE_PAFECF_U
    KORVANE_PAFECF_NF_NULO " GROUP BY UFOrigem.ICMSSaida";

// Tickets that share an NF number are summed into one row. The Reducao Z is attached with a LEFT
// JOIN, so a sale whose day has none yet still appears.
const char* const kSqlC350 =
    "SELECT" KORVANE_PAFECF_DATA_EMISSAO "," KORVANE_PAFECF_DOCUMENTO ", VendaItemECF.NF AS NotaFiscal,"
    " VendaItemECF.NumeroECF," KORVANE_PAFECF_K ", " KORVANE_PAFECF_SOMA_V " AS Total"
    KORVANE_PAFECF_S KORVANE_PAFECF_Z KORVANE_PAFECF_S_WHERE KORVANE_PAFECF_A KORVANE_PAFECF_P
    KORVANE_PAFECF_NF_INFORMADA " GROUP BY VendaItemECF.NF";

// One row per COO: two tickets on the same coupon with fares 30 and 20 give Tarifa 2 and
// TotalTarifa 50. NomePass is not aggregated, so such a row carries the name from one of the
// tickets.
const char* const kSqlC460 =
    "SELECT" KORVANE_PAFECF_DATA_EMISSAO "," KORVANE_PAFECF_DOCUMENTO ", Passagem.NomePass, VendaItemECF.COO,"
    " VendaItemECF.NumeroECF," KORVANE_PAFECF_K ", " KORVANE_PAFECF_SOMA_V " AS Total"
    KORVANE_PAFECF_S KORVANE_PAFECF_Z KORVANE_PAFECF_S_WHERE KORVANE_PAFECF_A KORVANE_PAFECF_P
    KORVANE_PAFECF_NF_NULO " GROUP BY VendaItemECF.COO ORDER BY VendaItemECF.NumeroECF, VendaItemECF.COO";

// Selects the same columns as kSqlC350 but over the items without an NF, so NotaFiscal comes back
// NULL in each row. The rows are per print day rather than per document.
const char* const kSqlC490 =
    "SELECT" KORVANE_PAFECF_DATA_EMISSAO "," KORVANE_PAFECF_DOCUMENTO ", VendaItemECF.NF AS NotaFiscal,"
    " VendaItemECF.NumeroECF," KORVANE_PAFECF_K ", " KORVANE_PAFECF_SOMA_V " AS Total"
    KORVANE_PAFECF_S KORVANE_PAFECF_Z KORVANE_PAFECF_S_WHERE KORVANE_PAFECF_A KORVANE_PAFECF_P
    KORVANE_PAFECF_NF_NULO " GROUP BY VendaItemECF.DataImpressao";

// MIN and MAX give the range of NF numbers for each print day. TotalICMS applies the rate inside
// the SUM, so each ticket is taxed at its own rate and rounding happens once, at the end: 100 at
// 12 and 50 at 18 give 12 + 9 = 21.00. KORVANE_PAFECF_TOTAL_ICMS differs, as it multiplies the
// finished sum by a single rate.
const char* const kSql61 =
    "SELECT" KORVANE_PAFECF_DATA_EMISSAO "," KORVANE_PAFECF_DOCUMENTO ", MIN(VendaItemECF.NF) AS NumeroIni,"
    " MAX(VendaItemECF.NF) AS NumeroFim, VendaItemECF.NF AS NotaFiscal, VendaItemECF.NumeroECF," KORVANE_PAFECF_K
    ", " KORVANE_PAFECF_SOMA_V " AS Total,"
    " ROUND(SUM((" KORVANE_PAFECF_V ") * (" KORVANE_PAFECF_ALIQUOTA_ITEM " / 100)), 2) AS TotalICMS"
    KORVANE_PAFECF_S KORVANE_PAFECF_S_WHERE KORVANE_PAFECF_A KORVANE_PAFECF_P KORVANE_PAFECF_NF_INFORMADA
    " GROUP BY VendaItemECF.DataImpressao";

// Serie and SubSerie carry the item's CRZ and COO here, not the ticket's series as in
// KORVANE_PAFECF_DOCUMENTO. A day that sums to 150 at rate 12 gives ICMS 18.00. The rows are
// sorted by the lowest printer id of the day before the date, so a later day whose lowest id is 3
// comes ahead of an earlier day whose lowest id is 5.
const char* const kSqlD300 =
    "SELECT" KORVANE_PAFECF_DATA_EMISSAO ", VendaItemECF.NumeroECF, VendaItemECF.Aliquota,"
    " MIN(VendaItemECF.CCF) AS CCF_Ini, MAX(VendaItemECF.CCF) AS CCF_Fim, VendaItemECF.CRZ AS Serie,"
    " VendaItemECF.COO AS SubSerie," KORVANE_PAFECF_TOTAL_ICMS("ValorTotal", KORVANE_PAFECF_ALIQUOTA_ITEM)
    KORVANE_PAFECF_S KORVANE_PAFECF_S_WHERE KORVANE_PAFECF_A KORVANE_PAFECF_NF_NULO
    " GROUP BY VendaItemECF.DataImpressao ORDER BY MIN(VendaItemECF.ECFItem_Id), VendaItemECF.DataImpressao";

// Every cancelled coupon of the agency's items printed in the period, confirmed or not, cancelled
// sale or not.
const char* const kSqlD301 =
    "SELECT VendaItemECF.CCFCancelado FROM VendaItemECF JOIN Venda ON Venda.Id = VendaItemECF.Venda_Id"
    " JOIN Seccionamento Agencia ON Agencia.Id = Venda.Seccionamento_Id"
    " WHERE Agencia.Codigo = :Agencia" KORVANE_PAFECF_IMPRESSO_NO_PERIODO
    " AND VendaItemECF.CCFCancelado IS NOT NULL ORDER BY VendaItemECF.Id";

// Grouping by Venda.Seccionamento_Id as well as by day keeps different sections on separate rows.
// TotalPassagem counts tickets, not coupons: one coupon holding two tickets adds 2.
const char* const kSqlD310 =
    "SELECT" KORVANE_PAFECF_DATA_EMISSAO ", VendaItemECF.NumeroECF, COUNT(Passagem.Id) AS TotalPassagem,"
    " VendaItemECF.Aliquota," KORVANE_PAFECF_TOTAL_ICMS("ValorTotal", KORVANE_PAFECF_ALIQUOTA_ITEM)
    KORVANE_PAFECF_S KORVANE_PAFECF_S_WHERE KORVANE_PAFECF_A KORVANE_PAFECF_NF_NULO
    " GROUP BY Venda.Seccionamento_Id, VendaItemECF.DataImpressao"
    " ORDER BY MIN(VendaItemECF.ECFItem_Id), VendaItemECF.DataImpressao";

// Everything shared by kSqlD365 and kSqlD370 up to the last condition; the user appends GROUP BY
// and ORDER BY. ICMS multiplies the group's whole sum by one UFOrigem.ICMSSaida, which holds
// because both users keep a group within one departure state. A grouping that spanned states would
// tax the full sum at the rate of just one of them.
#define KORVANE_PAFECF_D365_COLUNAS                                                                              \
    "SELECT" KORVANE_PAFECF_DATA_EMISSAO ", VendaItemECF.NumeroECF, COUNT(Passagem.Id) AS TotalPassagem,"         \
    " UFOrigem.ICMSSaida AS Aliquota, " KORVANE_PAFECF_SOMA_V " AS ValorTotal, UFOrigem.Sigla AS UFOrigem,"       \
    " LocOrigem.CodigoIBGE AS IBGE, ROUND(SUM(" KORVANE_PAFECF_V ") * (UFOrigem.ICMSSaida / 100), 2) AS ICMS"       \
    KORVANE_PAFECF_S KORVANE_PAFECF_U_JOIN KORVANE_PAFECF_O KORVANE_PAFECF_S_WHERE KORVANE_PAFECF_U              \
    KORVANE_PAFECF_NF_NULO

// One row per section, print day and departure state: tickets leaving from two states on the same
// day give two rows, each at its own rate. The state also closes the sort, which keeps the order
// of those two rows stable.
const char* const kSqlD365 = KORVANE_PAFECF_D365_COLUNAS
    " GROUP BY Venda.Seccionamento_Id, VendaItemECF.DataImpressao, UFOrigem.Sigla"
    " ORDER BY MIN(VendaItemECF.ECFItem_Id), VendaItemECF.DataImpressao, UFOrigem.Sigla";

// Finer than kSqlD365: two departure localities of one state give two rows here and a single one
// there. Grouping by LocOrigem.Id also ties the IBGE code to its row.
const char* const kSqlD370 = KORVANE_PAFECF_D365_COLUNAS
    " GROUP BY LocOrigem.Id, Venda.Seccionamento_Id, VendaItemECF.DataImpressao"
    " ORDER BY MIN(VendaItemECF.ECFItem_Id), VendaItemECF.DataImpressao, LocOrigem.Id";

// The Reducao Z of the item's printer whose movement day is the print day.
const char* const kSqlD390 =
    "SELECT" KORVANE_PAFECF_DATA_EMISSAO ", VendaItemECF.NumeroECF, UFOrigem.ICMSSaida AS Aliquota,"
    " " KORVANE_PAFECF_SOMA_V " AS Total"
    KORVANE_PAFECF_S KORVANE_PAFECF_U_JOIN KORVANE_PAFECF_O
    " LEFT JOIN ECFItemReducaoZ ON ECFItemReducaoZ.ECFItem_Id = VendaItemECF.ECFItem_Id"
    " AND DATE(ECFItemReducaoZ.DataMovimento) = VendaItemECF.DataImpressao"
    KORVANE_PAFECF_S_WHERE KORVANE_PAFECF_U KORVANE_PAFECF_P KORVANE_PAFECF_NF_NULO
    " GROUP BY VendaItemECF.DataImpressao, UFOrigem.ICMSSaida";

// The departure state is part of the grouping but is not selected, so a day can return several
// rows with the same DataEmissao. For instance, 200 from a state at 12 and 100 from a state at 18
// give two rows with ICMS 24.00 and 18.00. A reader that wants the day's figure has to add them
// up.
const char* const kSqlE110 =
    "SELECT" KORVANE_PAFECF_DATA_EMISSAO ", VendaItemECF.NumeroECF,"
    KORVANE_PAFECF_TOTAL_ICMS("ValorTotal", "UFOrigem.ICMSSaida")
    KORVANE_PAFECF_S KORVANE_PAFECF_U_JOIN KORVANE_PAFECF_O KORVANE_PAFECF_S_WHERE KORVANE_PAFECF_U
    KORVANE_PAFECF_NF_NULO " GROUP BY VendaItemECF.DataImpressao, UFOrigem.Sigla";

// The tail shared by the 60 series and kSql75. It ends inside the WHERE clause, so a user can
// append a further AND, as kSql75 does, or go straight to GROUP BY. The Reducao Z join must stay
// ahead of KORVANE_PAFECF_S_WHERE; kSql60A and kSql60M read its columns.
#define KORVANE_PAFECF_SAZP                                                                                      \
    KORVANE_PAFECF_S KORVANE_PAFECF_Z KORVANE_PAFECF_S_WHERE KORVANE_PAFECF_A KORVANE_PAFECF_P

// TotalizadorParcial carries the VendaBrutaDiaria of the Reducao Z in this result; kSql60M returns
// the two columns under their own names. The figure already covers the whole day and repeats on
// each joined ticket, so it is not summed: with 3 tickets and a daily 500, a SUM would give 1500.
// It is NULL when the day has no Reducao Z.
const char* const kSql60A =
    "SELECT" KORVANE_PAFECF_DATA_EMISSAO ", VendaItemECF.NumeroECF, VendaItemECF.Aliquota,"
    " ECFItemReducaoZ.VendaBrutaDiaria AS TotalizadorParcial" KORVANE_PAFECF_SAZP
    " GROUP BY VendaItemECF.DataImpressao";

// The product block alone, one row per print day. ECFItem_Id is not a grouping column, which is
// why the sort uses its MIN.
const char* const kSql60D =
    "SELECT" KORVANE_PAFECF_DATA_EMISSAO ", VendaItemECF.NumeroECF," KORVANE_PAFECF_K KORVANE_PAFECF_SAZP
    " GROUP BY VendaItemECF.DataImpressao ORDER BY MIN(VendaItemECF.ECFItem_Id), VendaItemECF.DataImpressao";

// DataEmissao is the sale's registration day here, whereas the period tests the print day. A sale
// registered on the 31st and printed on the 1st belongs to the new period but shows the 31st.
const char* const kSql60I =
    "SELECT Venda.DataRegistro AS DataEmissao, VendaItemECF.NumeroECF, VendaItemECF.COO," KORVANE_PAFECF_K
    KORVANE_PAFECF_SAZP " GROUP BY VendaItemECF.COO";

// COOInicio and COOFinal are the lowest and highest COO of the print day. CRZ and CRO come from
// the sale item, so they are present even when the LEFT JOIN finds no Reducao Z, while
// VendaBrutaDiaria and TotalizadorParcial are then NULL. Those two are daily figures repeated on
// each ticket and must not be summed.
const char* const kSql60M =
    "SELECT" KORVANE_PAFECF_DATA_EMISSAO ", VendaItemECF.NumeroECF, VendaItemECF.NumeroOrdemUsuarioECF AS Ordem,"
    " '2D' AS CodigoFiscal, MIN(VendaItemECF.COO) AS COOInicio, MAX(VendaItemECF.COO) AS COOFinal,"
    " VendaItemECF.CRZ, VendaItemECF.CRO, ECFItemReducaoZ.VendaBrutaDiaria, ECFItemReducaoZ.TotalizadorParcial"
    KORVANE_PAFECF_SAZP " GROUP BY VendaItemECF.DataImpressao";

// The month's items in one group.
const char* const kSql60R =
    "SELECT Venda.DataRegistro AS DataEmissao, VendaItemECF.NumeroECF," KORVANE_PAFECF_K KORVANE_PAFECF_SAZP
    " GROUP BY MONTH(Venda.DataRegistro) = :Mes, YEAR(Venda.DataRegistro) = :Ano";

// COO forms the groups but is not selected, so DISTINCT has work to do: two coupons with the same
// counts, sums, rate and ICMS collapse into one row. The extra condition drops tickets whose fare
// is 0 or NULL before the groups are formed.
const char* const kSql75 =
    "SELECT DISTINCT" KORVANE_PAFECF_K KORVANE_PAFECF_SAZP " AND Passagem.Tarifa > 0 GROUP BY VendaItemECF.COO";

// Every item of the agency's tickets printed in the period, confirmed or not, cancelled sale or not;
// interstate when the boarding and alighting states differ.
const char* const kSqlD290 =
    "SELECT ECFItem.ModeloECF, Passagem.Serie AS Serie_Passagem, Passagem.Modelo AS Modelo_Passagem,"
    " MIN(VendaItemECF.CCF) AS CCF_Inicial, MAX(VendaItemECF.CCF) AS CCF_Final," KORVANE_PAFECF_DATA_EMISSAO ","
    " ECFItem.ICMS, " KORVANE_PAFECF_SOMA(KORVANE_PAFECF_V5) " AS ValorTotal,"
    " CASE WHEN UFOrigem.Sigla <> UFDestino.Sigla THEN 'Interestadual' ELSE 'Intermunicipal' END AS Categoria"
    " FROM VendaItemECF JOIN Venda ON Venda.Id = VendaItemECF.Venda_Id"
    " JOIN MyOrb.MSGPA50 Passagem ON Passagem.Id = VendaItemECF.MSGPA50_Id"
    " JOIN ECFItem ON ECFItem.Id = VendaItemECF.ECFItem_Id" KORVANE_PAFECF_O KORVANE_PAFECF_DESTINO
    " WHERE Passagem.CodAgExt = :Agencia" KORVANE_PAFECF_IMPRESSO_NO_PERIODO KORVANE_PAFECF_P
    " GROUP BY VendaItemECF.DataImpressao, VendaItemECF.ECFItem_Id"
    " ORDER BY VendaItemECF.DataImpressao, VendaItemECF.ECFItem_Id";

// The non-fiscal coupons (document kind "CN…") of the agency's general reports, by day.
const char* const kSqlR03 =
    "SELECT ECFItem.Serial AS NumeroECF, ECFItem.MFAdicional, ECFItem.ModeloECF, ECFItem.NumeroOrdemUsuarioECF,"
    " ECFItem_RG.CRZ, SUM(ECFItem_RG.Valor) AS ValorTotal"
    " FROM ECFItem_RG JOIN ECFItem ON ECFItem.Id = ECFItem_RG.ECFItem_Id"
    " WHERE ECFItem_RG.DataRegistro BETWEEN :DataInicial AND :DataFinal AND ECFItem_RG.Agencia = :Agencia"
    " AND ECFItem_RG.TipoDoc LIKE 'CN%' GROUP BY ECFItem_RG.DataRegistro ORDER BY ECFItem.Id, ECFItem_RG.DataRegistro";

// The single way from the published methods to the database. Choosing the read connection here
// keeps the statements off the one used for recording.
rtl::Variant Leitura(const char* sql, db::TParamValues params)
{
    // The result goes back to the client as pafecf::Pacote returns it; nothing is computed or
    // checked after the query.
    return pafecf::Pacote(KorvaneServidor->ConexaoMysqlLeitura(), sql, params);
}

// The period and one more named value.
db::TParamValues Periodo(rtl::TDateTime inicial, rtl::TDateTime final, const char* nome, const std::string& valor)
{
    // The names must match the placeholders of the statement: DataInicial, DataFinal and whatever
    // the caller passes as nome, which is UF for statements with KORVANE_PAFECF_U and Agencia for
    // the others. Returning a list by value lets Convenio60R append to it.
    return {{"DataInicial", pafecf::Dia(inicial)}, {"DataFinal", pafecf::Dia(final)}, {nome, valor}};
}

} // namespace

// Selects by state, so the third value is bound as UF; under the name Agencia the statement's :UF
// would have no value.
rtl::Variant TSMPAFECF::Registro0200_SPED(const std::string& FUF, rtl::TDateTime ADataInicial, rtl::TDateTime ADataFinal)
{
    return Leitura(kSql0200, Periodo(ADataInicial, ADataFinal, "UF", FUF));
}

rtl::Variant TSMPAFECF::RegistroC350_SPED(const std::string& FAgencia, rtl::TDateTime ADataInicial,
                                          rtl::TDateTime ADataFinal)
{
    return Leitura(kSqlC350, Periodo(ADataInicial, ADataFinal, "Agencia", FAgencia));
}

rtl::Variant TSMPAFECF::RegistroC460_SPED(const std::string& FAgencia, rtl::TDateTime ADataInicial,
                                          rtl::TDateTime ADataFinal)
{
    return Leitura(kSqlC460, Periodo(ADataInicial, ADataFinal, "Agencia", FAgencia));
}

rtl::Variant TSMPAFECF::RegistroC490_SPED(const std::string& FAgencia, rtl::TDateTime ADataInicial,
                                          rtl::TDateTime ADataFinal)
{
    return Leitura(kSqlC490, Periodo(ADataInicial, ADataFinal, "Agencia", FAgencia));
}

rtl::Variant TSMPAFECF::RegistroD300_SPED(const std::string& FAgencia, rtl::TDateTime ADataInicial,
                                          rtl::TDateTime ADataFinal)
{
    return Leitura(kSqlD300, Periodo(ADataInicial, ADataFinal, "Agencia", FAgencia));
}

// Reads single rows without grouping, so a cancelled CCF recorded on two items appears twice.
rtl::Variant TSMPAFECF::RegistroD301_SPED(const std::string& FAgencia, rtl::TDateTime ADataInicial,
                                          rtl::TDateTime ADataFinal)
{
    return Leitura(kSqlD301, Periodo(ADataInicial, ADataFinal, "Agencia", FAgencia));
}

rtl::Variant TSMPAFECF::RegistroD310_SPED(const std::string& FAgencia, rtl::TDateTime ADataInicial,
                                          rtl::TDateTime ADataFinal)
{
    return Leitura(kSqlD310, Periodo(ADataInicial, ADataFinal, "Agencia", FAgencia));
}

rtl::Variant TSMPAFECF::RegistroD365_SPED(const std::string& FUF, rtl::TDateTime ADataInicial, rtl::TDateTime ADataFinal)
{
    return Leitura(kSqlD365, Periodo(ADataInicial, ADataFinal, "UF", FUF));
}

rtl::Variant TSMPAFECF::RegistroD370_SPED(const std::string& FUF, rtl::TDateTime ADataInicial, rtl::TDateTime ADataFinal)
{
    return Leitura(kSqlD370, Periodo(ADataInicial, ADataFinal, "UF", FUF));
}

// One row per print day and departure rate, so states that share a rate are summed together,
// unlike in RegistroE110_SPED.
rtl::Variant TSMPAFECF::RegistroD390_SPED(const std::string& FUF, rtl::TDateTime ADataInicial, rtl::TDateTime ADataFinal)
{
    return Leitura(kSqlD390, Periodo(ADataInicial, ADataFinal, "UF", FUF));
}

rtl::Variant TSMPAFECF::RegistroE110_SPED(const std::string& FUF, rtl::TDateTime ADataInicial, rtl::TDateTime ADataFinal)
{
    return Leitura(kSqlE110, Periodo(ADataInicial, ADataFinal, "UF", FUF));
}

rtl::Variant TSMPAFECF::Registro61_SINTEGRA(const std::string& FAgencia, rtl::TDateTime ADataInicial,
                                            rtl::TDateTime ADataFinal)
{
    return Leitura(kSql61, Periodo(ADataInicial, ADataFinal, "Agencia", FAgencia));
}

rtl::Variant TSMPAFECF::Convenio60A(const std::string& FAgencia, rtl::TDateTime FDataInicial, rtl::TDateTime FDataFinal)
{
    return Leitura(kSql60A, Periodo(FDataInicial, FDataFinal, "Agencia", FAgencia));
}

rtl::Variant TSMPAFECF::Convenio60D(const std::string& FAgencia, rtl::TDateTime FDataInicial, rtl::TDateTime FDataFinal)
{
    return Leitura(kSql60D, Periodo(FDataInicial, FDataFinal, "Agencia", FAgencia));
}

rtl::Variant TSMPAFECF::Convenio60I(const std::string& FAgencia, rtl::TDateTime FDataInicial, rtl::TDateTime FDataFinal)
{
    return Leitura(kSql60I, Periodo(FDataInicial, FDataFinal, "Agencia", FAgencia));
}

rtl::Variant TSMPAFECF::Convenio60M(const std::string& FAgencia, rtl::TDateTime FDataInicial, rtl::TDateTime FDataFinal)
{
    return Leitura(kSql60M, Periodo(FDataInicial, FDataFinal, "Agencia", FAgencia));
}

rtl::Variant TSMPAFECF::Convenio60R(const std::string& FAgencia, std::int32_t FMes, std::int32_t FAno)
{
    // Turns the month and year into the two dates that Periodo needs, so the period condition is
    // the same as in the other statements.
    const pafecf::TMes mes = pafecf::Mes(FMes, FAno);
    // Kept in a local variable because kSql60R has two placeholders more than Periodo fills.
    db::TParamValues params = Periodo(mes.inicial, mes.final, "Agencia", FAgencia);
    // Mes and Ano are read by the GROUP BY alone. Each comparison there yields 1 or 0, so sales
    // registered in the month asked for share one group whatever their day: with Mes 4, the 2nd
    // and the 20th of April both give 1.
    params.push_back({"Mes", FMes});
    params.push_back({"Ano", FAno});
    return Leitura(kSql60R, params);
}

rtl::Variant TSMPAFECF::Convenio75(const std::string& FAgencia, rtl::TDateTime FDataInicial, rtl::TDateTime FDataFinal)
{
    return Leitura(kSql75, Periodo(FDataInicial, FDataFinal, "Agencia", FAgencia));
}

// The agency code is compared with the ticket's own CodAgExt, not with the code of the sale's
// section as in kSqlD301. The rows are per print day and printer, so each range of CCF belongs to
// one printer.
rtl::Variant TSMPAFECF::RegistroD290_AtoCotepe(rtl::TDateTime ADataInicial, rtl::TDateTime ADataFinal,
                                               const std::string& AAGencia)
{
    return Leitura(kSqlD290, Periodo(ADataInicial, ADataFinal, "Agencia", AAGencia));
}

// Works on the general reports instead of the coupon sales: the period tests
// ECFItem_RG.DataRegistro and the agency is the one stored in that table, so no sale or settlement
// is needed for a row to count.
rtl::Variant TSMPAFECF::RegistroR03_ReducaoZ(rtl::TDateTime ADataInicial, rtl::TDateTime ADataFinal,
                                             const std::string& AAGencia, const std::string&)
{
    return Leitura(kSqlR03, Periodo(ADataInicial, ADataFinal, "Agencia", AAGencia));
}
