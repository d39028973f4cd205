// The fiscal register figures on the fixture of RegistrosFixture.h: which sales each statement counts
// (a cancelled one never on the base, but in D301 and D290; a sale of two settlement rows once), the
// product block of a ticket without fare, the month of February 2024, the Reducao Z of the movement
// day, and the Ato Cotepe category.
#include "tests/db/pafecf/RegistrosFixture.h"
#include "tests/support/Mensagem.h"

#include <gtest/gtest.h>

namespace {

using namespace registrosteste;
using V = std::vector<std::string>;

using Registros = ComRegistros;

// The agency's statements over the 10th and 11th. Ticket T3's sale has two settlement rows and counts
// once; T4's sale is cancelled; T6 carries an invoice number.
TEST_F(Registros, EachStatementCountsTheValidSalesOnce)
{
    const std::string ag = "98401";
    Conferir({
        {"C350", [&](TSMPAFECF& m) { return m.RegistroC350_SPED(ag, kDia10, kDia11); },
         {"NotaFiscal", "NumDOC", "Tarifa", "TotalTarifa", "Total"},
         {"000123|55566677788|1|40|40"}},
        {"C460", [&](TSMPAFECF& m) { return m.RegistroC460_SPED(ag, kDia10, kDia11); },
         {"COO", "NumeroECF", "NomePass", "Tarifa", "Seguro", "TotalTarifa", "TotalSeguro", "Total", "CodigoSeguro"},
         {"1001|RG984000001|ANA|1|1|100|2|107,5|125", "1002|RG984000001|BRUNO|1|0|50|0|50|125",
          "1003|RG984000001|CARLA|1|0|80|0|83|125", "2001|RG984000002|ELIS|0|1|0|5|5|125"}},
        {"C490", [&](TSMPAFECF& m) { return m.RegistroC490_SPED(ag, kDia10, kDia11); },
         {"DataEmissao", "Tarifa", "TaxaEmb", "TotalTaxaEmb", "ICMSTaxaEmb", "Total"},
         {"10/02/2024|2|1|4|0,48|157,5", "11/02/2024|1|1|3|0,36|88"}},
        {"61", [&](TSMPAFECF& m) { return m.Registro61_SINTEGRA(ag, kDia10, kDia11); },
         {"DataEmissao", "NumeroIni", "NumeroFim", "Total", "TotalICMS"},
         {"10/02/2024|000123|000123|40|4,80"}},
        {"D300", [&](TSMPAFECF& m) { return m.RegistroD300_SPED(ag, kDia10, kDia11); },
         {"DataEmissao", "CCF_Ini", "CCF_Fim", "ValorTotal", "ICMS"},
         {"10/02/2024|501|502|157,5|18,90", "11/02/2024|503|601|88|10,56"}},
        {"D301", [&](TSMPAFECF& m) { return m.RegistroD301_SPED(ag, kDia10, kDia11); }, {"CCFCancelado"}, {"504"}},
        {"D310", [&](TSMPAFECF& m) { return m.RegistroD310_SPED(ag, kDia10, kDia11); },
         {"DataEmissao", "TotalPassagem", "ValorTotal", "ICMS"},
         {"10/02/2024|2|157,5|18,90", "11/02/2024|2|88|10,56"}},
        // The 10th's items are all of one printer: the Reducao Z of its movement day.
        {"60A", [&](TSMPAFECF& m) { return m.Convenio60A(ag, kDia10, kDia10); },
         {"DataEmissao", "TotalizadorParcial"},
         {"10/02/2024|25750"}},
        {"60D", [&](TSMPAFECF& m) { return m.Convenio60D(ag, kDia10, kDia11); },
         {"DataEmissao", "Tarifa", "Seguro", "TotalTarifa", "TotalPedagio", "ICMSTarifa"},
         {"10/02/2024|3|1|190|1,5|22,8", "11/02/2024|1|1|80|0|9,6"}},
        {"60I", [&](TSMPAFECF& m) { return m.Convenio60I(ag, kDia10, kDia11); },
         {"COO", "DataEmissao", "TotalTarifa"},
         {"1001|10/02/2024|100", "1002|10/02/2024|50", "1003|11/02/2024|80", "1006|10/02/2024|40",
          "2001|11/02/2024|0"}},
        {"60M", [&](TSMPAFECF& m) { return m.Convenio60M(ag, kDia10, kDia10); },
         {"DataEmissao", "CodigoFiscal", "COOInicio", "COOFinal", "Ordem", "VendaBrutaDiaria", "TotalizadorParcial"},
         {"10/02/2024|2D|1001|1006|1|25750|9000"}},
        // A ticket without fare is left out.
        {"75", [&](TSMPAFECF& m) { return m.Convenio75(ag, kDia10, kDia11); },
         {"Tarifa", "TotalTarifa", "TotalTaxaEmb", "CodigoTarifa"},
         {"1|100|4|123", "1|40|0|123", "1|50|0|123", "1|80|3|123"}},
        {"R03", [&](TSMPAFECF& m) { return m.RegistroR03_ReducaoZ(kDia10, kDia11, ag, "ignorado"); },
         {"NumeroECF", "ModeloECF", "CRZ", "ValorTotal"},
         {"RG984000001|MP-4200|0042|15"}},
        // Another agency's items and another period answer nothing.
        {"C460 other agency", [&](TSMPAFECF& m) { return m.RegistroC460_SPED("98402", kDia10, kDia11); }, {"COO"}, {}},
        {"D301 other period", [&](TSMPAFECF& m) { return m.RegistroD301_SPED(ag, kDia11, kDia29); }, {"CCFCancelado"}, {}},
    });
}

// By the agency's state (PR): the boarding state decides the rate; the SC boarding of T5 is apart.
TEST_F(Registros, TheStatementsByStateTakeTheBoardingStatesRate)
{
    Conferir({
        {"0200", [](TSMPAFECF& m) { return m.Registro0200_SPED("PR", kDia10, kDia11); },
         {"Aliquota", "TemTarifa", "TemTaxaEmbarque", "TemSeguro", "TemPedagio"},
         {"12|3|2|1|1", "17|0|0|1|0"}},
        {"D365", [](TSMPAFECF& m) { return m.RegistroD365_SPED("PR", kDia10, kDia11); },
         {"DataEmissao", "UFOrigem", "IBGE", "TotalPassagem", "Aliquota", "ValorTotal", "ICMS"},
         {"10/02/2024|PR|4106902|2|12|157,5|18,90", "11/02/2024|PR|4106902|1|12|83|9,96",
          "11/02/2024|SC|4209102|1|17|5|0,85"}},
        {"D370", [](TSMPAFECF& m) { return m.RegistroD370_SPED("PR", kDia10, kDia11); },
         {"DataEmissao", "IBGE", "TotalPassagem", "ValorTotal"},
         {"10/02/2024|4106902|2|157,5", "11/02/2024|4106902|1|83", "11/02/2024|4209102|1|5"}},
        {"D390", [](TSMPAFECF& m) { return m.RegistroD390_SPED("PR", kDia10, kDia11); },
         {"DataEmissao", "Aliquota", "Total"},
         {"10/02/2024|12|157,5", "11/02/2024|12|83", "11/02/2024|17|5"}},
        {"E110", [](TSMPAFECF& m) { return m.RegistroE110_SPED("PR", kDia10, kDia11); },
         {"DataEmissao", "ValorTotal", "ICMS"},
         {"10/02/2024|157,5|18,90", "11/02/2024|5|0,85", "11/02/2024|83|9,96"}},
        {"0200 SC", [](TSMPAFECF& m) { return m.Registro0200_SPED("SC", kDia10, kDia11); }, {"Aliquota"}, {}},
    });
}

// February 2024 runs to the 29th; the 1st of March is out. A month that forms no date raises.
TEST_F(Registros, Convenio60RCoversTheWholeMonth)
{
    EXPECT_EQ(Linhas(modulo.Convenio60R("98401", 2, 2024), {"Tarifa", "Seguro", "TotalTarifa", "TotalSeguro"}),
              V{"5|2|280|7"});
    EXPECT_EQ(Linhas(modulo.Convenio60R("98401", 3, 2024), {"TotalTarifa"}), V{"20"});
    EXPECT_NE(korvane::test::Mensagem([&] { modulo.Convenio60R("98401", 13, 2024); }), "(sem erro)");
}

// Every item of the agency's tickets, the cancelled sale's included; interstate when the boarding and
// alighting states differ.
TEST_F(Registros, AtoCotepeD290CountsEveryItemAndNamesTheCategory)
{
    const V linhas = Linhas(modulo.RegistroD290_AtoCotepe(kDia10, kDia29, "98401"),
                            {"DataEmissao", "ModeloECF", "CCF_Inicial", "CCF_Final", "ICMS", "ValorTotal"});
    EXPECT_EQ(linhas, (V{"10/02/2024|MP-4200|501|506|12|270,5", "11/02/2024|MP-4200|503|503|12|83",
                         "11/02/2024|TM-T81|601|601|17|5", "29/02/2024|MP-4200|507|507|12|10"}));
    // The groups of one kind of trip each.
    EXPECT_EQ(Linhas(modulo.RegistroD290_AtoCotepe(kDia11, kDia29, "98401"), {"DataEmissao", "CCF_Inicial", "Categoria"}),
              (V{"11/02/2024|503|Interestadual", "11/02/2024|601|Interestadual", "29/02/2024|507|Intermunicipal"}));
}

} // namespace
