// TSMReportsGenerator: a report's header and its field definitions, each as a packet of its own layout.
#include "host/uSMContainer.h"
#include "host/uUtil.h"
#include "modules/reports/ReportsCampos.h"
#include "modules/reports/uSMReportsGenerator.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"

#include <span>

namespace {

// Flags are read as 1 or 0 (NULL as 0); SQL is a reserved word and is quoted.
const char* const kSqlRelatorio =
    "SELECT Codigo, Numero, Titulo, SubTitulo, Alias, `SQL`, LPP, Formulario, Fonte, FonteQuebra1, FonteQuebra2,"
    " FonteQuebra3, FonteQuebra4, FonteQuebra5, LinDetalhe, LinQuebra1, LinQuebra2, LinQuebra3, LinRodape,"
    " IF(Traco, 1, 0) AS Traco, QteColunas, Quebra1, Quebra2, Quebra3, Quebra4, Quebra5, Quebra6, Quebra7, Quebra8,"
    " IF(NewPage1, 1, 0) AS NewPage1, IF(NewPage2, 1, 0) AS NewPage2, IF(NewPage3, 1, 0) AS NewPage3,"
    " Espaco1, Espaco2, Espaco3, IF(Cabecalho, 1, 0) AS Cabecalho, QtdLinhas, TotalLinhas,"
    " IF(TituloColunaQuebra1, 1, 0) AS TituloColunaQuebra1, IF(TituloColunaQuebra2, 1, 0) AS TituloColunaQuebra2,"
    " IF(TituloColunaQuebra3, 1, 0) AS TituloColunaQuebra3, IF(RepeteQuebraPagina1, 1, 0) AS RepeteQuebraPagina1,"
    " IF(RepeteQuebraPagina2, 1, 0) AS RepeteQuebraPagina2, IF(RepeteQuebraPagina3, 1, 0) AS RepeteQuebraPagina3,"
    " IF(Documento, 1, 0) AS Documento, IF(ImpRodape1, 1, 0) AS ImpRodape1, IF(ImpRodape2, 1, 0) AS ImpRodape2,"
    " IF(ImpRodape3, 1, 0) AS ImpRodape3, IF(ImpRodape4, 1, 0) AS ImpRodape4, IF(Bloqueio, 1, 0) AS Bloqueio"
    " FROM Geralst WHERE Numero = :Numero";

// DISTINCT compares the whole selected list after the flags are folded, so two rows that differ
// only in Negrito NULL against 0 come back as one, while a different Ordem keeps both. Adding a
// column here can split rows that merge today.
const char* const kSqlCampos =
    "SELECT DISTINCT Relatorio, Ordem, NomeCampo, TituloCampo, MascCampo, SizeCampo, Linha, Coluna,"
    " IF(Imprimir, 1, 0) AS Imprimir, Totalizar, Tipo, Contar, IF(Negrito, 1, 0) AS Negrito,"
    " IF(Italico, 1, 0) AS Italico, IF(Centralizado, 1, 0) AS Centralizado, IF(Direita, 1, 0) AS Direita, Cor, Quebra"
    " FROM Geradet WHERE Relatorio = :Relatorio";

// The rows of the statement on the read connection in a packet of the given layout.
rtl::Variant Pacote(const char* sql, const db::TParamValues& params, std::span<const data::TCampoPacote> campos)
{
    auto q = KorvaneServidor->CriarADQueryLeitura();
    q->SetSQL(sql);
    db::AssignParams(q->Params(), params);
    q->Open();
    data::TClientDataSet cds;
    // The packet's shape comes from campos, not from the result set, and is in place before any
    // row is copied; a statement without rows therefore still yields a packet with its fields. A
    // change to a select list has to be checked against its layout.
    data::DefinirCampos(cds.FieldDefs(), campos);
    cds.CreateDataSet();
    PreencherClientDataSet(*q, cds);
    return rtl::Variant(cds.Data());
}

} // namespace

// The key is Numero, while the field definitions hang on Codigo: for a row with Numero 300 and
// Codigo 12, the caller passes 300 here and then 12 to BuscarConfiguracaoCampos. Without a LIMIT,
// a repeated Numero gives several rows.
rtl::Variant TSMReportsGenerator::BuscarConfiguracaoRelatorio(std::int32_t Relatorio_Numero)
{
    return Pacote(kSqlRelatorio, {{"Numero", Relatorio_Numero}}, reports::kCamposRelatorio);
}

// An unknown code and a report without fields give the same empty packet; a database failure is
// not caught here and reaches the caller.
rtl::Variant TSMReportsGenerator::BuscarConfiguracaoCampos(std::int32_t Relatorio_Codigo)
{
    return Pacote(kSqlCampos, {{"Relatorio", Relatorio_Codigo}}, reports::kCamposCampos);
}
