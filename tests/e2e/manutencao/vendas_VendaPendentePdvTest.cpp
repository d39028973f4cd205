// The sale-state corrections served by the test server over TCP and REST, as the support screen calls
// them: the logged-in user (the login's stand-in TSMTeste.RegistrarSessao) decides, not the user id
// the request names.
#include "tests/db/manutencao/vendas_Mundo.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"
#include "tests/support/SuiteServidor.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <string>

using namespace manutencaovendas;
namespace bj = boost::json;

namespace {

// Both tests change Confirmada and check the whole audit, so SetUp runs the SQL of Mundo() again
// before each one, while the server itself is started once and shared.
class ManutencaoVendasPdv : public e2e::SuiteServidor {
protected:
    static void SetUpTestSuite() { Iniciar(); }
    static void TearDownTestSuite() { Parar([] { ExecRaw(kLimpar); }); }
    void SetUp() override { ExecRaw(Mundo()); }

    // A REST GET as the web user, on the session `sessao` ("" for a new one).
    static e2e::RestReply Chamar(const std::string& caminho, const std::string& sessao)
    {
        std::map<std::string, std::string> cabecalhos{{"Authorization", e2e::Basic("web", "Senha")}};
        if (!sessao.empty()) cabecalhos["Pragma"] = "dssession=" + sessao;
        return e2e::Get(servidor_->HttpPort, "/datasnap/rest/" + caminho, cabecalhos);
    }
};

std::string Confirmada(int venda) { return ScalarRaw("SELECT Confirmada FROM Venda WHERE Id = " + N(venda)); }

} // namespace

TEST_F(ManutencaoVendasPdv, OverTcpTheLoggedInUserConfirmsAPendingSale)
{
    e2e::TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(e2e::Pdv("GUICHE-01", "7")).as_object().contains("session"));
    // This runs before any RegistrarSessao on the connection. It is also why kConfirmada reads "0"
    // at the end, since the support user below only touches kPendente.
    ASSERT_EQ(Erro(pdv.Execute("TSMVendas.VoltarVendaPendente", {kConfirmada})), kSemErro); // sale flows: no grant
    // Here the named id is the logged-in one, so the refusal that follows comes from the missing
    // grant and not from a mismatch of users.
    ASSERT_EQ(Erro(pdv.Execute("TSMTeste.RegistrarSessao", {3, kSemGrant, 7})), kSemErro);
    EXPECT_EQ(Erro(pdv.Execute("TSMManutencaoSuporte.ConfirmarVendaPendente", {kPendente, kSemGrant})), kSemPermissao);

    e2e::TcpClient suporte(servidor_->TcpPort);
    ASSERT_TRUE(suporte.Connect(e2e::Pdv("GUICHE-02", "7")).as_object().contains("session"));
    ASSERT_EQ(Erro(suporte.Execute("TSMTeste.RegistrarSessao", {3, kSuporte, 7})), kSemErro);
    // Naming another user is refused, the own id passes.
    EXPECT_EQ(Erro(suporte.Execute("TSMManutencaoSuporte.ConfirmarVendaPendente", {kPendente, kSemGrant})), kSemPermissao);
    EXPECT_EQ(bj::serialize(suporte.Execute("TSMManutencaoSuporte.ConfirmarVendaPendente", {kPendente, kSuporte})),
              R"({"result":[true]})");
    // The first call already confirmed the sale, so repeating it gives an error instead of a
    // second true.
    EXPECT_EQ(Erro(suporte.Execute("TSMManutencaoSuporte.ConfirmarVendaPendente", {kPendente, kSuporte})),
              "Venda não encontrada ou já confirmada!");
    EXPECT_EQ(Confirmada(kPendente), "1");
    EXPECT_EQ(Confirmada(kConfirmada), "0");
    // One row for the whole test: the two refusals and the repeated confirmation add none.
    EXPECT_EQ(Auditoria().size(), 1u);
}

TEST_F(ManutencaoVendasPdv, OverRestTheSessionsLoginCarriesAcrossCalls)
{
    // The path names user 9940001, the same id that succeeds below, but without a registered login
    // it is refused.
    const e2e::RestReply anonimo = Chamar("TSMManutencaoSuporte/VoltarVendaPendente/9940002/9940001", "");
    EXPECT_NE(anonimo.Body.find(kSemPermissao), std::string::npos) << anonimo.Body;

    const e2e::RestReply login = Chamar("TSMTeste/RegistrarSessao/3/9940001/7", "");
    ASSERT_EQ(login.Status, 200) << login.Body;
    // An empty session would make Chamar drop the header, and the next call would then run without
    // this login.
    ASSERT_FALSE(login.Session.empty());
    const e2e::RestReply voltou = Chamar("TSMManutencaoSuporte/VoltarVendaPendente/9940002/9940001", login.Session);
    EXPECT_EQ(voltou.Status, 200) << voltou.Body;
    EXPECT_EQ(voltou.Body, "true");
    EXPECT_EQ(Confirmada(kConfirmada), "0");
    // The list must match whole, so the refused anonymous call left no row.
    EXPECT_EQ(Auditoria(), (V{"ZGV XE|Manutenção suporte|Voltar venda pendente|Voltar venda pendente N° 9940002|0|9940001"}));
}
