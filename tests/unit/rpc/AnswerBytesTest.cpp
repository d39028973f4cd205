// The wire text of answers over REST and TCP, byte for byte: data packets written from their bytes,
// texts with escapes and non-ASCII characters, nested arrays, out values; each answer twice on one
// connection, a large one before smaller ones, so that a buffer kept for the connection leaves no trace.
#include "RpcTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The numbers of TSMTeste::Pacote(n), written here on their own: "11,48,85,…".
std::string Numeros(int n)
{
    std::string s;
    for (int i = 0; i < n; ++i) s += (i ? "," : "") + std::to_string((i * 37 + 11) % 256);
    return s;
}

std::string Pacote(int n) { return "[" + Numeros(n) + "]"; }

struct Caso {
    const char* nome;
    const char* metodo;
    std::string entradas;  // the inputs array
    std::string resultado; // the answer's "result" array, as it must be on the wire
};

TEST(RpcAnswerBytes, RestAndTcpAnswersAreTheExpectedText)
{
    rpctest::TestServer srv;
    // In: JSON escapes of every kind (ç and ã as \u escapes, "/" as "\/"); out: the server's form.
    const std::string textoEntrada = R"("aspas \" barra \\ tab \t linha \n controle \u0001 a\u00e7\u00e3o € 😀 \/ fim")";
    const std::string texto = R"("aspas \" barra \\ tab \t linha \n controle \u0001 ação € 😀 / fim")";
    const std::string aninhado = "[" + Pacote(20) + R"(,[1,[2,"x"]],[7,8],"é",null,[]])";
    const std::vector<Caso> casos{
        {"a large packet", "Pacote", "[5000]", "[" + Pacote(5000) + "]"},
        {"an empty packet", "Pacote", "[0]", "[[]]"},
        {"a packet of one byte", "Pacote", "[1]", "[[11]]"},
        {"a packet and a text in, as out values and result", "Devolver", "[" + Pacote(300) + "," + textoEntrada + "]",
         "[" + Pacote(300) + "," + texto + "," + Pacote(300) + "]"},
        {"nested arrays with packets", "Devolver", "[" + aninhado + R"(,""])", "[" + aninhado + R"(,"",)" + aninhado + "]"},
        {"a short array of bytes", "Devolver", R"([[0,255,16],"ok"])", R"([[0,255,16],"ok",[0,255,16]])"},
        {"a text", "Eco", "[" + textoEntrada + "]", "[" + texto + "]"},
    };

    rpctest::HttpClient http(srv.HttpPort());
    rpctest::TcpClient tcp(srv.TcpPort());
    ASSERT_TRUE(tcp.Connect());
    std::string sessao;
    for (int volta = 0; volta < 2; ++volta)
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(c.nome) + (volta ? ", again" : ""));
            const std::string esperado = R"({"result":)" + c.resultado + "}";
            std::vector<std::pair<std::string, std::string>> cabecalhos{
                sessao.empty() ? std::pair<std::string, std::string>{"Authorization", "Basic d2ViOnNlbmhh"}
                               : rpctest::PragmaFor(sessao)};
            const rpctest::HttpReply r = http.Request("POST", std::string("/datasnap/rest/TSMTeste/%22") + c.metodo + "%22/",
                                                      R"({"_parameters":)" + c.entradas + "}", cabecalhos);
            EXPECT_EQ(r.status, 200);
            EXPECT_EQ(r.body, esperado);
            if (sessao.empty()) sessao = rpctest::SessionOf(r);
            tcp.Send(std::string(R"({"execute":{"TSMTeste.)") + c.metodo + R"(":)" + c.entradas + "}}");
            EXPECT_EQ(tcp.Receive(), esperado);
        }
}

} // namespace
