// The login and the user-session calls served by korvane-servidor on the demo rows of the login
// (db/seed/ZGV/210_*), called as a point of sale calls them over TCP and as a web client over REST.
#include "platform/data/ClientDataSet.h"
#include "platform/rpc/Convert.h"
#include "tests/db/login/LoginFixture.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

using e2e::Basic;
using e2e::Get;
using e2e::Pdv;
using e2e::Servidor;
using e2e::TcpClient;
using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;
using namespace std::chrono_literals;
namespace bj = boost::json;

namespace {

class LoginPdv : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        e2e::ResetTables(); // the web user "web" / "Senha"
        ExecRaw(korvane::test::kLoginBase);
        ExecRaw(korvane::test::ReadText(korvane::test::SourcePath("db/seed/ZGV/210_Login.sql")));
        servidor_ = new Servidor(KORVANE_SERVIDOR_PATH,
                                 std::string("SaltChaveSistema=") + korvane::test::kSaltDemo + "\n");
    }
    static void TearDownTestSuite()
    {
        delete servidor_;
        servidor_ = nullptr;
    }

    static std::map<std::string, std::string> Web() { return {{"Authorization", Basic("web", "Senha")}}; }
    static e2e::RawHttpReply Post(const std::string& metodo, const bj::array& inputs)
    {
        return e2e::HttpExchange(servidor_->HttpPort, "POST", "/datasnap/rest/TSMPrincipal/%22" + metodo + "%22/", Web(),
                                 bj::serialize(bj::object{{"_parameters", inputs}}), 10s);
    }
    static inline Servidor* servidor_ = nullptr;
};

// The terminal-bound login at TIETE-G01: out pMsg empty, var Sessao the session packet with the
// terminal columns, result true; then the refusals the point of sale shows as they are.
TEST_F(LoginPdv, TerminalLoginOverTcpAndRest)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("TIETE-G01", "60001")).as_object().contains("session"));
    const bj::value r = pdv.Execute("TSMPrincipal.VerificaLoginTerminalSeccionamento",
                                    {"caixa.tiete", "Tiete2026", "3.1.0.0", "TIETE-G01", "HD-TIETE-01", nullptr});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    const bj::array& saida = r.at("result").as_array();
    ASSERT_EQ(saida.size(), 3u) << bj::serialize(r);
    EXPECT_EQ(saida[0], bj::value(""));
    EXPECT_EQ(saida[2], bj::value(true));
    data::TClientDataSet cds;
    cds.SetData(rpc::BytesFromJson(saida[1]));
    ASSERT_EQ(cds.RecordCount(), 1);
    auto colunas = korvane::test::SessaoCaixaTiete();
    colunas.insert(colunas.end(), {{"Terminal_Id", "60001"}, {"Terminal_Descricao", "TIETE-G01"},
                                   {"Teminal_NumeroHD", "HD-TIETE-01"}});
    korvane::test::ConferirColunas(cds, colunas);
    // The session row of this connection, and the terminal's address as the connect event saw it.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(Seccionamento_Id, '/', SeccionamentoPdv_Id, '/', Usuario_Id) FROM"
                        " ControleSessaoDatasnap WHERE Situacao = 'Ativa' AND Usuario_Id = 60001"),
              "2/60001/60001");
    EXPECT_FALSE(ScalarRaw("SELECT IP FROM Seccionamentopdv WHERE Id = 60001").empty());

    // Refused over TCP: the message and false, the packet still given.
    const bj::value recusa = pdv.Execute("TSMPrincipal.VerificaLoginTerminalSeccionamento",
                                         {"caixa.vence", "Vence2026", "3.1.0.0", "TIETE-G01", "HD-TIETE-01", nullptr});
    EXPECT_EQ(recusa.at("result").as_array()[0], bj::value("Sua senha vence em 3 dias.\rDeseja alterá-la agora?"));
    EXPECT_EQ(recusa.at("result").as_array()[2], bj::value(false));

    // Over REST the answer is the first output, pMsg.
    struct Caso {
        const char* login;
        const char* senha;
        const char* terminal;
        const char* hd;
        std::string msg;
    };
    const Caso casos[] = {
        {"caixa.tiete", "Tiete2026", "TIETE-G01", "HD-TIETE-01", ""},
        {"caixa.tiete", "errada", "TIETE-G01", "HD-TIETE-01", "Usuário ou senha estão incorretos"},
        {"caixa.campinas", "Campinas2026", "CAMPINAS-G02", "HD-CAMP-02",
         "Este terminal não está habilitado para uso, entre em contato com suporte técnico.\r\n(60003)"},
        {"caixa.bh", "BH2026", "BH-G01", "HD-BH-01",
         "Seccionamento 0005 bloqueado.\r\nFavor entrar em contato com o Comercial."},
    };
    for (const Caso& c : casos) {
        const auto resposta =
            Post("VerificaLoginTerminalSeccionamento", {c.login, c.senha, "3.1.0.0", c.terminal, c.hd, nullptr});
        EXPECT_EQ(resposta.Status, 200) << resposta.Body;
        EXPECT_EQ(resposta.Body, bj::serialize(bj::value(c.msg.c_str()))) << c.login;
    }

    // No password, stored scramble or salt reaches the service log.
    const std::string log = servidor_->ServiceLog();
    for (const std::string& segredo : {std::string("Tiete2026"), std::string("Campinas2026"),
                                       ScalarRaw("SELECT Senha FROM Usuarios WHERE IdUser = 60001"),
                                       std::string(korvane::test::kSaltDemo)})
        EXPECT_EQ(log.find(segredo), std::string::npos) << segredo;
}

// The user-session calls: register, refuse a second terminal, take over, ask and remove.
TEST_F(LoginPdv, UserSessionCallsOverTcpAndRest)
{
    ExecRaw("DELETE FROM UsuarioSecao");
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("TIETE-G01", "60001")).as_object().contains("session"));
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMPrincipal.RegistrarSecaoUsuario", {60001, "TIETE-G01", "HD-TIETE-01"})),
              R"({"result":["Seção registrada com sucesso.",true]})");

    // Another terminal over REST is refused with the computer that holds the user.
    auto r = Get(servidor_->HttpPort, "/datasnap/rest/TSMPrincipal/RegistrarSecaoUsuario/60001/OUTRO-PC/HD-X", Web());
    EXPECT_EQ(r.Status, 200);
    EXPECT_EQ(r.Body, bj::serialize(bj::value("Este usuário está ativo em outro terminal, não é possível realizar o "
                                              "login neste terminal!\r\n\r\nNome do computador logado: TIETE-G01")));

    const bj::value tomada = pdv.Execute("TSMPrincipal.RegistrarSecaoUsuario_v2", {60001, "OUTRO-PC", "HD-X"});
    ASSERT_EQ(tomada.at("result").as_array().size(), 2u) << bj::serialize(tomada);
    const std::int64_t id = tomada.at("result").as_array()[1].to_number<std::int64_t>();
    EXPECT_EQ(ScalarRaw("SELECT Id FROM UsuarioSecao WHERE Usuario_Id = 60001"), std::to_string(id));
    EXPECT_EQ(Get(servidor_->HttpPort, "/datasnap/rest/TSMPrincipal/ExisteSecaoUsuario/" + std::to_string(id), Web()).Body,
              "true");
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMPrincipal.RemoverSecaoUsuario_v2", {id})), R"({"result":[]})");
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMPrincipal.ExisteSecaoUsuario", {id})), R"({"result":[false]})");

    EXPECT_EQ(bj::serialize(pdv.Execute("TSMPrincipal.RegistrarSecaoUsuario", {60001, "TIETE-G01", "HD-TIETE-01"})),
              R"({"result":["Seção registrada com sucesso.",true]})");
    EXPECT_EQ(Get(servidor_->HttpPort, "/datasnap/rest/TSMPrincipal/RemoverSecaoUsuario/60001", Web()).Status, 200);
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM UsuarioSecao"), "0");

    // The session packet of a login over REST.
    r = Get(servidor_->HttpPort, "/datasnap/rest/TSMPrincipal/ConfiguraSessao/caixa.tiete", Web());
    ASSERT_EQ(r.Status, 200);
    data::TClientDataSet cds;
    cds.SetData(rpc::BytesFromJson(bj::parse(r.Body)));
    ASSERT_EQ(cds.RecordCount(), 1);
    EXPECT_EQ(cds.FieldByName("Usuario_Id").AsInteger(), 60001);
    EXPECT_EQ(cds.FieldByName("Seccionamento_Codigo").AsString(), "0002");
}

} // namespace
