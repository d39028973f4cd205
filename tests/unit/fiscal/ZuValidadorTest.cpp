#include "fiscal/ZuBlocoX.Validador.h"

#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace fiscal;

namespace {

struct Caso {
    const char* documento;
    const char* erro; // "" when valid
};

TEST(ZuValidadorCNPJCPF, StandAloneChecksGiveTheExactTexts)
{
    const Caso cnpj[] = {
        {"98.765.432/0001-98", ""},
        {"98765432000199", "CNPJ inválido."},
        {"00000000000000", "CNPJ inválido."},
        {"9876543200019", "CNPJ deve ter 14 dígitos. (Apenas números)"},
        {"98765432000A98", "CNPJ deve ter 14 dígitos. (Apenas números)"},
        {"", "CNPJ não pode ser vazio."},
        {"98765432100", "CNPJ deve ter 14 dígitos. (Apenas números)"}, // a CPF is no CNPJ
    };
    for (const auto& c : cnpj) EXPECT_EQ(ErroDeCNPJ(c.documento), c.erro) << c.documento;

    const Caso cpf[] = {
        {"987.654.321-00", ""},
        {"98765432101", "CPF inválido."},
        {"11111111111", "CPF inválido !"},
        {"9876543210", "CPF deve ter 11 dígitos. (Apenas números)"},
        {"   ", "CPF não pode ser vazio."},
        {"98765432000198", "CPF deve ter 11 dígitos. (Apenas números)"},
    };
    for (const auto& c : cpf) EXPECT_EQ(ErroDeCPF(c.documento), c.erro) << c.documento;
}

TEST(ZuValidadorCNPJCPF, CertificateSubjectNumberIsTakenAsCNPJElseCPF)
{
    // The holder's number of a certificate's subject: "NOME DA PESSOA:98765432100".
    const std::string numero = "98765432100";
    EXPECT_EQ(ErroDeCNPJ(numero), "CNPJ deve ter 14 dígitos. (Apenas números)");
    EXPECT_EQ(ErroDeCPF(numero), "");
}

TEST(ZuValidadorCNPJCPF, CalculatedDigitsAdjustedLengthAndRaising)
{
    TZuValidador v;
    v.TipoDocto = docCNPJ;
    v.ExibeDigitoCorreto = true;
    v.SetDocumento("98765432000199");
    EXPECT_EQ(v.MsgErro(), "Função Validar não foi chamada");
    EXPECT_FALSE(v.Validar());
    EXPECT_EQ(v.MsgErro(), "CNPJ inválido... Digito calculado: 98");
    EXPECT_EQ(v.DigitoCalculado(), "98");

    v.TipoDocto = docCPF;
    v.SetDocumento("98765432101");
    EXPECT_FALSE(v.Validar());
    EXPECT_EQ(v.MsgErro(), "CPF inválido... Dígito calculado: 00");

    // Ten digits become eleven with a leading zero: 098.765.432-?? is checked as such.
    v.AjustarTamanho = true;
    v.ExibeDigitoCorreto = false;
    v.SetDocumento("1234567890"); // 01234567890 is a valid CPF
    EXPECT_TRUE(v.Validar()) << v.MsgErro();
    EXPECT_EQ(v.DoctoValidado(), "01234567890");

    std::vector<std::string> ouvidas;
    v.OnMsgErro = [&](const std::string& m) { ouvidas.push_back(m); };
    v.RaiseExcept = true;
    v.SetDocumento("11111111111");
    try {
        v.Validar();
        ADD_FAILURE() << "no exception";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "CPF inválido !");
    }
    EXPECT_EQ(ouvidas, std::vector<std::string>{"CPF inválido !"});

    v.RaiseExcept = false;
    v.PermiteVazio = true;
    v.SetDocumento("");
    EXPECT_TRUE(v.Validar());
}

TEST(ZuValidadorCalcDigito, WeightsRunForwardOrBackward)
{
    TZuCalcDigito c;
    c.Documento = "0";
    c.Calcular();
    EXPECT_EQ(c.ModuloFinal(), 0);
    EXPECT_EQ(c.DigitoFinal(), 0);

    // Weights 2, 1, 2 from the last digit, products above 9 add their digits: 7×2=14 → 5.
    c.FormulaDigito = frModulo10;
    c.MultiplicadorInicial = 2;
    c.MultiplicadorFinal = 1;
    c.Documento = "979";
    c.Calcular();
    EXPECT_EQ(c.SomaDigitos(), 9 + 7 + 9); // 9×2=18 → 9, 7×1, 9×2=18 → 9
    c.Documento = "172";
    c.Calcular();
    EXPECT_EQ(c.SomaDigitos(), 4 + 7 + 2);
    EXPECT_EQ(c.DigitoFinal(), 7);

    // The current weight starts the run when it lies inside it.
    c.CalculoPadrao();
    c.MultiplicadorAtual = 9;
    c.Documento = "11";
    c.Calcular();
    EXPECT_EQ(c.SomaDigitos(), 9 + 2);
    EXPECT_EQ(c.ModuloFinal(), 0);
    EXPECT_EQ(c.DigitoFinal(), 0);
}

struct CasoIE {
    const char* uf;
    const char* ie;
    const char* erro;
};

TEST(ZuValidadorInscEst, OneRowPerFormula)
{
    const CasoIE casos[] = {
        {"SP", "110.042.490.114", ""},                      // D, two digits
        {"SP", "123456785004", ""},
        {"SP", "P-01100424.3/002", ""},                     // rural producer
        {"SP", "P123456785001", ""},
        {"MG", "062.307.904/0081", ""},                     // A (tens added), modulus 10
        {"AL", "240000048", ""},                            // B (sum × 10)
        {"AP", "030123459", ""},                            // C (5 added below the first range)
        {"AP", "030170071", ""},                            // C adds 9 in its range, and 11 gives 1
        {"AP", "030170070", "Insc.Estadual inválida para AP Dígito verificador inválido."},
        {"GO", "101031051", ""},                            // 10 gives 1 in its range
        {"RR", "240066281", ""},                            // D modulus 9
        {"AC", "01.004.823/001-12", ""},                    // E, two digits
        {"BA", "123456-63", ""},                            // padded to 9, modulus 10
        {"", "isento", ""},
        {"SP", "ISENTO", ""},
        {"AC", "0100482300", "Insc.Estadual inválida para AC Tamanho Inválido"},
        {"AL", "340000048", "Insc.Estadual inválida para AL Dígito 1 deveria ser 2 "},
        {"GO", "139876547", "Insc.Estadual inválida para GO Dígito 2 deveria ser 0,1,5 "},
        {"RS", "5123456789", "Insc.Estadual inválida para RS Dígito 1 deveria ser 0-4 "},
        {"SP", "110042490115", "Insc.Estadual inválida para SP Dígito verificador inválido."},
        {"SP", "110042491114", "Insc.Estadual inválida para SP Dígito verificador inválido."},
        {"SP", "11004249011A", "Caracteres inválidos na Inscrição Estadual"},
        {"", "110042490114", "Informe a UF no campo Complemento"},
        {"XX", "110042490114", "UF inválido: XX"},
        {"MG", "", "Inscrição Estadual não pode ser vazio."},
    };
    for (const auto& c : casos) {
        TZuValidador v;
        v.TipoDocto = docInscEst;
        v.Complemento = c.uf;
        v.SetDocumento(c.ie);
        v.Validar();
        EXPECT_EQ(v.MsgErro(), c.erro) << c.uf << " " << c.ie;
    }
}

TEST(ZuValidadorInscEst, CalculatedDigitAndAdjustedLength)
{
    TZuValidador v;
    v.TipoDocto = docInscEst;
    v.Complemento = "SP";
    v.ExibeDigitoCorreto = true;
    v.SetDocumento("110042490115");
    EXPECT_FALSE(v.Validar());
    EXPECT_EQ(v.MsgErro(), "Insc.Estadual inválida para SP Dígito verificador inválido... Calculado: 4");
    v.Complemento = "AL";
    v.AjustarTamanho = true;
    v.SetDocumento("24000048"); // one digit short: padded in front, then its first digit is wrong
    EXPECT_FALSE(v.Validar());
    EXPECT_EQ(v.MsgErro(), "Insc.Estadual inválida para AL Dígito 1 deveria ser 2 ");
    v.SetDocumento("2400000480"); // too long: never cut to fit
    EXPECT_FALSE(v.Validar());
    EXPECT_EQ(v.MsgErro(), "Insc.Estadual inválida para AL Tamanho Inválido");
}

struct CasoDoc {
    TZuValTipoDocto tipo;
    const char* documento;
    const char* complemento;
    const char* erro;
};

TEST(ZuValidadorOutros, EveryKindHasItsRuleAndTexts)
{
    const CasoDoc casos[] = {
        {docUF, "sp", "", ""},
        {docUF, "ZZ", "", "UF inválido: ZZ"},
        {docCEP, "05000-000", "", ""},
        {docCEP, "05000000", "SP", ""},
        {docCEP, "05000000", "RJ", "CEP inválido para RJ !"},
        {docCEP, "00999999", "", "CEP inválido !"},
        {docCEP, "0500000", "", "CEP deve ter 8 dígitos. (Apenas números)"},
        {docCEP, "05000000", "ZZ", "UF inválido: ZZ"},
        {docCEP, "76850000", "RO", ""}, // the RO range comes after MT's in the table
        {docPIS, "120.5438.877-9", "", ""},
        {docPIS, "12054388773", "", "PIS inválido."},
        {docPIS, "1205438877", "", "PIS deve ter 11 dígitos. (Apenas números)"},
        {docNumCheque, "0000019", "", ""},
        {docNumCheque, "0000018", "", "Número de Cheque inválido."},
        {docNumCheque, "12a", "", "Digite apenas os números do Cheque"},
        {docCartaoCredito, "4111111111111111", "", ""},
        {docCartaoCredito, "4111111111111112", "", "Numero do Cartão Inválido."},
        {docCartaoCredito, "4111 1111", "", "Cartão deve ter apenas Números"},
        {docSuframa, "200106023", "", ""},
        {docSuframa, "200106024", "", "Número SUFRAMA inválido."},
        {docSuframa, "20010602", "", "Código SUFRAMA deve ter no mínimo 9 dígitos. (Apenas números)"},
        {docGTIN, "7891000315507", "", ""},
        {docGTIN, "96385074", "", ""},
        {docGTIN, "7891000315508", "", "Código GTIN inválido."},
        {docGTIN, "789100031550", "", "Código GTIN inválido."},
        {docGTIN, "78910003155", "", "Código GTIN inválido, o código GTIN deve ter 8, 12, 13 ou 14 caracteres."},
        {docGTIN, "78910A0315507", "", "Código GTIN inválido, o código GTIN deve conter somente números."},
        {docRenavam, "63964211384", "", ""},
        {docRenavam, "63964211386", "", "RENAVAM inválido."},
        {docRenavam, "6396421138", "", "RENAVAM deve ter 11 dígitos. (Apenas números)"},
        {docCNH, "02650306461", "", ""},
        {docCNH, "02650306462", "", "C.N.H. Inválida !!"},
        {docCNH, "22222222222", "", "C.N.H. não deve conter números repetidos !"},
        {docCNH, "0265030646", "", "C.N.H. deve ter 11 dígitos. (Apenas números)"},
        {docEmail, "fulano@empresa.com.br", "", ""},
        {docEmail, "a@b.com", "", "e-mail não pode conter menos do que 8 caracteres!"},
        {docEmail, "   ", "", "E-Mail não pode ser vazio."},
        {docEmail, "fulano@@empresa.com", "", "e-mail inválido!"},
        {docEmail, "fulano.@empresa.com", "", "e-mail inválido!"},
        {docEmail, "fulano@.empresa.com", "", "e-mail inválido!"},
        {docEmail, "fulano@empresa..com", "", "e-mail inválido!"},
        {docEmail, "fu.lano@empresacom", "", "e-mail inválido!"},
        {docEmail, "joão@empresa.com", "", "e-mail inválido!"},
        {docEmail, "fulano@empresa.com.", "", "e-mail inválido!"},
    };
    for (const auto& c : casos) {
        TZuValidador v;
        v.TipoDocto = c.tipo;
        v.Complemento = c.complemento;
        v.SetDocumento(c.documento);
        v.Validar();
        EXPECT_EQ(v.MsgErro(), c.erro) << c.tipo << " " << c.documento;
    }
}

TEST(ZuValidadorFormatar, DisplayPatternsAndStateMasks)
{
    const CasoDoc casos[] = {
        {docCPF, "98765432100", "", "987.654.321-00"},
        {docCPF, "1234567890", "", "012.345.678-90"},
        {docCNPJ, "98765432000198", "", "98.765.432/0001-98"},
        {docNumCheque, "19", "", "000001-9"},
        {docPIS, "12054388779", "", "12.05438.877.9"},
        {docCEP, "1234", "", "01234-000"},
        {docCEP, "12345", "", "12345-000"},
        {docCEP, "123456", "", "00123-456"},
        {docInscEst, "110042490114", "SP", "110.042.490.114"},
        {docInscEst, "P011004243002", "SP", "P-01100424.3/002"},
        {docInscEst, "0623079040081", "MG", "062.307.904/0081"},
        {docInscEst, "0620", "RS", "000/0000620"},
        {docInscEst, "Isento", "SP", "ISENTO"},
        {docInscEst, "12345", "EX", "12345"},
        {docSuframa, "200106023", "", "200106023"},
    };
    for (const auto& c : casos) {
        TZuValidador v;
        v.TipoDocto = c.tipo;
        v.Complemento = c.complemento;
        v.SetDocumento(c.documento);
        EXPECT_EQ(v.Formatar(), c.erro) << c.tipo << " " << c.documento;
    }
}

} // namespace
