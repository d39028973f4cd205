// Request texts whose byte arrays are kept as bytes (TryParseRequestJson): the same reading as the
// JSON library's, and a call reads from it the same inputs it reads from the library's tree.
#include "platform/rpc/Convert.h"
#include "platform/rpc/Server.h"
#include "platform/rpc/ServerClass.h"
#include "platform/rpc/ServerInternal.h"
#include "platform/rpc/Session.h"

#include <boost/json/parse.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// n byte numbers from `primeiro` on: "[7,8,9,…]".
std::string Bytes(int n, int primeiro = 0)
{
    std::string s = "[";
    for (int i = 0; i < n; ++i) s += (i ? "," : "") + std::to_string((primeiro + i) % 256);
    return s + "]";
}

TEST(RpcRequestJson, ReadsWhatTheLibraryReads)
{
    const std::string b16 = Bytes(16), b15 = Bytes(15, 3), b40 = Bytes(40, 200);
    auto com = [](const std::string& bytes, const std::string& fim) { return bytes.substr(0, bytes.size() - 1) + "," + fim + "]"; };
    struct Caso {
        std::string texto;
        std::size_t guardados; // arrays kept as bytes
    };
    const std::vector<Caso> casos{
        {b16, 1},
        {b15, 0},
        {"[" + b16 + "," + b40 + "]", 2},
        {"[" + b16 + "," + b15 + ",[" + b40 + "]]", 2},
        {R"({"a":)" + b16 + R"(,"b":{"c":)" + b40 + R"(},"d":"x"})", 2},
        {com(b16, "256"), 0},
        {com(b16, "-1"), 0},
        {com(b16, "1.0"), 0},
        {com(b16, "1e2"), 0},
        {com(b16, "\"x\""), 0},
        {com(b16, "null"), 0},
        {com(b16, "true"), 0},
        {com(b16, "[1]"), 0},
        {com(b16, "{}"), 0},
        {com(b16, "18446744073709551615"), 0},
        {"[" + com(b16, b40) + "]", 1}, // the inner array only
        {" [ 0 , 1,2 ,3,4,5,6,7,8,9,10,11,12,13,14, -0 ] ", 1},
        {"[]", 0},
        {"[[]]", 0},
        {R"(["texto",1,2.5,null,false])", 0},
        // Malformed: the library's error, and nothing kept.
        {b16.substr(0, b16.size() - 1), 0},
        {b16 + "]", 0},
        {b16 + " x", 0},
        {com(b16, "01"), 0},
        {"", 0},
        {std::string(65, '[') + std::string(65, ']'), 0},
        {std::string(64, '[') + std::string(64, ']'), 0},
        {"[1,2,,3]", 0},
        {"{\"a\":" + b16, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto.substr(0, 80));
        boost::json::value esperado, lido;
        std::string erroEsperado, erro;
        std::vector<rtl::TBytes> bytes;
        const bool ok = rpc::TryParseJson(c.texto, esperado, erroEsperado);
        ASSERT_EQ(rpc::TryParseRequestJson(c.texto, lido, bytes, erro), ok);
        EXPECT_EQ(erro, erroEsperado);
        EXPECT_EQ(bytes.size(), c.guardados);
        if (ok) EXPECT_EQ(rpc::WithRequestBytes(lido, bytes), esperado);
    }
}

// Every kind of parameter a byte array can reach, read through the transports' road (the text read
// with TryParseRequestJson) and through the library's tree: the same answer or the same error.
class TSMEntradas {
public:
    template <class T>
    T Round(const T& in, rpc::Out<T>& out)
    {
        out = in;
        return in;
    }
};

class RpcRequestBytes : public ::testing::Test {
protected:
    RpcRequestBytes()
    {
        rpc::TDSServerClass::Create<TSMEntradas>(server, "DSCEntradas", "TSMEntradas")
            .Method("Bytes", &TSMEntradas::Round<rtl::TBytes>, {"In", "Out"})
            .Method("Variant", &TSMEntradas::Round<rtl::Variant>, {"In", "Out"})
            .Method("Array", &TSMEntradas::Round<boost::json::array>, {"In", "Out"})
            .Method("Value", &TSMEntradas::Round<boost::json::value>, {"In", "Out"})
            .Method("Object", &TSMEntradas::Round<boost::json::object>, {"In", "Out"})
            .Method("String", &TSMEntradas::Round<std::string>, {"In", "Out"})
            .Method("Int32", &TSMEntradas::Round<std::int32_t>, {"In", "Out"});
        session = sessions.CreateSession(rpc::ProtocolTcp);
    }

    // The answer text, or "error: <message>".
    std::string Call(const std::string& method, const std::string& inputs, bool bytesApart, std::size_t* kept = nullptr)
    {
        boost::json::value v;
        std::string error;
        std::vector<rtl::TBytes> bytes;
        const bool ok = bytesApart ? rpc::TryParseRequestJson(inputs, v, bytes, error) : rpc::TryParseJson(inputs, v, error);
        EXPECT_TRUE(ok) << error;
        if (kept) *kept = bytes.size();
        auto out = rpc::detail::ServerAccess::Call(server, nullptr, session, "TSMEntradas", method, v.as_array(), &bytes);
        if (out.Status != rpc::detail::CallStatus::Ok) return "error: " + out.Error;
        return rpc::SerializeJson(boost::json::value(std::move(out.Result)), out.Bytes);
    }

    rpc::TDSSessionManager sessions;
    rpc::TDSServer server{sessions};
    std::shared_ptr<rpc::TDSSession> session;
};

TEST_F(RpcRequestBytes, EveryParameterKindReadsTheSameInputs)
{
    const std::string b16 = Bytes(16), b300 = Bytes(300, 100);
    const std::string com256 = b16.substr(0, b16.size() - 1) + ",256]";
    struct Caso {
        const char* metodo;
        std::string entrada;
        bool guardado; // a byte array of it is kept as bytes
    };
    const std::vector<Caso> casos{
        {"Bytes", b300, true},
        {"Bytes", b16, true},
        {"Bytes", Bytes(3), false},
        {"Bytes", com256, false},
        {"Bytes", "[" + b16 + "]", true},
        {"Bytes", "null", false},
        {"Variant", b300, true},
        {"Variant", "[" + b16 + "," + b300 + "]", true},
        {"Variant", "[1,[" + b16 + ",\"x\"],{\"a\":1}]", true},
        {"Variant", "[[1,[" + b16 + ",\"x\"]],[]]", true},
        {"Variant", com256, false},
        {"Array", b300, true},
        {"Array", "[" + b16 + ",{\"k\":" + b300 + "}]", true},
        {"Value", "{\"a\":[" + b16 + "],\"b\":\"x\"}", true},
        {"Object", "{\"k\":" + b16 + "}", true},
        {"Object", b16, true},
        {"String", b16, true},
        {"Int32", b16, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.metodo) + " " + c.entrada.substr(0, 60));
        const std::string inputs = "[" + c.entrada + "]";
        std::size_t kept = 0;
        const std::string viaBytes = Call(c.metodo, inputs, true, &kept);
        EXPECT_EQ(viaBytes, Call(c.metodo, inputs, false));
        EXPECT_EQ(kept > 0, c.guardado);
    }
}

} // namespace
