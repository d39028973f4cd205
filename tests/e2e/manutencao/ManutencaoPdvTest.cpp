// The support corrections served by the test server over TCP and REST, as the support screen calls
// them: the grant is the logged-in user's (the session registered by the login's stand-in
// TSMTeste.RegistrarSessao), a correction writes its audit row, and the duplicate look-up's packet
// decodes field by field.
#include "tests/db/manutencao/ManutencaoMundo.h"
#include "tests/support/PacotePassagem.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"
#include "tests/support/SuiteServidor.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <string>

using namespace manutencaotest;
namespace bj = boost::json;

namespace {

class ManutencaoPdv : public e2e::SuiteServidor {
protected:
    static void SetUpTestSuite() { Iniciar(); }
    static void TearDownTestSuite() { Parar([] { ExecRaw(kLimpar); }); }
    void SetUp() override { ExecRaw(Mundo()); }

    // A REST call as the web user on session `sessao` ("" for a new one): status, body and the session.
    using Rest = e2e::RespostaRest;
    static Rest Chamar(const std::string& metodo, const bj::array& entradas, const std::string& sessao)
    {
        return e2e::ChamarRestNaSessao(servidor_->HttpPort, metodo, entradas, sessao);
    }
};

const bj::array kDuplicados{"00993", "VIAGEM", "1", "9930001"};

// The two rows of 9930001's trip and passenger, field by field.
void ConferirDuplicados(const bj::value& pacote)
{
    korvane::test::PacoteAberto p(pacote);
    ASSERT_EQ(p.Linhas(), 2);
    p.Linha(0);
    EXPECT_EQ(p["Id"].AsInteger(), 9930001);
    EXPECT_EQ(p["Codigo"].AsString(), "00993");
    EXPECT_EQ(p["Modelo"].AsString(), "    VIAGEM");
    EXPECT_EQ(p["Serie"].AsString(), "    1");
    EXPECT_EQ(p["Bilhete"].AsString(), "0009930001");
    EXPECT_EQ(p["NomePass"].AsString(), "Ana Suporte");
    EXPECT_EQ(p["Poltrona"].AsString(), "10");
    EXPECT_EQ(p["PassagemVinculada_Id"].AsInteger(), 0);
    EXPECT_EQ(p["PassagemPrincipal_Id"].AsInteger(), 0);
    EXPECT_EQ(p["Venda_Id"].AsInteger(), 9930001);
    EXPECT_EQ(p["FormaPagamento"].AsString(), "Dinheiro");
    p.Linha(1);
    EXPECT_EQ(p["Id"].AsInteger(), 9930002);
    EXPECT_EQ(p["Poltrona"].AsString(), "11");
    EXPECT_EQ(p["Venda_Id"].AsInteger(), 0);
    EXPECT_TRUE(p.Nulo("FormaPagamento"));
}

} // namespace

TEST_F(ManutencaoPdv, OverTcpTheLoggedInHolderCorrectsAndOthersAreRefused)
{
    e2e::TcpClient semGrant(servidor_->TcpPort);
    ASSERT_TRUE(semGrant.Connect(e2e::Pdv("SUPORTE-01", "7")).as_object().contains("session"));
    ASSERT_EQ(Erro(semGrant.Execute("TSMTeste.RegistrarSessao", {3, kSemGrant, 7})), "(sem erro)");
    // Naming the holder of the grant does not help.
    EXPECT_EQ(Erro(semGrant.Execute("TSMManutencaoSuporte.AlterarSitBilhete", {kSuporte, 9930002, "C"})), kSemPermissao);
    EXPECT_EQ(Coluna(9930002, "SitBilh"), "N");

    e2e::TcpClient suporte(servidor_->TcpPort);
    ASSERT_TRUE(suporte.Connect(e2e::Pdv("SUPORTE-02", "7")).as_object().contains("session"));
    ASSERT_EQ(Erro(suporte.Execute("TSMTeste.RegistrarSessao", {3, kSuporte, 7})), "(sem erro)");
    EXPECT_EQ(Erro(suporte.Execute("TSMManutencaoSuporte.AlterarSitBilhete", {kSuporte, 9930002, "C"})), "(sem erro)");
    EXPECT_EQ(Coluna(9930002, "SitBilh"), "C");
    EXPECT_EQ(Auditoria(), V{"Alterar situação do bilhete|Id 9930002 Tipo de situação anterior: N alterado para: C"
                             "|9930001|ZGV XE|Manutenção suporte|0|1"});
    EXPECT_EQ(Erro(suporte.Execute("TSMManutencaoSuporte.AlterarSitBilhete", {kSuporte, 9930003, "C"})), kZuCard);

    const bj::value r = suporte.Execute("TSMManutencaoSuporte.ConsultarBilhetesDuplicados", kDuplicados);
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r).substr(0, 300);
    ConferirDuplicados(r.at("result").as_array()[0]);
}

TEST_F(ManutencaoPdv, OverRestTheSessionsLoginCarriesAcrossCalls)
{
    const Rest anonimo = Chamar("TSMManutencaoSuporte.ConsultarBilhetesDuplicados", kDuplicados, "");
    EXPECT_NE(anonimo.Body.find(kSemPermissao), std::string::npos) << anonimo.Body;

    const Rest login = Chamar("TSMTeste.RegistrarSessao", {3, kSuporte, 7}, "");
    ASSERT_EQ(login.Status, 200) << login.Body;
    ASSERT_FALSE(login.Sessao.empty());
    const Rest voucher = Chamar("TSMManutencaoSuporte.AlterarBPe_Para_Voucher", {9930006}, login.Sessao);
    EXPECT_EQ(voucher.Status, 200) << voucher.Body;
    EXPECT_EQ(voucher.Body, "true");
    EXPECT_EQ(Coluna(9930006, "TRIM(Modelo)"), "VOUCHER");
    // The logged-in holder cannot write in another user's name.
    const Rest forjado = Chamar("TSMManutencaoSuporte.VoltarPoltronaMarcada",
                                {"00993", "VIAGEM", "1", "9930001", kSemGrant}, login.Sessao);
    EXPECT_NE(forjado.Body.find(kSemPermissao), std::string::npos) << forjado.Body;
    EXPECT_EQ(Coluna(9930001, "Poltrona"), "10");

    const Rest duplicados = Chamar("TSMManutencaoSuporte.ConsultarBilhetesDuplicados", kDuplicados, login.Sessao);
    ASSERT_EQ(duplicados.Status, 200) << duplicados.Body.substr(0, 300);
    ConferirDuplicados(bj::parse(duplicados.Body));
}
