// The PAF-BPe registers with the common signature on the fixture's tickets (PAFBPeFixture.h), period
// 2024-02-10, company "979" (compared as "00979"), agency 9791.
#include "tests/db/pafbpe/PAFBPeFixture.h"
#include "tests/support/ErrorMessage.h"

#include <functional>

using namespace pafbpetest;

namespace {

using Registro = rtl::Variant (TSMPAFBPe::*)(const std::string&, const std::string&, rtl::TDateTime, rtl::TDateTime,
                                             std::int32_t);

rtl::Variant Chamar(TSMPAFBPe& paf, Registro r, const std::string& empresa = "979",
                    rtl::TDateTime inicial = Dia(2024, 2, 10), rtl::TDateTime final = Dia(2024, 2, 10),
                    const std::string& agencia = "9791")
{
    return (paf.*r)(agencia, empresa, inicial, final, 0);
}

} // namespace

// Which tickets each register lists: the cancelled sale's ticket 2 only in F3, which does not test
// the sale; one row per ticket although ticket 1's sale has two payments.
TEST_F(PAFBPe, EachRegisterListsItsTicketsAndACancelledSaleOnlyInF3)
{
    const struct {
        const char* nome;
        Registro metodo;
        V campos;
        V linhas;
    } casos[] = {
        {"A2", &TSMPAFBPe::PAFBPe_A2, {"Data", "Descricao", "Valor", "ValorPago"},
         {"-|Dinheiro|5|5", "10/02/2024|Cartão de crédito|110|110"}},
        {"D2", &TSMPAFBPe::PAFBPe_D2, {"NumeroDAV", "Valor", "ClienteNome", "ClienteTipoDocumento", "SerieAberturaDAF"},
         {"504|0|Passageiro 4|RG|001"}},
        {"D3", &TSMPAFBPe::PAFBPe_D3, {"NumeroDAV", "DataEmissaoVoucher", "ChaveAcesso", "ValorTotal", "Aliquota",
                                       "ClienteCPF", "DataFechamentoDAF"},
         {"-|-|K3|5|12|-|-", "504|09/02/2024 18:00:00|K1|110|12|979.000.001-01|09/02/2024 18:00:00"}},
        {"F2", &TSMPAFBPe::PAFBPe_F2, {"PoderConcedente_CNPJ", "CNPJ_Empresa", "LocalCodigo", "LinhaCodigo", "TipoViagem"},
         {"97.900.002/0001-02|97.900.001/0001-01|9791|97901|00"}},
        {"F3", &TSMPAFBPe::PAFBPe_F3, {"IdDAF", "LinhaCodigo", "ValorTotal", "Categoria", "nDIV", "nCCE"},
         {"9999|97901|110|01|501|601", "9999|97902|110|01|502|602"}},
        {"F4", &TSMPAFBPe::PAFBPe_F4, {"CategoriaTotal", "Categoria"}, {"2|01"}},
        {"J1", &TSMPAFBPe::PAFBPe_J1, {"DataEmissaoContingencia", "SubTotal", "Total", "TipoEmissao", "Numero_BPe",
                                       "CPFPassageiro"},
         {"10/02/2024|5|5|02|0000000003|"}},
        {"J2", &TSMPAFBPe::PAFBPe_J2, {"Tarifa", "TaxaEmb", "SubTotal", "CPF"}, {"0|5|5| "}},
        {"T2", &TSMPAFBPe::PAFBPe_T2, {"TipoDocumento", "NumeroInicial", "NumeroFinal", "CFOP", "Aliquota",
                                       "ValorContabil", "ValorIsentas", "OutrosTributos"},
         {"Venda|0000000001|0000000003|5357|12|100|15|3,5"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(Linhas(Chamar(paf, c.metodo), c.campos), c.linhas);
    }
}

// The company code is padded to five digits in every register of the common signature, and the period
// is reduced to whole days (bound as dates, in F2 to F4 as midnight date-times).
TEST_F(PAFBPe, ShortCompanyCodeAndTimesOfDayGiveTheSameRows)
{
    const Registro registros[] = {&TSMPAFBPe::PAFBPe_A2, &TSMPAFBPe::PAFBPe_F2, &TSMPAFBPe::PAFBPe_F3,
                                  &TSMPAFBPe::PAFBPe_F4, &TSMPAFBPe::PAFBPe_T2, &TSMPAFBPe::PAFBPe_J1};
    for (Registro r : registros) {
        const V referencia = Linhas(Chamar(paf, r, "00979"), Campos(Chamar(paf, r, "00979")));
        ASSERT_FALSE(referencia.empty());
        EXPECT_EQ(Linhas(Chamar(paf, r, "979", Dia(2024, 2, 10, 18), Dia(2024, 2, 10, 7)), Campos(Chamar(paf, r))),
                  referencia);
        EXPECT_TRUE(Linhas(Chamar(paf, r, "979", Dia(2024, 2, 11), Dia(2024, 2, 28)), {"1"}).empty());
        EXPECT_TRUE(Linhas(Chamar(paf, r, "97"), {"1"}).empty()); // "00097"
    }
}

// The exchanged voucher 4 in L2 and M2: the line company's registrations, the issuing agency's name,
// the trip, the discount code, the setting SAC; W4 lists it with any agency argument.
TEST_F(PAFBPe, VoucherRegistersCarryIssuerTripAndServiceNumber)
{
    rtl::TIniFile(ConfigLocal().FileName()).WriteString("ConfigPadrao", "SAC", "0800 979 0000");
    const V campos = {"CNPJ_Empresa", "IE_Empresa", "IM_Empresa", "Modalidade", "CategoriaTransporte", "TipoServico",
                      "TipoViagem", "Viagem_Id", "CodigoDescontoPAF_BPe", "ValorTarifa", "Aliquota", "CPFPassageiro",
                      "SAC", "RazaoSocial"};
    EXPECT_EQ(Linhas(Chamar(paf, &TSMPAFBPe::PAFBPe_L2), campos),
              V{"97.900.001/0001-01|979001|979IM|01|02|01|00|9790001|01|0|12||0800 979 0000|Rodoviária de Porto Alegre Ltda"});
    EXPECT_EQ(Linhas(Chamar(paf, &TSMPAFBPe::PAFBPe_M2), campos),
              V{"97.900.001/0001-01|979001|979IM|01|02|01|00|9790001|01|0|12| |0800 979 0000|Rodoviária de Porto Alegre Ltda"});
    EXPECT_EQ(Campos(Chamar(paf, &TSMPAFBPe::PAFBPe_L2)).size(), Campos(Chamar(paf, &TSMPAFBPe::PAFBPe_M2)).size() + 1);
    rtl::TIniFile(ConfigLocal().FileName()).DeleteKey("ConfigPadrao", "SAC");

    for (const char* agencia : {"9791", "XXXX", ""})
        EXPECT_EQ(Linhas(Chamar(paf, &TSMPAFBPe::W4, "979", Dia(2024, 2, 10), Dia(2024, 2, 10), agencia),
                         {"OrigemRE", "StatusRE", "CRE", "DAV", "NumeroPreVenda", "ValorTotalRE"}),
                  V{"zupassagem|A|704|504|9790004|0"})
            << agencia;
}
