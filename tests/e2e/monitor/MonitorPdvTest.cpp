// The monitor and the update module served by korvane-servidor: the monitoring program over TCP (station
// "Monitor-DataSnap") and a web client over REST, with point-of-sale clients of known versions
// connected, and an update folder in the server's home.
#include "tests/support/ArquivoUpdate.h"
#include "tests/support/ExecutavelWindows.h"
#include "tests/support/LinhasDoPacote.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

using e2e::Basic;
using e2e::Encode;
using e2e::Get;
using e2e::Pdv;
using e2e::Servidor;
using e2e::TcpClient;
using korvane::test::LinhasDoPacote;
namespace bj = boost::json;

namespace {

// Written to the update folder and also used as the expected reply, so the CRLF line ends have to
// come back unchanged.
const std::string kIniClientes = "[DataSnapCONNECTION]\r\nServidorHostPadrao=10.0.67.9\r\nServidorPortaPadrao=1414\r\n";

// One server and one update folder serve all the tests. Each test opens its own connections, and
// the counts it expects rest on which of them are open.
class MonitorPdv : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        e2e::ResetTables(); // the web user "web" / "Senha", agency "001" (Id 3, "Agência Centro") with terminal 7
        // The probes test inserts its own versions and empties the table again, so the other tests
        // run without any row here.
        korvane::test::ExecRaw("DELETE FROM Versao");
        servidor_ = new Servidor(KORVANE_SERVIDOR_PATH);
        // The folder can only be filled after the server object exists, because its path comes
        // from that object's Home.
        const std::string update = servidor_->Home.File("Update");
        std::filesystem::create_directories(update);
        korvane::test::WriteText(update + "/Arquivo.Ini", kIniClientes);
        // Each number packs two parts of the version: 0x00020000 is 2 and 0, 0x00000004 is 0 and
        // 4.
        const auto exe = korvane::test::ExecutavelWindows(true, 0x00020000, 0x00000004); // 2.0.0.4
        executavel_ = std::string(exe.begin(), exe.end());
        korvane::test::WriteText(update + "/ZGV_Cliente.exe", executavel_);
    }
    static void TearDownTestSuite()
    {
        delete servidor_;
        servidor_ = nullptr;
    }

    static std::map<std::string, std::string> Web() { return {{"Authorization", Basic("web", "Senha")}}; }

    // Connects with a station name only, without version or terminal. The lists of connected
    // versions and clients leave this connection out.
    static std::unique_ptr<TcpClient> Monitor()
    {
        auto m = std::make_unique<TcpClient>(servidor_->TcpPort);
        EXPECT_TRUE(m->Connect({{"DSEstacao", "Monitor-DataSnap"}}).as_object().contains("session"));
        return m;
    }
    // A point of sale of that version connected over TCP.
    static std::unique_ptr<TcpClient> Cliente(const std::string& estacao, const std::string& terminal,
                                              const std::string& versao)
    {
        auto c = std::make_unique<TcpClient>(servidor_->TcpPort);
        auto props = Pdv(estacao, terminal);
        // Replaces or adds the version on top of the usual point-of-sale properties; the monitor
        // groups clients by this value.
        props["DSVersao"] = versao;
        EXPECT_TRUE(c->Connect(props).as_object().contains("session"));
        return c;
    }

    // Takes the first value of a TCP reply. An error reply is recorded as a failure with its text
    // and gives a null value, so the test goes on, but a later conversion such as to_number throws
    // on that null.
    static bj::value Resultado(const bj::value& resposta)
    {
        EXPECT_TRUE(resposta.as_object().contains("result")) << bj::serialize(resposta);
        return resposta.as_object().contains("result") ? resposta.at("result").at(0) : bj::value();
    }

    static inline Servidor* servidor_ = nullptr;
    static inline std::string executavel_;
};

TEST_F(MonitorPdv, ConnectedVersionsAndClientsOverTcpAndRest)
{
    auto monitor = Monitor();
    auto a = Cliente("CAIXA-A", "7", "1.0");
    // No terminal is given, so this client is listed below with agency code 0, an empty agency
    // name and terminal 0.
    auto b = Cliente("CAIXA-B", "", "1.1");
    auto c = Cliente("CAIXA-C", "7", "1.0");

    // Rows are "count|version": CAIXA-A and CAIXA-C make two on 1.0, CAIXA-B one on 1.1, and the
    // monitor adds nothing.
    const std::vector<std::string> versoes{"2|1.0", "1|1.1"};
    EXPECT_EQ(LinhasDoPacote(Resultado(monitor->Execute("TSMMonitor.RetornaVersoesConectadas", {}))), versoes);
    const auto rest = Get(servidor_->HttpPort, "/datasnap/rest/TSMMonitor/RetornaVersoesConectadas", Web());
    ASSERT_EQ(rest.Status, 200) << rest.Body;
    EXPECT_EQ(LinhasDoPacote(rest.Json()), versoes);

    std::vector<std::string> clientes =
        LinhasDoPacote(Resultado(monitor->Execute("TSMMonitor.RetornaUsuariosConectados", {})));
    ASSERT_EQ(clientes.size(), 3u);
    // Estacao|Versao|SeccionamentoCodigo|SeccionamentoNome|IP|Sessao|VersaoSO|Terminal_Id, the session
    // name left out.
    const std::regex sessao(R"(\|[^|]+\|Windows 10\|)");
    for (std::string& linha : clientes) linha = std::regex_replace(linha, sessao, "|*|Windows 10|");
    EXPECT_EQ(clientes, (std::vector<std::string>{"CAIXA-A|1.0|001|Agência Centro|10.0.0.15|*|Windows 10|7",
                                                  "CAIXA-B|1.1|0||10.0.0.15|*|Windows 10|0",
                                                  "CAIXA-C|1.0|001|Agência Centro|10.0.0.15|*|Windows 10|7"}));

    // A client that leaves is no longer counted.
    b->Close();
    std::vector<std::string> depois;
    // The server may notice the closed connection late, so the list is asked for up to 250 times
    // with 20 ms between, about 5 seconds of waiting. If the row never goes, the comparison after
    // the loop fails.
    for (int i = 0; i < 250; ++i) {
        depois = LinhasDoPacote(Resultado(monitor->Execute("TSMMonitor.RetornaVersoesConectadas", {})));
        if (depois.size() == 1) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(depois, (std::vector<std::string>{"2|1.0"}));
}

// The database descriptions name server, schema, port and user, and nothing else: no password.
TEST_F(MonitorPdv, DatabaseDescriptionsCarryNoPassword)
{
    const auto& db = korvane::test::TestDb();
    auto monitor = Monitor();
    // Both methods are expected to describe the same test database, for writing and for reading.
    for (const char* metodo : {"RetornaBancoGravacao", "RetornaBancoLeitura"}) {
        const bj::value tcp = Resultado(monitor->Execute(std::string("TSMMonitor.") + metodo, {}));
        const auto rest = Get(servidor_->HttpPort, std::string("/datasnap/rest/TSMMonitor/") + metodo, Web());
        ASSERT_EQ(rest.Status, 200) << rest.Body;
        for (const bj::value& objeto : {tcp, rest.Json()}) {
            // Stops here on anything but an object, since the at() calls below would throw.
            ASSERT_TRUE(objeto.is_object()) << bj::serialize(objeto);
            EXPECT_EQ(objeto.at("type"), "uTipo.TConexaoBanco");
            // The whole object is compared, so an extra field, such as a password, fails the test
            // just as a missing one does.
            EXPECT_EQ(objeto.at("fields"), (bj::value{{"Endereco", db.host}, {"Banco", "ZGV"}, {"Porta", db.port},
                                                       {"Usuario", db.user}}))
                << metodo;
        }
    }
}

TEST_F(MonitorPdv, ProbesOverTcpAndRest)
{
    auto monitor = Monitor();
    EXPECT_EQ(bj::serialize(monitor->Execute("TSMMonitor.Ativo", {})), R"({"result":[true]})");
    EXPECT_EQ(bj::serialize(monitor->Execute("TSMMonitor.TesteBancoDados", {})), R"({"result":[true]})");
    // REST gives the bare value, where TCP wraps it in a result array.
    EXPECT_EQ(Get(servidor_->HttpPort, "/datasnap/rest/TSMMonitor/TesteBancoDados", Web()).Body, "true");
    // The monitor's own session has used both of its connections by now.
    EXPECT_GE(Resultado(monitor->Execute("TSMMonitor.RetornaQtConexaoGravacao", {})).to_number<int>(), 1);
    EXPECT_GE(Resultado(monitor->Execute("TSMMonitor.RetornaQtConexaoLeitura", {})).to_number<int>(), 1);
    const std::string tempo(Resultado(monitor->Execute("TSMMonitor.RetornaTempoAtivo", {})).as_string());
    // Zero days and zero hours hold only while the shared server has been up for less than an
    // hour; the minutes may vary.
    EXPECT_TRUE(std::regex_match(tempo, std::regex(R"(0 dia\(s\), 0 hora\(s\) e [0-9]+ minuto\(s\))"))) << tempo;

    korvane::test::ExecRaw("INSERT INTO Versao (Id, Descricao, Publicada, Ativo, Sistema_Id, TipoAtualizacao) VALUES"
                           " (67001, '1.0.0.9', 1, 1, 2, 'Todos'), (67002, '1.0.0.10', 1, 1, 2, 'Todos')");
    const bj::value dados = Resultado(monitor->Execute("TSMMonitor.RetornaDadosVersao", {}));
    // Deleted before the checks, so a failing one can't leave these versions behind for other
    // tests.
    korvane::test::ExecRaw("DELETE FROM Versao");
    EXPECT_EQ(dados.at("type"), "uTipo.TDadosVersaoDatasnap");
    EXPECT_EQ(dados.at("fields").at("VersaoCliente"), "1.0.0.10");
    const std::string servidor(dados.at("fields").at("VersaoServidor").as_string());
    EXPECT_TRUE(std::regex_match(servidor, std::regex(R"([0-9]+\.[0-9]+\.[0-9]+\.[0-9]+)"))) << servidor;
    EXPECT_NE(servidor, "0.0.0.0");
}

// A point of sale asks for a file: only its last name counts, read inside the update folder, so the
// server's own INI beside the folder is never handed out.
TEST_F(MonitorPdv, EnviarNovaVersaoOverTcpAndRestReadsInsideTheUpdateFolder)
{
    auto pdv = Cliente("CAIXA-A", "7", "1.0");
    auto nova = [&](const char* arq) { return pdv->Execute("TSMAtualizacao.EnviarNovaVersao", {arq}); };
    EXPECT_EQ(korvane::test::ConteudoUpdate(Resultado(nova("ZGV_Cliente.exe"))), executavel_);
    // The backslash path is cut to its last name, which gives Update/Arquivo.Ini.
    EXPECT_EQ(korvane::test::ConteudoUpdate(Resultado(nova("..\\Arquivo.Ini"))), kIniClientes);
    EXPECT_EQ(bj::serialize(nova("../korvane-servidor.ini")),
              R"({"error":"Cannot open file \"Update/korvane-servidor.ini\". No such file or directory"})");
    // The file does exist in the server's home, so the error above comes from looking inside
    // Update and not from a missing INI.
    EXPECT_TRUE(std::filesystem::exists(servidor_->Home.File("korvane-servidor.ini")));

    for (const char* arq : {"ZGV_Cliente.exe", "..\\Arquivo.Ini", "../../Arquivo.Ini"}) {
        // Encode keeps the slashes within the name from splitting the REST path into more
        // parameters.
        const auto rest = Get(servidor_->HttpPort, "/datasnap/rest/TSMAtualizacao/EnviarNovaVersao/" + Encode(arq), Web());
        ASSERT_EQ(rest.Status, 200) << arq << ": " << rest.Body;
        const std::string& esperado = std::string(arq) == "ZGV_Cliente.exe" ? executavel_ : kIniClientes;
        EXPECT_EQ(korvane::test::ConteudoUpdate(rest.Json()), esperado) << arq;
    }
    const auto fora = Get(servidor_->HttpPort, "/datasnap/rest/TSMAtualizacao/EnviarNovaVersao/" +
                                                   Encode("..\\korvane-servidor.ini"), Web());
    // The same refusal as over TCP, carried by status 500 and the same error text.
    EXPECT_EQ(fora.Status, 500);
    EXPECT_EQ(fora.Body, R"({"error":"Cannot open file \"Update/korvane-servidor.ini\". No such file or directory"})");
}

TEST_F(MonitorPdv, VersionQuestionsAndTheSessionsPackageOverTcp)
{
    auto pdv = Cliente("CAIXA-A", "7", "2.0.0.2");
    EXPECT_EQ(bj::serialize(pdv->Execute("TSMAtualizacao.VersaoDisponivel", {"2.0.0.2"})),
              R"({"result":["ATUALIZAÇÃO DISPONÍVEL( 2.0.0.4 )clique aqui para baixar!"]})");
    EXPECT_EQ(bj::serialize(pdv->Execute("TSMAtualizacao.VersaoDisponivel", {"2.0.0.3"})),
              R"({"error":"Favor entrar em contato com o suporte. Versão desatualizada!!!"})");
    // Must come before EnviarAtualizacao, which takes no argument: the ZGV_Cliente.exe named here
    // becomes Update/ZGV_Cliente.zip there.
    EXPECT_EQ(bj::serialize(pdv->Execute("TSMAtualizacao.VerificarVersao", {"C:\\ZGV\\ZGV_Cliente.exe"})),
              R"({"result":[true]})");
    // The session remembers the program last asked about; it has no package in the folder.
    EXPECT_EQ(bj::serialize(pdv->Execute("TSMAtualizacao.EnviarAtualizacao", {})),
              R"({"error":"Cannot open file \"Update/ZGV_Cliente.zip\". No such file or directory"})");
    // Takes no file name either, and answers with the folder's Arquivo.Ini even after the failed
    // package request.
    EXPECT_EQ(korvane::test::ConteudoUpdate(Resultado(pdv->Execute("TSMAtualizacao.EnviarArquivo", {}))), kIniClientes);
}

} // namespace
