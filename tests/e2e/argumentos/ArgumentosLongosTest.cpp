// What a call's error says of its arguments: a long argument is echoed cut (200 characters and
// "…") in the answer and in the service log, whatever method or conversion echoes it, and a NUL
// inside an argument does not end the error text.
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <memory>

using namespace std::chrono_literals;
namespace bj = boost::json;

namespace {

const std::string kCorte = "…";

class ArgumentosLongos : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        e2e::ResetTables();
        server_ = std::make_unique<e2e::Servidor>();
    }
    static void TearDownTestSuite() { server_.reset(); } // a clean stop, checked by the server's end
    e2e::Servidor& S() { return *server_; }
    static std::unique_ptr<e2e::Servidor> server_;

    std::map<std::string, std::string> Web() { return {{"Authorization", e2e::Basic("web", "Senha")}}; }

    // The error text of a REST call of TSMTeste with its arguments in the body.
    std::string RestError(const std::string& method, const bj::array& args)
    {
        bj::object body;
        body["_parameters"] = args;
        auto r = e2e::HttpExchange(S().HttpPort, "POST", "/datasnap/rest/TSMTeste/%22" + method + "%22/", Web(),
                                   bj::serialize(body), 10s);
        EXPECT_EQ(r.Status, 500) << r.Body.substr(0, 300);
        return ErrorOf(r.Body);
    }
    std::string TcpError(const std::string& method, const bj::array& args)
    {
        e2e::RawTcp pdv(S().TcpPort);
        auto c = pdv.Exchange(e2e::ConnectMessage(e2e::Pdv("CAIXA-01", "")), 5s);
        EXPECT_TRUE(c && c->as_object().contains("session"));
        auto frame = pdv.Exchange(e2e::ExecuteMessage("TSMTeste." + method, args), 10s);
        return frame ? ErrorOf(bj::serialize(*frame)) : "no answer";
    }
    static std::string ErrorOf(const std::string& json)
    {
        bj::error_code ec;
        auto v = bj::parse(json, ec);
        if (ec || !v.is_object() || !v.as_object().contains("error")) return "not an error: " + json.substr(0, 300);
        return std::string(v.at("error").as_string());
    }
};

std::unique_ptr<e2e::Servidor> ArgumentosLongos::server_;

// 1 MB of text for an integer comes back as a short error, over REST and TCP, and its log line is
// short too.
TEST_F(ArgumentosLongos, TextForAnIntegerIsEchoedCut)
{
    const std::string mega(1 << 20, 'a');
    const std::string expected = "'" + std::string(200, 'a') + kCorte + "' is not a valid integer value";
    const auto logBefore = S().ServiceLog().size();
    EXPECT_EQ(RestError("Texto", bj::array{bj::string(mega)}), expected);
    EXPECT_EQ(TcpError("Texto", bj::array{bj::string(mega)}), expected);
    EXPECT_TRUE(S().WaitForLog("EConvertError - '" + std::string(200, 'a') + kCorte + "'"));
    EXPECT_LT(S().ServiceLog().size() - logBefore, 4000u) << "bytes logged for two refused calls";
}

// A method's own message that repeats its argument is cut the same way, and so is a long JSON value
// that cannot become the parameter's type; a short one is left whole.
TEST_F(ArgumentosLongos, EveryEchoOfALongArgumentIsCut)
{
    const std::string longo = "início " + std::string(300'000, 'b');
    const std::string cortado = "início " + std::string(193, 'b') + kCorte;
    EXPECT_EQ(RestError("Falhar", bj::array{bj::string(longo)}), cortado);
    EXPECT_EQ(TcpError("Falhar", bj::array{bj::string(longo)}), cortado);
    EXPECT_EQ(RestError("Falhar", bj::array{"Mensagem curta"}), "Mensagem curta");

    bj::array numeros;
    for (int i = 0; i < 100'000; ++i) numeros.push_back(i);
    const std::string erro = TcpError("Texto", bj::array{numeros});
    EXPECT_LT(erro.size(), 400u) << erro.substr(0, 400);
    EXPECT_NE(erro.find(kCorte), std::string::npos) << erro.substr(0, 400);
}

// A NUL inside an argument shows as \0, and the error text goes on after it.
TEST_F(ArgumentosLongos, NulInsideAnArgumentIsEscaped)
{
    const std::string expected = "'12\\0x' is not a valid integer value";
    auto r = e2e::HttpExchange(S().HttpPort, "GET", "/datasnap/rest/TSMTeste/Texto/12%00x", Web(), "", 5s);
    EXPECT_EQ(r.Status, 500);
    EXPECT_EQ(ErrorOf(r.Body), expected);
    EXPECT_EQ(TcpError("Texto", bj::array{bj::string(std::string("12\0x", 4))}), expected);
}

} // namespace
