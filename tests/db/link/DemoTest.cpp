// The demo tele-sale of the seed: its rows load, its services answer "down" at their dead port without
// storing anything, and with the services faked the sale's two tickets are analysed and linked.
#include "tests/db/link/LinkFixture.h"
#include "tests/support/ServerProcess.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

using namespace linktest;

namespace {

// Clears the keys the seed inserts, so that it can load again and again. Agencies go by id or
// code, as either could clash. The link and analysis tables are missing here because LinkDb::SetUp
// has already emptied them.
const char* const kLimparDemo =
    "DELETE FROM Pessoa WHERE Id IN (87000, 87001); DELETE FROM PessoaFisica WHERE Pessoa_Id IN (87000, 87001);"
    " DELETE FROM Venda WHERE Id IN (87000, 87001); DELETE FROM VendaItemBPe WHERE Venda_Id IN (87000, 87001);"
    " DELETE FROM MyOrb.PassagemVinculo WHERE Id = 87000; DELETE FROM VendaSubstituicao WHERE Venda_Id = 87000;"
    " DELETE FROM VendaPagamentoItem WHERE VendaPagamento_Id IN (87000, 87001);"
    " DELETE FROM VendaPagamento WHERE Id IN (87000, 87001);"
    " DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 87000 AND 87002;"
    " DELETE FROM Seccionamento WHERE Id IN (2, 5) OR Codigo IN ('0002', '0005');"
    " INSERT INTO Seccionamento (Id, Codigo, Nome) VALUES (2, '0002', 'Rodoviária do Tietê'), (5, '0005', 'Campinas');"
    " DELETE FROM Parametro WHERE Nome IN ('PagamentoPorLinkURL', 'TokenLinkPagamentoKorvanePDV',"
    "  'TempoExpiracaoLinkPagamento', 'ValorParcelaMinimaTEF', 'QtdParcelaMaximaTEF', 'AntifraudeTelevendaURL',"
    "  'AntifraudeTelevendaToken', 'AntifraudeTelevendaTokenHomologacao', 'AntifraudeTelevendaDominioEmail')";

class Demo : public LinkDb {
protected:
    void SetUp() override
    {
        // Must run first: it points both services at the fakes, and the clean-up and seed then
        // replace those settings with the seed's own. BPeTipoAmbiente is not among the deleted
        // names.
        LinkDb::SetUp();
        ExecRaw(kLimparDemo);
        ExecRaw(korvane::test::ReadText(korvane::test::SourcePath("db/seed/MyOrb/304_LinkAntiFraude.sql")), "MyOrb");
        ExecRaw(korvane::test::ReadText(korvane::test::SourcePath("db/seed/ZGV/304_LinkAntiFraude.sql")));
    }
};

TEST_F(Demo, SeedRowsAndTheDownAnswer)
{
    // The seed brings one analysis with the short status APR and one whose status and
    // recommendation are empty.
    EXPECT_EQ(Analises(), (V{"87000|APR|Transação aprovada|411122******4444", "87000|||516292******0345"}));
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(COUNT(*), '|', SUM(Valor)) FROM VendaPagamento WHERE Venda_Id = 87000"), "2|188.8000");
    EXPECT_EQ(ScalarRaw("SELECT P.Tarifa + P.TaxaEmb FROM MyOrb.PassagemVinculo V JOIN MyOrb.MSGPA50 P"
                        " ON P.Id = V.Passagem_Id_Principal WHERE V.Passagem_Id_Vinculada = 87001"),
              "80.0000");

    // This local string hides the fixture's fake of the same name for the rest of the test.
    const std::string link = Mensagem([&] {
        pagamento.GerarLinkDePagamento(87000, 87000, "(11) 98888-7777", "beatriz@example.com", rtl::Currency(188.8));
    });
    // The link call passes the transport error on bare, while the analysis puts its own prefix
    // before it.
    EXPECT_EQ(link.rfind("Request Error ", 0), 0u) << link;
    auto d = Analise(87000);
    const std::string analise = Mensagem([&] { pagamento.EnviarAnaliseAntiFraude(d); });
    EXPECT_EQ(analise.rfind("Erro ao analisar anti fraude: Request Error ", 0), 0u) << analise;
    // Still the seed's two rows, so the failed analysis left none; likewise the single link
    // counted below is the seed's.
    EXPECT_EQ(Analises().size(), 2u);
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaPagamentoLink WHERE Venda_Id = 87000"), "1");
}

TEST_F(Demo, DemoSaleAnalysedAndLinkedWithTheServicesUp)
{
    // Only the two addresses and the link token are replaced. The anti-fraud token and the mail
    // domain stay the seed's, which is why the address expected below ends in the demo domain.
    DefinirParametro("AntifraudeTelevendaURL", antifraude.Url());
    DefinirParametro("PagamentoPorLinkURL", link.UrlBase());
    // The setting holds a header name and its value in one text, split by "|".
    DefinirParametro("TokenLinkPagamentoKorvanePDV",
                     std::string(fakes::FakeLinkPagamento::kCabecalho) + "|" + fakes::FakeLinkPagamento::kValor);
    auto d = Analise(87000);
    d->SeteMail("");
    EXPECT_TRUE(pagamento.EnviarAnaliseAntiFraude(d));
    ASSERT_EQ(antifraude.Pedidos().size(), 1u);
    const boost::json::value corpo = boost::json::parse(antifraude.Pedidos()[0].Corpo);
    const auto& viagens = corpo.at("viagens").as_array();
    ASSERT_EQ(viagens.size(), 2u);
    EXPECT_EQ(viagens[0].at("origem").as_string(), "Rodoviária do Tietê");
    EXPECT_EQ(viagens[1].at("passageiro").at("nome").as_string(), "CAIO MOURA");
    EXPECT_EQ(corpo.at("cliente").at("email").as_string(), "52998224725@televenda.korvane-demo.example");
    EXPECT_EQ(Linhas(pagamento.GerarLinkDePagamento(87000, 87000, "", "", rtl::Currency(188.8))).size(), 1u);
    // The amount is checked as text because 188.80 and 188.8 parse to the same number. at(0)
    // throws if no request arrived, instead of reading past the end.
    EXPECT_NE(link.Pedidos().at(0).Corpo.find("\"valor\":188.80"), std::string::npos);
}

} // namespace
