// The DataSnap server of the test build, called over HTTP/REST and TCP as a point of sale would:
// the web user and password of the REST service, the REST results, errors and session Pragma; the
// admission of TCP clients, their records and counts; the session control rows.
#include "tests/support/PdvClientes.h"

#include "host/uSMContainer.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <thread>

using e2e::Basic;
using e2e::Encode;
using e2e::Get;
using e2e::Pdv;
using e2e::Servidor;
using e2e::TcpClient;
using korvane::test::ColumnRaw;
using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;
using namespace std::chrono_literals;
namespace bj = boost::json;

namespace {

// REST paths name the class, the method and then the arguments: this one calls Eco with "abc" and
// expects the same text back.
const std::string kEco = "/datasnap/rest/TSMTeste/Eco/abc/";
const std::string kEstado = "/datasnap/rest/TSMTeste/Estado";

// The defaults are the one pair the tests expect to be admitted once the tables are reset.
std::map<std::string, std::string> Web(const std::string& user = "web", const std::string& password = "Senha")
{
    return {{"Authorization", Basic(user, password)}};
}

// The tests of this fixture share one server process, while the tables are reset before each test.
// Sessions and client records live in the server, not in the tables, so a reset does not clear
// them. A test that checks exact connection numbers starts a Servidor of its own instead.
class DataSnap : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Must come before the server, whose start already updates rows of ControleSessaoDatasnap.
        e2e::ResetTables();
        server_ = new Servidor();
    }
    static void TearDownTestSuite()
    {
        delete server_;
        // A repeated run sets the suite up again, so no pointer to the deleted server may stay
        // behind.
        server_ = nullptr;
    }
    // Runs against the live server and restores what the last test changed, such as the web
    // parameters that the blank-parameter test deletes.
    void SetUp() override { e2e::ResetTables(); }

    Servidor& S() { return *server_; }

    // What the server keeps of its clients, read in process through a REST call.
    bj::object Estado()
    {
        // This read opens a REST session of its own. It shows up under "Sessoes" but not under
        // "Clientes", so looking does not change the client counts.
        auto r = Get(S().HttpPort, kEstado, Web());
        // EXPECT, because gtest's ASSERT macros only compile in functions that return void.
        EXPECT_EQ(r.Status, 200) << r.Body;
        return r.Json().as_object();
    }

    // Returns the matches as an array so that a test can tell no record, one record and a
    // duplicate apart.
    static bj::array Records(const bj::object& estado, const std::string& sessao)
    {
        bj::array out;
        for (const auto& c : estado.at("Clientes").as_array())
            if (c.at("Sessao").as_string() == sessao) out.push_back(c);
        return out;
    }

    // The list is given by its key in the state object and must hold plain strings, as "Sessoes"
    // does; a missing key throws instead of reading as "not found".
    static bool HasName(const bj::object& estado, const char* list, const std::string& name)
    {
        for (const auto& v : estado.at(list).as_array())
            if (v.as_string() == name) return true;
        return false;
    }

    static Servidor* server_;
};

Servidor* DataSnap::server_ = nullptr;

TEST_F(DataSnap, RestCallsNeedTheWebUserAndPasswordComparedExactly)
{
    auto ok = Get(S().HttpPort, kEco, Web());
    EXPECT_EQ(ok.Status, 200);
    EXPECT_EQ(ok.Body, "\"abc\""); // the result array's only element, without wrapping
    EXPECT_EQ(ok.ContentType, "application/json");
    EXPECT_FALSE(ok.Session.empty()) << ok.Pragma;

    // The first four pairs differ from web:Senha by letter case or by one space, so folding case
    // or trimming on the server would turn a 401 into a 200.
    for (auto [user, password] : std::vector<std::pair<std::string, std::string>>{
             {"web", "senha"}, {"WEB", "Senha"}, {"web", "Senha "}, {" web", "Senha"}, {"", ""}}) {
        auto r = Get(S().HttpPort, kEco, Web(user, password));
        EXPECT_EQ(r.Status, 401) << user << ":" << password;
        EXPECT_TRUE(r.Session.empty());
    }
    EXPECT_EQ(Get(S().HttpPort, kEco).Status, 401); // no credentials at all
    EXPECT_EQ(S().ServiceLog().find("Senha"), std::string::npos); // the password is never logged
}

TEST_F(DataSnap, BlankOrMissingWebParametersRefuseEveryRestCall)
{
    // A match with the stored values is not enough: with "web" and two spaces stored, sending
    // exactly that pair must still give 401.
    for (auto [user, password] : std::vector<std::pair<std::string, std::string>>{
             {"", ""}, {"web", "  "}, {" ", "Senha"}}) {
        e2e::SetParametro("DataSnapWebUser", user);
        e2e::SetParametro("DataSnapWebPassword", password);
        for (auto creds : {Web(user, password), Web(), Web("", "")})
            EXPECT_EQ(Get(S().HttpPort, kEco, creds).Status, 401) << "[" << user << "][" << password << "]";
    }
    // Here the rows are missing instead of blank, and the usual pair is refused as well.
    ExecRaw("DELETE FROM Parametro");
    EXPECT_EQ(Get(S().HttpPort, kEco, Web()).Status, 401);
}

TEST_F(DataSnap, AMethodErrorReachesTheClientWithItsMessageUnchanged)
{
    // Accents and spaces make the text sensitive to encoding, both in the URL on the way in and in
    // the JSON on the way out.
    const std::string message = "Tarifa não disponível para origem x destino.";
    auto r = Get(S().HttpPort, "/datasnap/rest/TSMTeste/Falhar/" + Encode(message) + "/", Web());
    EXPECT_EQ(r.Status, 500);
    EXPECT_EQ(r.Json().at("error").as_string(), message);

    TcpClient pdv(S().TcpPort);
    // ASSERT, since the calls below make no sense without a session.
    ASSERT_TRUE(pdv.Connect(Pdv("CAIXA-01", "")).as_object().contains("session"));
    auto t = pdv.Execute("TSMTeste.Falhar", {message});
    EXPECT_EQ(t.at("error").as_string(), message);
    EXPECT_EQ(pdv.Execute("TSMTeste.Eco", {"ainda"}).at("result"), (bj::array{"ainda"})); // the session goes on
}

TEST_F(DataSnap, VarAndOutParametersComeBackInOrderAndRestKeepsTheFirst)
{
    TcpClient pdv(S().TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("CAIXA-01", "")).as_object().contains("session"));
    // From "x" and 41 the parameters come back first, as 42 and "x!", and the method's own result
    // "ok:x" comes last.
    EXPECT_EQ(pdv.Execute("TSMTeste.Parametros", {"x", 41}).at("result"), (bj::array{42, "x!", "ok:x"}));

    auto r = Get(S().HttpPort, "/datasnap/rest/TSMTeste/Parametros/x/41/", Web());
    EXPECT_EQ(r.Status, 200);
    // The first value alone, with no array around it.
    EXPECT_EQ(r.Body, "42");
}

TEST_F(DataSnap, TheRestSessionIsIssuedReusedAndClosedWithoutAClientRecord)
{
    auto first = Get(S().HttpPort, kEstado, Web());
    ASSERT_EQ(first.Status, 200);
    const std::string sessao = first.Session;
    ASSERT_FALSE(sessao.empty());
    EXPECT_EQ(first.Json().at("Sessao").as_string(), sessao);
    EXPECT_TRUE(HasName(first.Json().as_object(), "Sessoes", sessao));
    EXPECT_TRUE(Records(first.Json().as_object(), sessao).empty()); // admitted by the web mark

    auto again = Get(S().HttpPort, kEstado, {{"Pragma", "dssession=" + sessao}});
    EXPECT_EQ(again.Status, 200);
    EXPECT_EQ(again.Json().at("Sessao").as_string(), sessao);

    auto closed = Get(S().HttpPort, "/datasnap/rest/CloseSession/", {{"Pragma", "dssession=" + sessao}});
    EXPECT_EQ(closed.Status, 200);
    // Unlike a method call, whose single value comes bare, closing answers with the "result"
    // wrapper.
    EXPECT_EQ(closed.Body, R"({"result":[true]})");
    // A closed session gives 403, distinct from the 401 for bad credentials.
    EXPECT_EQ(Get(S().HttpPort, kEstado, {{"Pragma", "dssession=" + sessao}}).Status, 403);
    // Looks through a new session, as the closed one can no longer ask.
    EXPECT_FALSE(HasName(Estado(), "Sessoes", sessao));
}

TEST_F(DataSnap, TcpClientsAreAdmittedByTheirProperties)
{
    struct Case {
        const char* what;
        std::map<std::string, std::string> props;
        bool admitted;
        // "0" stands for a client that gave no terminal, while "" is a terminal that was given but
        // not found: the record exists without an agency code.
        std::string record; // expected agency code of the record; "-" for no record
        std::string log;    // a line the service log must hold
    };
    // A property holding only spaces must count as missing, just like the erased one below.
    auto semSO = Pdv("CAIXA-02", "7");
    semSO["DSVersaoSO"] = "  ";
    auto semIp = Pdv("CAIXA-02", "7");
    semIp.erase("DSIp");
    // Admitted cases that leave a record must use CAIXA-01 and the default properties of Pdv,
    // because the checks at the end of the loop compare against those values.
    const std::vector<Case> cases = {
        {"terminal of agency 001", Pdv("CAIXA-01", "7"), true, "001", ""},
        {"no terminal", Pdv("CAIXA-01", ""), true, "0", ""},
        {"blank terminal", Pdv("CAIXA-01", "  "), true, "0", ""},
        {"unknown terminal", Pdv("CAIXA-01", "99"), true, "", ""},
        {"monitor", {{"DSEstacao", "Monitor-DataSnap"}}, true, "-", ""},
        {"blank operating system", semSO, false, "-", "DSServerConnect: Conexão não autorizada."},
        {"no IP", semIp, false, "-", "DSServerConnect: Conexão não autorizada."},
        {"terminal not a number", Pdv("CAIXA-03", "12a"), false, "-",
         "DSServerConnect: '12a' is not a valid integer value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken again for each case, as earlier cases add client records of their own.
        const std::size_t before = Estado().at("Clientes").as_array().size();
        TcpClient pdv(S().TcpPort);
        auto answer = pdv.Connect(c.props).as_object();
        if (!c.admitted) {
            // The client gets the same text for each refusal; the cause, such as '12a' not being
            // an integer, appears in the log alone.
            EXPECT_EQ(answer.at("error").as_string(), "Conexão não autorizada.");
            EXPECT_TRUE(pdv.ClosedByServer(2s));
            EXPECT_TRUE(S().WaitForLog(c.log)) << S().ServiceLog();
            EXPECT_EQ(Estado().at("Clientes").as_array().size(), before);
            continue;
        }
        const std::string sessao(answer.at("session").as_string());
        auto estado = Estado();
        auto records = Records(estado, sessao);
        EXPECT_TRUE(HasName(estado, "Sessoes", sessao));
        if (c.record == "-") {
            EXPECT_TRUE(records.empty());
            continue;
        }
        ASSERT_EQ(records.size(), 1u);
        const auto& r = records[0].as_object();
        EXPECT_EQ(r.at("SeccionamentoCodigo").as_string(), c.record);
        EXPECT_EQ(r.at("Estacao").as_string(), "CAIXA-01");
        EXPECT_EQ(r.at("IP").as_string(), "10.0.0.15");
        EXPECT_EQ(r.at("Versao").as_string(), "3.2.1");
        EXPECT_EQ(r.at("VersaoSO").as_string(), "Windows 10");
        // The choice keeps std::stoi away from blank terminals, on which it would throw. Terminal
        // "99" is still recorded as 99 although it is unknown.
        EXPECT_EQ(r.at("TerminalId").as_int64(), c.record == "0" ? 0 : std::stoi(c.props.at("DSAuthenticationUser")));
    }
    // Connecting writes no row by itself; RegistrarSessao does.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM ControleSessaoDatasnap"), "0");
}

TEST_F(DataSnap, RegisteringASessionTwiceInsertsOneRow)
{
    TcpClient pdv(S().TcpPort);
    const std::string sessao(pdv.Connect(Pdv("CAIXA-01", "7")).at("session").as_string());
    EXPECT_EQ(pdv.Execute("TSMTeste.RegistrarSessao", {3, 15, 7}).at("result"), (bj::array{true}));
    // The second call names user 16 and also answers true, yet the row must keep user 15 from the
    // first.
    EXPECT_EQ(pdv.Execute("TSMTeste.RegistrarSessao", {3, 16, 7}).at("result"), (bj::array{true}));
    // The arguments 3, 15, 7 are agency, user and terminal, so the row reads 3|7|15. CONCAT_WS
    // skips NULL columns, so a missing value would shorten the text and fail the comparison. The
    // closing 1 means the session has no end time yet.
    EXPECT_EQ(ColumnRaw("SELECT CONCAT_WS('|', Seccionamento_Id, SeccionamentoPdv_Id, Usuario_Id, Servidor, Situacao, "
                        "DataHoraTerminoSessao IS NULL) FROM ControleSessaoDatasnap WHERE Sessao = '" + sessao + "'"),
              (std::vector<std::string>{"3|7|15|" + host::EnderecoIPLocal() + ":" + std::to_string(S().TcpPort) +
                                        "|Ativa|1"}));
}

TEST(DataSnapServer, TcpConnectionsAreCountedAndADisconnectClosesOnlyItsSessionRow)
{
    e2e::ResetTables();
    // A new server, so that the connection numbers start at 1.
    Servidor s;
    auto estado = [&] { return Get(s.HttpPort, kEstado, Web()).Json().as_object(); };

    // One connection after the other: the count is taken when a connection opens.
    TcpClient monitor(s.TcpPort);
    ASSERT_TRUE(monitor.Connect({{"DSEstacao", "Monitor-DataSnap"}}).as_object().contains("session"));
    TcpClient a(s.TcpPort);
    const std::string sa(a.Connect(Pdv("CAIXA-A", "7")).at("session").as_string());
    TcpClient b(s.TcpPort);
    const std::string sb(b.Connect(Pdv("CAIXA-B", "")).at("session").as_string());
    EXPECT_EQ(a.Execute("TSMTeste.RegistrarSessao", {3, 15, 7}).at("result"), (bj::array{true}));
    EXPECT_EQ(b.Execute("TSMTeste.RegistrarSessao", {3, 16, 0}).at("result"), (bj::array{true}));

    auto before = estado();
    EXPECT_EQ(before.at("Conexoes"), (bj::array{"1", "2", "3"}));
    EXPECT_EQ(before.at("QtdAcesso").as_int64(), 3);
    // The monitor is counted as a connection but leaves no client record: three connections, two
    // clients.
    EXPECT_EQ(before.at("Clientes").as_array().size(), 2u);

    b.Close();
    const std::string situacaoB = "SELECT CONCAT(Situacao, '|', DataHoraTerminoSessao IS NULL) "
                                  "FROM ControleSessaoDatasnap WHERE Sessao = '" + sb + "'";
    // The server handles the disconnect on its own time, so the row is polled for up to about 5 s
    // (250 waits of 20 ms). "Inativa|0" means closed with an end time set.
    for (int i = 0; i < 250 && ScalarRaw(situacaoB) != "Inativa|0"; ++i) std::this_thread::sleep_for(20ms);
    EXPECT_EQ(ScalarRaw(situacaoB), "Inativa|0");
    EXPECT_EQ(ScalarRaw("SELECT Situacao FROM ControleSessaoDatasnap WHERE Sessao = '" + sa + "'"), "Ativa");

    auto after = estado();
    EXPECT_EQ(after.at("Conexoes"), (bj::array{"1", "2"}));
    ASSERT_EQ(after.at("Clientes").as_array().size(), 1u);
    EXPECT_EQ(after.at("Clientes").as_array()[0].at("Sessao").as_string(), sa);
    EXPECT_EQ(a.Execute("TSMTeste.Eco", {"ok"}).at("result"), (bj::array{"ok"}));

    // A new connection goes on counting.
    TcpClient c(s.TcpPort);
    c.Connect(Pdv("CAIXA-C", ""));
    // Number 3 went with B and is not given out again, so the third open connection is 4.
    EXPECT_EQ(estado().at("Conexoes"), (bj::array{"1", "2", "4"}));
}

TEST_F(DataSnap, AClientNamingAnotherSessionCannotCloseItsRow)
{
    TcpClient a(S().TcpPort);
    const std::string sa(a.Connect(Pdv("CAIXA-A", "7")).at("session").as_string());
    EXPECT_EQ(a.Execute("TSMTeste.RegistrarSessao", {3, 15, 7}).at("result"), (bj::array{true}));
    {
        auto props = Pdv("CAIXA-B", "");
        // B claims A's session id as a property. The server must go by the id it issued itself, or
        // B's end would close A's row.
        props["Sessao"] = sa;
        TcpClient b(S().TcpPort);
        ASSERT_TRUE(b.Connect(props).as_object().contains("session"));
        // Still one record under A's id: B's is filed under its own session.
        EXPECT_EQ(Records(Estado(), sa).size(), 1u);
    }
    // B's end is through once its record is gone; A's row and record are untouched.
    for (int i = 0; i < 250 && Estado().at("Clientes").as_array().size() > 1; ++i) std::this_thread::sleep_for(20ms);
    EXPECT_EQ(Estado().at("Clientes").as_array().size(), 1u);
    EXPECT_EQ(Records(Estado(), sa).size(), 1u);
    EXPECT_EQ(ScalarRaw("SELECT Situacao FROM ControleSessaoDatasnap WHERE Sessao = '" + sa + "'"), "Ativa");
}

TEST(DataSnapServer, AStaleActiveRowOfThisInstanceIsClosedAtStart)
{
    e2e::ResetTables();
    // Picked before the start because the rows below must already carry the address this server
    // will use.
    const int port = korvane::test::FreeServerPort();
    const std::string ip = host::EnderecoIPLocal();
    // Only the first row is both active and on this address. The second belongs to the
    // neighbouring port, and the third is already inactive, so its empty end time must stay empty.
    ExecRaw("INSERT INTO ControleSessaoDatasnap (Sessao, Servidor, Situacao) VALUES "
            "('1.2.3', '" + ip + ":" + std::to_string(port) + "', 'Ativa'), "
            "('4.5.6', '" + ip + ":" + std::to_string(port + 1) + "', 'Ativa'), "
            "('7.8.9', '" + ip + ":" + std::to_string(port) + "', 'Inativa')");

    // Declared before the process so that it is destroyed after it: the server keeps its ini and
    // log in this directory.
    korvane::test::TempHome home;
    korvane::test::WriteText(e2e::IniFileOf(KORVANE_SERVIDOR_TESTE_PATH, home), korvane::test::TestDbIni(port));
    korvane::test::ServerProcess p(KORVANE_SERVIDOR_TESTE_PATH, {"--home", home.Path()}, home.Path());
    // The rows are read only after this log line, since the closing of stale rows belongs to the
    // start.
    ASSERT_TRUE(korvane::test::WaitForText(home.ServiceLogFile(), "Servidor DataSnap iniciado com sucesso.", 10s));
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(Sessao, '|', Situacao, '|', DataHoraTerminoSessao IS NULL) "
                        "FROM ControleSessaoDatasnap ORDER BY Sessao"),
              (std::vector<std::string>{"1.2.3|Inativa|0", "4.5.6|Ativa|1", "7.8.9|Inativa|1"}));
    p.Signal(SIGTERM);
    EXPECT_EQ(p.WaitExit(10s), 0);
}

TEST(DataSnapServer, APauseStopsTheTcpTransportAndLeavesRestServing)
{
    e2e::ResetTables();
    Servidor s;
    TcpClient before(s.TcpPort);
    ASSERT_TRUE(before.Connect(Pdv("CAIXA-A", "")).as_object().contains("session"));

    // SIGUSR1 pauses the TCP transport and SIGUSR2 below resumes it.
    s.Process->Signal(SIGUSR1);
    EXPECT_TRUE(before.ClosedByServer(5s)); // its session ended with the transport
    EXPECT_EQ(Get(s.HttpPort, kEco, Web()).Status, 200);
    bool refused = false;
    // The refusal may show while opening the connection or during Connect, so both stand inside
    // the try.
    try {
        TcpClient during(s.TcpPort);
        during.Connect(Pdv("CAIXA-B", ""));
    } catch (const std::exception&) {
        refused = true;
    }
    EXPECT_TRUE(refused);

    s.Process->Signal(SIGUSR2);
    bool back = false;
    // The transport needs time to come back, so each try uses a new client and a failed one waits
    // 50 ms, for up to 100 tries.
    for (int i = 0; i < 100 && !back; ++i) {
        try {
            TcpClient after(s.TcpPort);
            back = after.Connect(Pdv("CAIXA-C", "")).as_object().contains("session");
        } catch (const std::exception&) {
            std::this_thread::sleep_for(50ms);
        }
    }
    EXPECT_TRUE(back);
}

} // namespace
