// The terminal turnstile: which boarding stops are turnstiles, and the QR text of a company.
#include "tests/db/embarque/EmbarqueTeste.h"

using namespace embarquetest;

namespace {

using Catraca = EmbarqueDb;

} // namespace

// The switch parameter outranks the list: ticket 58101 answers true while the turnstile is
// enabled, and false once the parameter is "N".
TEST_F(Catraca, ListedInstallationCodesOfTheBoardingStopMakeATurnstile)
{
    Passagem(58101, "5801");
    Passagem(58102, "5802");
    Passagem(58103, "5804");
    Passagem(58104, "5803");
    struct Caso {
        int passagem;
        bool catraca;
        const char* porque;
    };
    const Caso casos[] = {
        {58101, true, "listed"},
        {58102, true, "listed after blanks, in another case"},
        {58103, false, "not listed"},
        {58104, false, "a stop without a code matches none of the list's empty items"},
        {58999, false, "no such ticket"},
    };
    // The reason text is printed on a mismatch, so a failing row can be told from its neighbours.
    for (const Caso& c : casos) EXPECT_EQ(modulo.ValidarEmbarqueCatracaCuritiba(c.passagem), c.catraca) << c.porque;

    DefinirParametro("HabilitarQRCodeCatracaCuritiba", "N");
    EXPECT_FALSE(modulo.ValidarEmbarqueCatracaCuritiba(58101));
}

TEST_F(Catraca, TheQrTextIsTheCompanysActiveCodeAndWhetherTheTypePaysTheFee)
{
    for (const char* tipo : {"08", "11", "06", "05", "09", "16", "26", "17"})
        EXPECT_EQ(modulo.GerarQRCodeCuritiba("00012", tipo), "99900370") << tipo;
    // A type outside the first group gets the code ending in 1 rather than an error. That holds
    // for the empty text and for "1", which is not padded or matched to a listed type.
    for (const char* tipo : {"01", "07", "10", "", "1"}) EXPECT_EQ(modulo.GerarQRCodeCuritiba("00012", tipo), "99900371") << tipo;
    // Only an inactive code: nothing.
    EXPECT_EQ(modulo.GerarQRCodeCuritiba("00013", "01"), "");
    // A company with no registered code raises an error, unlike 00013 above, whose inactive code
    // gives an empty text.
    EXPECT_EQ(ErrorMessage([&] { modulo.GerarQRCodeCuritiba("00099", "01"); }),
              "Não existe código cadastrado para catraca, para a empresa:  00099\rTabela: PessoaEmpresaCatracaCuritiba");
}

TEST_F(Catraca, QrCodeAtATurnstileAnswersTheTurnstileTextAndIssuesNothing)
{
    // The two tickets differ in type as well as stop: "11" leads to the code ending in 0 below,
    // "01" to the one ending in 1.
    Passagem(58101, "5801", "11");
    Passagem(58102, "5802", "01");
    EXPECT_EQ(QR("00012", "5801", "ANTT", 80, 58101), "1|1|99900370||");
    EXPECT_EQ(QR("00012", "5801", "ANTT", 80, 58102), "1|1|99900371||");
    // A company without a turnstile code: the error in the answer, still Ok.
    EXPECT_EQ(QR("00099", "5801", "ANTT", 80, 58101),
              "1|1|||Não existe código cadastrado para catraca, para a empresa:  00099\rTabela: PessoaEmpresaCatracaCuritiba");
    EXPECT_EQ(Embarques(), V{});
    // These two are used from the start, so the three turnstile answers took nothing from the
    // stock.
    EXPECT_EQ(Usados(), (V{"TX200-2", "DER-1"}));

    // With the turnstile switched off the same ticket gets an e-ticket.
    DefinirParametro("HabilitarQRCodeCatracaCuritiba", "0");
    EXPECT_EQ(QR("00012", "5801", "ANTT", 80, 58101), "1|1|TX100-1|Taxa até 100 km|");
}
