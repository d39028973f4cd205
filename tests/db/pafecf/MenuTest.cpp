// The fiscal menu's reports and forms on the fixture of RegistrosFixture.h: which tickets each one
// lists, the trip type, the cashier's company in the trip manifest, the boarding coupon procedure's
// filters, the reports by payment form, the buyer-document report and the printers' look-ups.
#include "tests/db/pafecf/RegistrosFixture.h"
#include "tests/support/Mensagem.h"

#include <gtest/gtest.h>

namespace {

using namespace registrosteste;
using V = std::vector<std::string>;

using Menu = ComRegistros;

// The tickets of the agency's printed items: the trip's forms list every item once (T3's two
// settlement rows do not repeat it) and the serial narrows them to one printer.
TEST_F(Menu, TicketListsOfTheTripForms)
{
    Conferir({
        {"manifest tickets", [](TSMPAFECF& m) { return m.BilhetesDePassagemDoManifesto("98401", 0, kDia10, kDia11, ""); },
         {"COO", "Codigo_Origem", "Codigo_Desembarque", "Codigo_Destino", "Categ", "ModeloECF", "ValorTotal"},
         {"1001|98401|98402|98402|01|MP-4200|110,5", "1002|98401|98403|98403|01|MP-4200|50",
          "1003|98401|98402|98402|02|MP-4200|83", "1004|98401|98403|98403|01|MP-4200|70",
          "1006|98401|98403|98403|01|MP-4200|40", "2001|98402|98401|98401|01|TM-T81|5"}},
        {"manifest tickets of a serial",
         [](TSMPAFECF& m) { return m.BilhetesDePassagemDoManifesto("98401", 0, kDia10, kDia11, "RG984000002"); },
         {"COO", "NumeroECF", "MFAdicional"}, {"2001|RG984000002|B"}},
        {"by trip", [](TSMPAFECF& m) { return m.ManifestoFiscalDeViagemPorViagem("98401", 0, kDia10, kDia11, ""); },
         {"Linha_Codigo", "Linha_Descricao", "Data_Partida", "Hora_Partida", "Tipo_Viagem"},
         {"98490|RODOVIÁRIA CURITIBA=RODOVIÁRIA JOINVILLE|10/02/2024|08:00:00|Extra",
          "98490|RODOVIÁRIA CURITIBA=RODOVIÁRIA JOINVILLE|11/02/2024|08:00:00|-",
          "98490|RODOVIÁRIA CURITIBA=RODOVIÁRIA JOINVILLE|11/02/2024|18:00:00|-"}},
        {"service kinds", [](TSMPAFECF& m) { return m.TipoDeServico("98401", 0, kDia10, kDia11, ""); },
         {"Categoria", "Quantidade"}, {"01|5", "02|1"}},
    });
}

// The manifest is of the cashier's printer's company ("7", as the tickets hold it "00007"); a ticket
// without a company belongs to every one; a cashier without a printer sees only those and "00000".
TEST_F(Menu, TripManifestOfTheCashiersCompany)
{
    Conferir({
        {"11th, cashier 1", [](TSMPAFECF& m) { return m.ManifestoFiscalDeViagem("98401", 1, kDia11, kDia11, ""); },
         {"Id", "Codigo", "Sentido", "Embarque", "Desembarque_UF", "Embarque_UF", "Viagem_Tipo"},
         {"9840103|00007|Ida|98401-RODOVIÁRIA CURITIBA|SC|PR|-"}},
        {"11th, no printer", [](TSMPAFECF& m) { return m.ManifestoFiscalDeViagem("98401", 9, kDia11, kDia11, ""); },
         {"Id"}, {}},
        {"10th, no printer", [](TSMPAFECF& m) { return m.ManifestoFiscalDeViagem("98401", 9, kDia10, kDia10, ""); },
         {"Id", "Codigo", "Descricao", "Viagem_Tipo"},
         {"9840102|-|RODOVIÁRIA CURITIBA x RODOVIÁRIA PONTA GROSSA|Extra"}},
    });
}

// The coupons of the valid sales: paid or free, of one point of sale or serial.
TEST_F(Menu, BoardingCouponsOfTheProcedure)
{
    const V campos = {"Numero", "NumeroECF", "PDV", "Categoria", "UF_Origem", "TipoViagem", "ValorTotal"};
    Conferir({
        {"paid", [](TSMPAFECF& m) { return m.CupomDeEmbarque("98401", 0, kDia10, kDia11, false, "ignorado", ""); },
         campos,
         {"000101|RG984000001|1|Interestadual|PR|Extra|107,5", "000102|RG984000001|1|Intermunicipal|PR|Extra|50",
          "000103|RG984000001|1|Interestadual|PR|-|83", "000106|RG984000001|1|Intermunicipal|PR|Extra|40"}},
        {"free", [](TSMPAFECF& m) { return m.CupomDeEmbarque("98401", 0, kDia10, kDia11, true, "", ""); }, campos,
         {"000105|RG984000002|2|Interestadual|SC|-|5"}},
        {"paid at point of sale 2", [](TSMPAFECF& m) { return m.CupomDeEmbarque("98401", 2, kDia10, kDia11, false, "", ""); },
         {"Numero"}, {}},
        {"free of a serial",
         [](TSMPAFECF& m) { return m.CupomDeEmbarque("98401", 0, kDia10, kDia11, true, "", "RG984000001"); },
         {"Numero"}, {}},
    });
}

// The reports by payment form count a sale once per settlement row (T3: 40 cash, 43 card); the daily
// movement and the manual sales count each once.
TEST_F(Menu, ReportsByPaymentFormAndDailyMovement)
{
    Conferir({
        {"by printer", [](TSMPAFECF& m) { return m.CupomEmbarquePorECF("98401", kDia10, kDia11, ""); },
         {"NumeroECF", "MarcaECF", "TipoECF", "Valor"},
         {"RG984000001|BEMATECH|ECF-IF|363,5", "RG984000002|EPSON|ECF-IF|5"}},
        {"payment forms", [](TSMPAFECF& m) { return m.RetornarFormasDePagamento("98401", 0, kDia10, kDia11, ""); },
         {"Data", "Descricao", "Valor"},
         {"10/02/2024|Dinheiro|197,5", "11/02/2024|Cartao|88", "11/02/2024|Dinheiro|83"}},
        {"daily movement",
         [](TSMPAFECF& m) { return m.MovimentoDiarioTransportePassageiro("98401", 0, kDia10, kDia11, ""); },
         {"DataMovimento", "TipoDocumento", "Bilhete_Inicial", "Bilhete_Final", "NumeroECF", "ValorContabil"},
         {"10/02/2024|Venda|000101|000106|RG984000001|197,5", "11/02/2024|Venda|000103|000105|RG984000002|88"}},
        // One settlement of 30 for a sale of two items.
        {"manual sales", [](TSMPAFECF& m) { return m.RetornarU2_VendaManual_Confirmacao("98401", kDia10, kDia11); },
         {"Data", "Descricao", "Valor"}, {"10/02/2024|Cartão de crédito|30"}},
    });
}

// The month's CPF buyers, each once (an RG document and the cancelled sale are out); the states of
// boarding other than the agency's.
TEST_F(Menu, BuyerDocumentsAndOtherBoardingStates)
{
    Conferir({
        {"every CPF", [](TSMPAFECF& m) { return m.VendasIdentificadasPorCNPJ_CPF("98401", "", 2, 2024); },
         {"Documento", "DataInicial", "DataFinal", "ValorTotal"},
         {"11122233344|10/02/2024 09:00:00|29/02/2024 14:00:00|167,5",
          "55566677788|10/02/2024 13:00:00|11/02/2024 10:00:00|123"}},
        {"one CPF", [](TSMPAFECF& m) { return m.VendasIdentificadasPorCNPJ_CPF("98401", "55566677788", 2, 2024); },
         {"Documento"}, {"55566677788"}},
        {"March", [](TSMPAFECF& m) { return m.VendasIdentificadasPorCNPJ_CPF("98401", "", 3, 2024); },
         {"Documento", "ValorTotal"}, {"11122233344|20"}},
        {"other states", [](TSMPAFECF& m) { return m.ImprimirIdaeVoltaPorSeccionamento("98401", kDia10, kDia11); },
         {"Sigla", "Aliquota"}, {"SC|17"}},
    });
    EXPECT_NE(korvane::test::Mensagem([&] { modulo.VendasIdentificadasPorCNPJ_CPF("98401", "", 0, 2024); }),
              "(sem erro)");
}

// The printers, their general reports, the item descriptions, the served states and the P2 flag.
TEST_F(Menu, PrinterLookUps)
{
    korvane::test::ExecRaw("DELETE FROM UF WHERE Id NOT BETWEEN 9840000 AND 9849999"); // states of other suites
    Conferir({
        {"printers", [](TSMPAFECF& m) { return m.BuscarDadosECFPorSeccionamento("98401", 0, ""); },
         {"Id", "Serial", "PDV"}, {"9840041|RG984000001|1", "9840042|RG984000002|2"}},
        {"one printer", [](TSMPAFECF& m) { return m.BuscarDadosECFPorSeccionamento("98401", 0, "RG984000002"); },
         {"Serial"}, {"RG984000002"}},
        {"general reports", [](TSMPAFECF& m) { return m.RelatorioGerenciais("98401", 0, kDia10, kDia10, ""); },
         {"Id", "TipoDoc", "Valor", "Serial", "MarcaECF"},
         {"9840601|CN|10,5|RG984000001|BEMATECH", "9840602|CN|4,5|RG984000001|BEMATECH",
          "9840603|RG|100|RG984000001|BEMATECH"}},
        {"general reports of another serial",
         [](TSMPAFECF& m) { return m.RelatorioGerenciais("98401", 0, kDia10, kDia10, "RG984000002"); }, {"Id"}, {}},
        {"served states", [](TSMPAFECF& m) { return m.ICMS_UFsAtendidas(); }, {"ICMS"}, {"12", "17"}},
    });
    EXPECT_EQ(korvane::test::LinhasDoPacote(modulo.ECFItemDescricao().AsBytes()),
              (V{"9840701|01|Passagem", "9840702|02|Excesso de bagagem"}));

    struct {
        rtl::TDateTime dia;
        const char* agencia;
        bool esperado;
    } p2[] = {{kDia10, "98401", true}, {kDia11, "98401", false}, {kDia12, "98401", false}, {kDia10, "98402", false}};
    for (const auto& c : p2) EXPECT_EQ(modulo.GerarRegistroP2(c.dia, c.dia, c.agencia), c.esperado) << c.agencia;
}

} // namespace
