// The boarding-fee proof of a ticket asked of the main module, on the boarding-fee tests' world: the
// ticket's own regulator and the distance in whole kilometres choose the e-ticket band.
#include "modules/principal/uSMPrincipal.h"
#include "tests/db/embarque/EmbarqueTeste.h"

using namespace embarquetest;

namespace {

class PrincipalTaxaVirtual : public EmbarqueDb {
protected:
    std::string Dados(const std::string& empresa, const std::string& agencia, double km, int passagem)
    {
        const std::shared_ptr<TRespostaEmbarqueVirtual> a =
            principal.DadosEmissaoTaxaVirtual(empresa, agencia, "qualquer", km, passagem);
        if (!a) return "(no answer)";
        return std::string(a->Ok ? "1" : "0") + "|" + a->Bilhete + "|" + a->TarifaDescricao + "|" + a->Erro;
    }
    TSMPrincipal principal;
};

TEST_F(PrincipalTaxaVirtual, TheTicketsRegulatorAndTheWholeKilometresChooseTheBand)
{
    Passagem(58103, "5804");
    Passagem(58104, "5804");
    // 100.9 km counts as 100: the 100 km band, not the 123 km one.
    EXPECT_EQ(Dados("00012", "5804", 100.9, 58103), "1|TX100-1|Taxa até 100 km|");
    EXPECT_EQ(Dados("00012", "5804", 123.99, 58104), "1|TX123-1|Taxa até 123 km|");
    // Asked again, a ticket keeps its e-ticket.
    EXPECT_EQ(Dados("00012", "5804", 100.9, 58103), "1|TX100-1|Taxa até 100 km|");
    EXPECT_EQ(Embarques(), (V{"58103:TX100-1:Normal", "58104:TX123-1:Normal"}));
    // A company without stock: no e-ticket, the refusal text.
    Passagem(58105, "5804");
    EXPECT_EQ(Dados("00013", "5804", 80, 58105), "0|||" + kSemCredito);
}

} // namespace
