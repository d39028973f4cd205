// Pieces of the DataSnap server that need no network nor database: the table of server classes and
// the registration of a module under it, the REST format-result rule, the server's error filter and
// the count of TCP connections.
#include "HostTestHome.h"

#include "host/ServerClasses.h"
#include "host/uSMContainer.h"
#include "platform/rpc/HttpService.h"
#include "platform/rpc/Server.h"
#include "platform/rpc/TcpTransport.h"
#include "platform/rtl/Exceptions.h"

#include <boost/json.hpp>

#include <set>

namespace {

// The table must be one-to-one: a repeated server or module name would make a lookup by that name
// ambiguous.
TEST(ServerClasses, TheTableNamesEachOfThe37ClassesOnce)
{
    std::set<std::string> servers, modules;
    // A set's insert reports false for a name it already holds, so a duplicate on either side
    // fails here with that name in the message.
    for (const auto& c : host::ServerClassTable()) {
        EXPECT_TRUE(servers.insert(std::string(c.ServerClass)).second) << c.ServerClass;
        EXPECT_TRUE(modules.insert(std::string(c.ModuleClass)).second) << c.ModuleClass;
    }
    EXPECT_EQ(servers.size(), 37u);
    // The lookup goes from module name to server name and ignores case. A name that is not in the
    // table gives an empty string and does not raise.
    EXPECT_EQ(host::ServerClassName("TSMEvento"), "DSCEvento");
    EXPECT_EQ(host::ServerClassName("tsmprecificacaovedidirir"), "DSPrecificacaoVedidirir");
    EXPECT_EQ(host::ServerClassName("TSMTeste"), "");
}

// Stand-ins: one under the name of a class that no module serves (spelt in another case, which the
// table ignores), one under a name the table does not know.
struct TSMBuscaSubstituto {
    static constexpr std::string_view ClassName = "tsmbusca";
    std::string Eco(const std::string& s) { return s; }
};
struct TSMQualquer {
    static constexpr std::string_view ClassName = "TSMQualquer";
};

TEST(ServerClasses, AModuleRegistersUnderTheTablesNamesOnly)
{
    rpc::TDSSessionManager sessions;
    rpc::TDSServer server(sessions);
    EXPECT_TRUE(host::ServedServerClasses(server).empty());
    EXPECT_EQ(host::ServedClassesLine(server), "Classes servidas: nenhuma (0 de 37)");
    host::CreateServerClass<TSMBuscaSubstituto>(server).Method("Eco", &TSMBuscaSubstituto::Eco, {"Texto"});
    rpc::TDSServerClass* cls = server.FindServerClass("TSMBusca");
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->Name(), "DSCBusca");
    EXPECT_EQ(cls->ModuleClassName(), "TSMBusca");
    EXPECT_EQ(host::ServedServerClasses(server), std::vector<std::string_view>{"DSCBusca"});
    EXPECT_EQ(host::ServedClassesLine(server), "Classes servidas: DSCBusca (1 de 37)");
    // A module whose ClassName is not in the table is refused at registration.
    EXPECT_THROW(host::CreateServerClass<TSMQualquer>(server), std::logic_error);
}

class DataSnapHostTest : public hosttest::HomeTest {
protected:
    // The month folder and the day in the name follow from the clock that HomeTest fixes. ReadFile
    // gives "" for a file that does not exist, so an empty result also covers "nothing logged
    // yet".
    std::string Log() { return hosttest::ReadFile(H("Log/Dezembro-2026/KorvaneServidor 15-12-2026.log")); }
    TKorvaneServidor servidor;
};

TEST_F(DataSnapHostTest, ARestResultArrayGivesItsFirstElementAsJson)
{
    // The first element replaces the whole array and the rest is dropped: [42,"x!","ok"] becomes
    // 42. An empty array has no first element and stays "[]".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"(["abc"])", R"("abc")"},
        {R"([42,"x!","ok"])", "42"},
        {R"([{"a":1}])", R"({"a":1})"},
        {"[]", "[]"},
    };
    for (const auto& [in, out] : cases) {
        boost::json::value result = boost::json::parse(in);
        rpc::TDSHTTPResponse response;
        // Starting from another type, and from handled = false, shows that the handler itself sets
        // both.
        response.ContentType = "text/html";
        bool handled = false;
        servidor.DSHTTPServiceFormatResult(result, response, handled);
        EXPECT_TRUE(handled);
        EXPECT_EQ(response.ContentType, "application/json");
        EXPECT_EQ(boost::json::serialize(result), out) << in;
    }
}

TEST_F(DataSnapHostTest, ServerErrorsAreLoggedExceptPlainAndSocketOnes)
{
    // Both quiet class names come in two spellings, as the filter must compare them without case.
    for (const char* quiet : {"Exception", "exception", "EIdSocketError", "EIDSOCKETERROR"}) {
        rpc::TDSErrorEventObject e{nullptr, quiet, "nada"};
        servidor.DSServerError(e);
    }
    // Checked before the logged error, so a quiet one that slipped through is not mistaken for it.
    EXPECT_EQ(Log(), "");
    rpc::TDSErrorEventObject e{nullptr, "EConvertError", "'x' is not a valid integer value"};
    servidor.DSServerError(e);
    EXPECT_EQ(Log(), "[15/12/2026 09:05:07] DSServerError: EConvertError - 'x' is not a valid integer value\n");
}

// A TCP connection as the transport hands it to the events.
class FakeConnection : public rpc::TDSTCPConnection {
public:
    explicit FakeConnection(std::string address) : address_(std::move(address)) {}
    TChannelInfo ChannelInfo() const override
    {
        TChannelInfo i;
        i.ClientAddress = address_;
        return i;
    }
    // Keeps the last arguments for the test to read; {0, 0} means that keep-alive was never asked
    // for.
    bool EnableKeepAlive(int timeMs, int intervalMs) override
    {
        keepAlive = {timeMs, intervalMs};
        return true;
    }
    void Close() override {}
    std::pair<int, int> keepAlive{0, 0};

private:
    std::string address_;
};

TEST_F(DataSnapHostTest, TcpConnectionsWithAnAddressAreCountedAndGetKeepAlive)
{
    EXPECT_THROW(servidor.ServiceCreate(), rtl::Exception); // no port: it stops after the lists exist
    std::vector<std::shared_ptr<FakeConnection>> conns = {std::make_shared<FakeConnection>("10.0.0.1"),
                                                          std::make_shared<FakeConnection>(""),
                                                          std::make_shared<FakeConnection>("10.0.0.2")};
    // Keep-alive is set on every connection, also on the one without an address that the count
    // leaves out.
    for (auto& c : conns) {
        rpc::TDSTCPConnectEventObject e{c};
        servidor.DSTCPServerTransportConnect(e);
        EXPECT_EQ(c->keepAlive, (std::pair<int, int>{10000, 100}));
    }
    // The first connection brings the count to 1, the one with an empty address is listed as "0"
    // without raising it, and the third brings it to 2.
    EXPECT_EQ(servidor.ConnectionsListTextos(), (std::vector<std::string>{"1", "0", "2"}));
    rpc::TDSTCPConnectEventObject e{conns[0]};
    servidor.DSTCPServerTransportDisconnect(e);
    // Only the entry of the closed connection goes. The last one keeps the "2" it got when it
    // connected and is not renumbered.
    EXPECT_EQ(servidor.ConnectionsListTextos(), (std::vector<std::string>{"0", "2"}));
}

} // namespace
