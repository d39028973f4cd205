// TSMPAFECF: the fiscal menu's queries about printers and their Reducao Z rows. Tables: ECFItem, ECF,
// Seccionamento, Localidade, UF, ECFItemReducaoZ. Periods are whole days, from the first day's start
// to the last day's end; an empty printer serial drops its condition.
#include "host/uSMContainer.h"
#include "modules/pafecf/PAFECFComum.h"
#include "modules/pafecf/uSMPAFECF.h"
#include "platform/db/Query.h"

#include <string>

namespace {

// These fragments are macros so that they join the neighbouring string literals into one literal
// at compile time; a const char* could not be spliced that way. The fragment begins with a space
// because it follows a column name directly. Both joins are inner, so a printer whose group has no
// matching Seccionamento drops out of the result.
#define KORVANE_PAFECF_IMPRESSORAS_AGENCIA                                                                      \
    " FROM ECFItem JOIN ECF ON ECF.Id = ECFItem.ECF_Id JOIN Seccionamento ON Seccionamento.Id = ECF.Seccionamento_Id"

// Extends the joins above as far as the state, for the queries that filter on UF.Sigla. A printer
// whose agency has no locality, or whose locality has no state, is left out.
#define KORVANE_PAFECF_IMPRESSORAS_UF                                                                           \
    KORVANE_PAFECF_IMPRESSORAS_AGENCIA " JOIN Localidade ON Localidade.Id = Seccionamento.Localidade_Id"        \
                                       " JOIN UF ON UF.Id = Localidade.UF_Id"

// The upper limit is exclusive and one day past DataFinal, so a movement with a time of day on the
// last day still counts. From 1 March to 3 March it selects from 1 March 00:00 up to, not
// including, 4 March 00:00. Equal dates give one whole day, and a DataFinal before DataInicial
// gives no rows. This relies on both values being bound without a time, which is why the callers
// pass them through pafecf::Dia.
#define KORVANE_PAFECF_PERIODO                                                                                   \
    " ECFItemReducaoZ.DataMovimento >= :DataInicial AND ECFItemReducaoZ.DataMovimento < :DataFinal + INTERVAL 1 DAY"

// A NULL :ECF makes the first half true for every row, which switches the filter off. The serial
// must therefore be bound through pafecf::Opcional; a plain empty string would look for printers
// whose serial is empty.
#define KORVANE_PAFECF_SERIAL " (:ECF IS NULL OR ECFItem.Serial = :ECF)"

// Does not touch ECFItemReducaoZ, so a printer that has no Reducao Z yet is listed as well.
const char* const kSqlDadosECF =
    "SELECT ECFItem.Serial AS NumeroECF, ECFItem.ModeloECF, ECFItem.NumeroOrdemUsuarioECF"
    KORVANE_PAFECF_IMPRESSORAS_AGENCIA " WHERE Seccionamento.Codigo = :Agencia";

// One row for each Reducao Z of the period; the inner join leaves out printers that have none in
// it.
const char* const kSqlDadosECFReducaoZ =
    "SELECT ECFItem.Serial AS NumeroECF, ECFItem.ModeloECF, ECFItem.NumeroOrdemUsuarioECF, ECFItemReducaoZ.CRO,"
    " ECFItemReducaoZ.CRZ, ECFItemReducaoZ.COO, ECFItemReducaoZ.DataMovimento, ECFItemReducaoZ.TotalizadorParcial,"
    " ECFItemReducaoZ.VendaBrutaDiaria"
    KORVANE_PAFECF_IMPRESSORAS_AGENCIA " JOIN ECFItemReducaoZ ON ECFItemReducaoZ.ECFItem_Id = ECFItem.Id"
    " WHERE Seccionamento.Codigo = :Agencia AND" KORVANE_PAFECF_PERIODO
    " ORDER BY ECFItemReducaoZ.ECFItem_Id, ECFItemReducaoZ.DataMovimento";

// A printer without a point of sale never matches pPDV.
const char* const kSqlDadosUltimaReducaoZ =
    "SELECT ECFItemReducaoZ.CRO, ECFItemReducaoZ.CRZ, ECFItemReducaoZ.VendaBrutaDiaria, ECFItem.Serial AS NumeroECF,"
    " ECFItem.NSerieCrip, ECFItem.GTCrip"
    " FROM ECFItemReducaoZ LEFT JOIN ECFItem ON ECFItem.Id = ECFItemReducaoZ.ECFItem_Id"
    " LEFT JOIN ECF ON ECF.Id = ECFItem.ECF_Id LEFT JOIN Seccionamento ON Seccionamento.Id = ECF.Seccionamento_Id"
    " WHERE Seccionamento.Codigo = :Agencia AND ECFItem.PDV = :PDV AND" KORVANE_PAFECF_SERIAL
    " ORDER BY ECFItemReducaoZ.Id DESC LIMIT 1";

// The latest row is the one with the highest Id, not the one with the newest DataEmissao.
const char* const kSqlDataHoraUltimaReducaoZ =
    "SELECT ECFItemReducaoZ.DataEmissao, ECFItemReducaoZ.HoraEmissao FROM ECFItemReducaoZ"
    " JOIN ECFItem ON ECFItem.Id = ECFItemReducaoZ.ECFItem_Id WHERE ECFItem.Serial = :Serial"
    " ORDER BY ECFItemReducaoZ.Id DESC LIMIT 1";

// Totals by printer: the period's gross sales summed, with the CRZ of the printer's latest Reducao Z
// of the period.
const char* const kSqlDetalheReducaoZ =
    "SELECT ECFItem.Serial AS NumeroECF, ECFItem.MFAdicional, ECFItem.ModeloECF, ECFItem.NumeroOrdemUsuarioECF,"
    " SUBSTRING_INDEX(GROUP_CONCAT(ECFItemReducaoZ.CRZ ORDER BY ECFItemReducaoZ.DataMovimento DESC,"
    "   ECFItemReducaoZ.Id DESC SEPARATOR '\\n'), '\\n', 1) AS CRZ,"
    " SUM(ECFItemReducaoZ.VendaBrutaDiaria) AS ValorAcumulado, UF.ICMSSaida AS ICMS"
    KORVANE_PAFECF_IMPRESSORAS_UF " JOIN ECFItemReducaoZ ON ECFItemReducaoZ.ECFItem_Id = ECFItem.Id"
    " WHERE UF.Sigla = :UF AND" KORVANE_PAFECF_PERIODO " AND" KORVANE_PAFECF_SERIAL
    " GROUP BY ECFItem.Id, UF.ICMSSaida ORDER BY ECFItem.Id";

// Uses the same joins and conditions as kSqlDetalheReducaoZ but does not group. A printer with
// daily sales of 100, 250 and 50 gives three rows here and one row of 400 there, so a change to
// the filters of one belongs in the other too.
const char* const kSqlRelacaoReducaoZ =
    "SELECT ECFItem.Serial AS NumeroECF, ECFItem.MFAdicional, ECFItem.ModeloECF, ECFItem.NumeroOrdemUsuarioECF,"
    " ECFItemReducaoZ.CRZ, ECFItemReducaoZ.COO, ECFItemReducaoZ.CRO, ECFItemReducaoZ.DataMovimento,"
    " ECFItemReducaoZ.DataEmissao, ECFItemReducaoZ.HoraEmissao, ECFItemReducaoZ.VendaBrutaDiaria,"
    " ECFItemReducaoZ.ParametrosECF_ISSQN, ECFItemReducaoZ.TotalizadorParcial"
    KORVANE_PAFECF_IMPRESSORAS_UF " JOIN ECFItemReducaoZ ON ECFItemReducaoZ.ECFItem_Id = ECFItem.Id"
    " WHERE UF.Sigla = :UF AND" KORVANE_PAFECF_PERIODO " AND" KORVANE_PAFECF_SERIAL
    " ORDER BY ECFItem.Id, ECFItemReducaoZ.DataMovimento, ECFItemReducaoZ.Id";

// Goes straight from the printer to its rows without the agency or state joins, so a printer
// outside any group can be reported too.
const char* const kSqlRelatorioReducaoZ =
    "SELECT ECFItem.Serial, ECFItem.PDV, ECFItemReducaoZ.DataEmissao, ECFItemReducaoZ.DataMovimento,"
    " ECFItemReducaoZ.COO, ECFItemReducaoZ.CRZ, ECFItemReducaoZ.CRO, ECFItemReducaoZ.VendaBrutaDiaria,"
    " ECFItemReducaoZ.TotalizadorParcial"
    " FROM ECFItemReducaoZ JOIN ECFItem ON ECFItem.Id = ECFItemReducaoZ.ECFItem_Id"
    " WHERE ECFItemReducaoZ.ECFItem_Id = :ECFItem_Id AND" KORVANE_PAFECF_PERIODO
    " ORDER BY ECFItemReducaoZ.DataMovimento, ECFItemReducaoZ.Id";

// Runs a report on the read connection. The names in params must match the :names of the
// statement.
rtl::Variant Leitura(const char* sql, const db::TParamValues& params)
{
    return pafecf::Pacote(KorvaneServidor->ConexaoMysqlLeitura(), sql, params);
}

} // namespace

rtl::Variant TSMPAFECF::DadosECF(const std::string& FAgencia) { return Leitura(kSqlDadosECF, {{"Agencia", FAgencia}}); }

rtl::Variant TSMPAFECF::DadosECFReducaoZ(const std::string& FAgencia, rtl::TDateTime ADataInicial,
                                         rtl::TDateTime ADataFinal)
{
    return Leitura(kSqlDadosECFReducaoZ, {{"Agencia", FAgencia},
                                          {"DataInicial", pafecf::Dia(ADataInicial)},
                                          {"DataFinal", pafecf::Dia(ADataFinal)}});
}

// Gives one row at most. With an empty serial it is the newest row among all printers of that
// agency and point of sale. The query's LEFT JOINs keep no row without a printer or agency,
// because the WHERE clause compares columns that would then be NULL.
rtl::Variant TSMPAFECF::DadosUltimaReducaoZ(const std::string& AAGencia, const std::string& ANumeroECF,
                                            std::int32_t pPDV)
{
    return Leitura(kSqlDadosUltimaReducaoZ,
                   {{"Agencia", AAGencia}, {"PDV", pPDV}, {"ECF", pafecf::Opcional(ANumeroECF)}});
}

// Reads through the write connection instead of Leitura and searches by serial alone, whatever the
// agency.
rtl::TDateTime TSMPAFECF::DataHoraUltimaReducaoZ(const std::string& pNumeroSerieECF)
{
    auto q = pafecf::Abrir(KorvaneServidor->ConexaoMysqlGravacao(), kSqlDataHoraUltimaReducaoZ,
                           {{"Serial", pNumeroSerieECF}});
    // Zero tells the caller that the serial has no Reducao Z; an unknown serial gives the same
    // answer.
    if (q->IsEmpty()) return rtl::TDateTime(0);
    // A Reducao Z without its time of day counts from the day's start.
    const data::TField& hora = q->FieldByName("HoraEmissao");
    // A TDateTime counts days, with the time as the fraction, so date and time can be added: 18:00
    // adds 0.75. DateOf and TimeOf first strip the part that each column should not contribute,
    // otherwise a time inside DataEmissao would be counted twice.
    const double dia = rtl::DateOf(q->FieldByName("DataEmissao").AsDateTime());
    return rtl::TDateTime(dia + (hora.IsNull() ? 0.0 : static_cast<double>(rtl::TimeOf(hora.AsDateTime()))));
}

rtl::Variant TSMPAFECF::DetalheReducaoZ(const std::string& FSigla, rtl::TDateTime FDataInicial,
                                        rtl::TDateTime FDataFinal, const std::string& ANumeroECF)
{
    return Leitura(kSqlDetalheReducaoZ, {{"UF", FSigla},
                                         {"DataInicial", pafecf::Dia(FDataInicial)},
                                         {"DataFinal", pafecf::Dia(FDataFinal)},
                                         {"ECF", pafecf::Opcional(ANumeroECF)}});
}

rtl::Variant TSMPAFECF::RelacaoReducaoZ(const std::string& FUF, rtl::TDateTime FDataInicial, rtl::TDateTime FDataFinal,
                                        const std::string& ANumeroECF)
{
    return Leitura(kSqlRelacaoReducaoZ, {{"UF", FUF},
                                         {"DataInicial", pafecf::Dia(FDataInicial)},
                                         {"DataFinal", pafecf::Dia(FDataFinal)},
                                         {"ECF", pafecf::Opcional(ANumeroECF)}});
}

// Despite its name, pECF_Id is compared with ECFItem_Id: it takes the printer's id, not that of
// its ECF group.
rtl::Variant TSMPAFECF::RelatorioReducaoZ(std::int32_t pECF_Id, rtl::TDateTime pDataIni, rtl::TDateTime pDataFim)
{
    return Leitura(kSqlRelatorioReducaoZ, {{"ECFItem_Id", pECF_Id},
                                           {"DataInicial", pafecf::Dia(pDataIni)},
                                           {"DataFinal", pafecf::Dia(pDataFim)}});
}
