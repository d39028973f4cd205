// TSMReportsGenerator against the database: the header and field-definition packets of report
// 9550101 (MundoRelatorios.h) field by field, the data source cut to its field, flags as 1 or 0, a
// report number without header, and the field definitions without repeats.
#include "modules/reports/ReportsCampos.h"
#include "modules/reports/uSMReportsGenerator.h"
#include "platform/data/ClientDataSet.h"
#include "tests/db/reports/MundoRelatorios.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>

using korvane::test::ExecRaw;

namespace {

class ReportsGenerator : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        korvane::test::ServicoDeTeste();
        ExecRaw(relatorios::kLimpar);
        ExecRaw(relatorios::kMundo);
    }
    static void TearDownTestSuite() { ExecRaw(relatorios::kLimpar); }
    korvane::test::SessaoDeTeste sessao_;
    TSMReportsGenerator reports_;
};

std::unique_ptr<data::TClientDataSet> Aberto(const rtl::Variant& pacote)
{
    auto cds = std::make_unique<data::TClientDataSet>();
    cds->SetData(pacote.AsBytes());
    return cds;
}

// The packet's fields are the layout's, in its order, with its types and text sizes.
void ConferirLayout(data::TClientDataSet& cds, std::span<const data::TCampoPacote> layout)
{
    ASSERT_EQ(cds.FieldCount(), static_cast<int>(layout.size()));
    for (std::size_t i = 0; i < layout.size(); ++i) {
        const data::TField& f = cds.Fields(static_cast<int>(i));
        SCOPED_TRACE(std::string(layout[i].Nome));
        EXPECT_EQ(f.FieldName(), layout[i].Nome);
        EXPECT_EQ(f.DataType(), layout[i].Tipo);
        if (layout[i].Tipo == data::ftString) {
            EXPECT_EQ(f.Size(), layout[i].Tamanho);
        }
    }
}

TEST_F(ReportsGenerator, HeaderFieldByFieldWithTheSourceCut)
{
    auto cds = Aberto(reports_.BuscarConfiguracaoRelatorio(9550101));
    ConferirLayout(*cds, reports::kCamposRelatorio);
    ASSERT_EQ(cds->RecordCount(), 1);
    const struct {
        const char* campo;
        const char* valor; // AsString of the field; "" for NULL
    } campos[] = {
        {"Codigo", "9550101"}, {"Numero", "9550101"}, {"Titulo", "Vendas por agência"}, {"SubTitulo", "Resumo do dia"},
        {"Alias", "qryVendas"}, {"LPP", "66"}, {"Formulario", "1"}, {"Fonte", "10"}, {"FonteQuebra1", "11"},
        {"FonteQuebra5", "15"}, {"LinDetalhe", "1"}, {"LinQuebra3", "4"}, {"LinRodape", "5"}, {"Traco", "1"},
        {"QteColunas", "80"}, {"Quebra1", "Agencia"}, {"Quebra2", "Linha"}, {"Quebra3", ""}, {"Quebra8", "Fim"},
        {"NewPage1", "1"}, {"NewPage2", "0"}, {"NewPage3", "0"}, // NULL as 0
        {"Espaco3", "3"}, {"Cabecalho", "0"}, {"QtdLinhas", "60"}, {"TotalLinhas", "62"},
        {"TituloColunaQuebra1", "1"}, {"TituloColunaQuebra2", "0"}, {"TituloColunaQuebra3", "1"},
        {"RepeteQuebraPagina1", "0"}, {"RepeteQuebraPagina2", "1"}, {"RepeteQuebraPagina3", "0"}, {"Documento", "1"},
        {"ImpRodape1", "1"}, {"ImpRodape2", "0"}, {"ImpRodape3", "0"}, {"ImpRodape4", "1"}, {"Bloqueio", "0"},
    };
    for (const auto& c : campos) EXPECT_EQ(cds->FieldByName(c.campo).AsString(), c.valor) << c.campo;
    EXPECT_EQ(cds->FieldByName("SQL").AsString(), relatorios::kFonteLonga.substr(0, 150));
    // The texts of the flags, as the client's layout reads them.
    EXPECT_EQ(cds->FieldByName("Traco").DataType(), data::ftString);
    EXPECT_EQ(cds->FieldByName("Cabecalho").DataType(), data::ftString);
}

TEST_F(ReportsGenerator, NumberWithoutHeaderGivesAnEmptyPacket)
{
    auto cds = Aberto(reports_.BuscarConfiguracaoRelatorio(9550199));
    ConferirLayout(*cds, reports::kCamposRelatorio);
    EXPECT_EQ(cds->RecordCount(), 0);
    auto campos = Aberto(reports_.BuscarConfiguracaoCampos(9550199));
    ConferirLayout(*campos, reports::kCamposCampos);
    EXPECT_EQ(campos->RecordCount(), 0);
}

TEST_F(ReportsGenerator, FieldDefinitionsOnceEach)
{
    auto cds = Aberto(reports_.BuscarConfiguracaoCampos(9550101));
    ConferirLayout(*cds, reports::kCamposCampos);
    ASSERT_EQ(cds->RecordCount(), 2); // the stored repeat of field 2 comes once
    // No order is promised: each row by its Ordem.
    const std::string esperado[] = {
        "9550101|1|Agencia|Agência||4|1|1|1|0|Texto|N|1|0|0|0|0|1",
        "9550101|2|Valor|Valor vendido|#,##0.00|12|1|40|1|1|Valor|S|0|1|0|1|255|0",
    };
    for (cds->First(); !cds->Eof(); cds->Next()) {
        std::string linha;
        for (int i = 0; i < cds->FieldCount(); ++i) linha += (i ? "|" : "") + cds->Fields(i).AsString();
        const int ordem = cds->FieldByName("Ordem").AsInteger();
        ASSERT_TRUE(ordem == 1 || ordem == 2) << linha;
        EXPECT_EQ(linha, esperado[ordem - 1]);
    }
}

} // namespace
