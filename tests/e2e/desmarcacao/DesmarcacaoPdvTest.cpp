// Un-marking and the ECF cancellation served by the test server over TCP and REST, as a point of sale
// calls them: the delay permission is the logged-in user's (the session registered by the login's
// stand-in TSMTeste.RegistrarSessao), whatever user the request's session packet names.
#include "common/uTipo/Comum.h"
#include "platform/json/Marshal.h"
#include "tests/db/desmarcacao/DesmarcacaoMundo.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <string>

using namespace desmarcacaotest;
namespace bj = boost::json;

namespace {

const std::string kPrefixo = "Erro ao desmarcar passagem ";

class DesmarcacaoPdv : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        e2e::ResetTables(); // the web user "web" / "Senha", agency "001" (Id 3) with terminal 7
        servidor_ = new e2e::Servidor();
    }
    static void TearDownTestSuite()
    {
        delete servidor_;
        servidor_ = nullptr;
        ExecRaw(kLimpar);
    }
    // Every ticket's trip started long ago.
    void SetUp() override
    {
        ExecRaw(Mundo() + " UPDATE MyOrb.MSGPA50 SET Viagem = '2020-05-10' WHERE Id BETWEEN 9890000 AND 9899999"
                          " AND Viagem IS NOT NULL;");
    }

    static bj::array Desmarcar(int id, int cliente)
    {
        return bj::array{"00989", "VIAGEM", "1", std::to_string(id), "", false, json::Marshal(Sessao(cliente))};
    }

    static std::string Erro(const bj::value& r)
    {
        return r.as_object().contains("error") ? std::string(r.at("error").as_string()) : "(sem erro)";
    }

    // A REST call as the web user on session `sessao` ("" for a new one): status, body and the session.
    using Rest = e2e::RespostaRest;
    static Rest Chamar(const std::string& metodo, const bj::array& entradas, const std::string& sessao)
    {
        return e2e::ChamarRestNaSessao(servidor_->HttpPort, metodo, entradas, sessao);
    }

    static inline e2e::Servidor* servidor_ = nullptr;
};

} // namespace

TEST_F(DesmarcacaoPdv, OverTcpTheLoggedInUserDecidesNotTheOneTheRequestNames)
{
    e2e::TcpClient semPermissao(servidor_->TcpPort);
    ASSERT_TRUE(semPermissao.Connect(e2e::Pdv("GUICHE-01", "7")).as_object().contains("session"));
    ASSERT_EQ(Erro(semPermissao.Execute("TSMTeste.RegistrarSessao", {3, 9890001, 7})), "(sem erro)");
    // Naming the permitted user in the packet does not help.
    EXPECT_EQ(Erro(semPermissao.Execute("TSMVendas.DesmarcarPassagem_New", Desmarcar(9890001, 9890002))),
              kPrefixo + "Usuário sem permissão para desmarcar passagem com atraso.");
    EXPECT_EQ(Colunas(9890001).substr(0, 6), "00989|");

    e2e::TcpClient comPermissao(servidor_->TcpPort);
    ASSERT_TRUE(comPermissao.Connect(e2e::Pdv("GUICHE-02", "7")).as_object().contains("session"));
    ASSERT_EQ(Erro(comPermissao.Execute("TSMTeste.RegistrarSessao", {3, 9890002, 7})), "(sem erro)");
    EXPECT_EQ(Erro(comPermissao.Execute("TSMVendas.DesmarcarPassagem_New", Desmarcar(9890001, 9890001))), "(sem erro)");
    EXPECT_EQ(Colunas(9890001), "-|-|-|-|-|-|-|-|N");
    EXPECT_EQ(ScalarRaw("SELECT SitBilh FROM MyOrb.MSGPA50 WHERE Id = 9890004"), "C");

    // The ECF cancellation by id: true, with the children.
    const bj::value r = comPermissao.Execute("TSMVendas.CancelamentoECFTaluro",
                                             {1, 9890011, 2.5, json::Marshal(Sessao(9890002))});
    EXPECT_EQ(bj::serialize(r), R"({"result":[true]})");
    EXPECT_EQ(ScalarRaw("SELECT SitBilh FROM MyOrb.MSGPA50 WHERE Id = 9890011"), "C");
}

TEST_F(DesmarcacaoPdv, OverRestTheSessionsLoginCarriesAcrossCalls)
{
    // Without a login the session has no user, so no profile.
    const Rest anonimo = Chamar("TSMVendas.DesmarcarPassagem_New", Desmarcar(9890001, 9890002), "");
    EXPECT_NE(anonimo.Body.find("não foi possível determinar o perfil do Usuário!"), std::string::npos) << anonimo.Body;

    const Rest login = Chamar("TSMTeste.RegistrarSessao", {3, 9890002, 7}, "");
    ASSERT_EQ(login.Status, 200) << login.Body;
    ASSERT_FALSE(login.Sessao.empty());
    const Rest desmarcada = Chamar("TSMVendas.DesmarcarPassagem_New", Desmarcar(9890001, 9890001), login.Sessao);
    EXPECT_EQ(desmarcada.Status, 200) << desmarcada.Body;
    EXPECT_EQ(Colunas(9890001), "-|-|-|-|-|-|-|-|N");

    const Rest ecf =
        Chamar("TSMVendas.CancelamentoECFTaluro", {1, 9890021, 0, json::Marshal(Sessao(9890002))}, login.Sessao);
    EXPECT_EQ(ecf.Status, 200) << ecf.Body;
    EXPECT_EQ(ecf.Body, "true");
    EXPECT_EQ(ScalarRaw("SELECT SitBilh FROM MyOrb.MSGPA50 WHERE Id = 9890021"), "C");
    const Rest falta = Chamar("TSMVendas.CancelamentoECFTaluro", {1, 9890099, 0, json::Marshal(Sessao(9890002))}, "");
    EXPECT_NE(falta.Body.find("Erro ao cancelar ECF fiscal: Passagem não encontrada no sistema."), std::string::npos)
        << falta.Body;
}

TEST_F(DesmarcacaoPdv, AConnectionPropertyCannotStandInForTheLogin)
{
    e2e::TcpClient pdv(servidor_->TcpPort);
    auto propriedades = e2e::Pdv("GUICHE-03", "7");
    propriedades["KorvaneUsuarioLogado_Id"] = "9890002";
    ASSERT_TRUE(pdv.Connect(propriedades).as_object().contains("session"));
    EXPECT_EQ(Erro(pdv.Execute("TSMVendas.DesmarcarPassagem_New", Desmarcar(9890001, 9890002))),
              kPrefixo + "não foi possível determinar o perfil do Usuário!\rTente novamente por favor.");
    EXPECT_EQ(Colunas(9890001).substr(0, 6), "00989|");
}
