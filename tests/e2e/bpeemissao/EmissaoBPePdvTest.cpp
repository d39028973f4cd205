// TSMBPe.GerarEmissaoBPe served by korvane-servidor as a point of sale (TCP) and a web client (REST)
// call it: both print packets as byte arrays, the request object, the substitution data, the BPe copy
// and the session as objects; the var objects come back with the flags raised, then the result. The
// fake BPe service issues the tickets and records them as the real one does.
#include "common/uTipo.h"
#include "modules/bpe/uClassBPe.h"
#include "platform/json/Marshal.h"
#include "tests/db/bpe/ParametrosBPe.h"
#include "tests/db/bpeemissao/MundoEmissao.h"
#include "tests/e2e/bpe/ServidorBPe.h"
#include "tests/fakes/FakeBPe.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

using e2e::Pdv;
using e2e::TcpClient;
using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;
namespace bj = boost::json;
using namespace std::chrono_literals;

namespace {

class EmissaoBPePdv : public e2ebpe::SuiteBPe {
protected:
    static void SetUpTestSuite()
    {
        e2e::ResetTables();
        fake_ = new fakes::FakeBPe();
        fake_->GravarNoBanco(fakes::BancoBPe::DoAmbiente());
        bpeemissao::Preparar(fake_->UrlBase());
        IniciarServidor();
    }
    static void TearDownTestSuite()
    {
        PararServidor();
        delete fake_;
        fake_ = nullptr;
        ExecRaw(bpeemissao::kLimpar);
        ExecRaw(bpemapa::kLimpar);
    }
    // The inputs of a first sending with print of ticket `id`.
    static bj::array Entradas(int id)
    {
        auto pacote = bpeemissao::Pacote(id);
        auto pagamento = bpemapa::PacotePagamento({{1, "Dinheiro", 0, "", 100}});
        auto emissao = std::make_shared<TEmissaoBPe>();
        emissao->Passagem_Codigo = "00531";
        auto sessao = std::make_shared<TSessao>();
        sessao->Usuario_Id = 5531;
        sessao->Usuario_Login = "pdv553";
        sessao->Seccionamento_Id = 55210;
        sessao->Seccionamento_Codigo = "5521";
        return {Bytes(pacote->Data()), Bytes(pagamento->Data()), json::Marshal(emissao),
                json::Marshal(std::make_shared<TDadosPassagemSubstituicao>()), json::Marshal(std::make_shared<TZuClassBPe>()),
                json::Marshal(sessao), false, false, "", "", 0, true};
    }
    // The flags of the request object that came back: seguro|recibo|primeira|segunda as 0/1.
    static std::string Flags(const bj::value& objeto)
    {
        auto e = json::Unmarshal<TEmissaoBPe>(objeto);
        if (!e) return "null";
        const auto b = [](bool v) { return v ? "1" : "0"; };
        return std::string(b(e->ImprimeSeguroViagem)) + b(e->ImprimeReciboDeCompra) + b(e->ImprimePrimeiraVia) +
               b(e->ImprimeSegundaVia) + "|" + e->Passagem_Codigo;
    }
    static std::string Item(int id)
    {
        return ScalarRaw("SELECT CONCAT_WS('|', SUBSTRING(ChaveAcesso, 35, 1), Protocolo IS NOT NULL, Processado)"
                         " FROM VendaItemBPe WHERE Id = " + std::to_string(id));
    }
    static inline fakes::FakeBPe* fake_ = nullptr;
};

TEST_F(EmissaoBPePdv, IssuedOverTcpAndRestWithTheVarObjectsBack)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    const bj::value tcp = pdv.Execute("TSMBPe.GerarEmissaoBPe", Entradas(55310));
    ASSERT_TRUE(tcp.as_object().contains("result")) << bj::serialize(tcp);
    const bj::array& r = tcp.at("result").as_array();
    ASSERT_EQ(r.size(), 4u) << bj::serialize(tcp);
    EXPECT_EQ(Flags(r[0]), "0111|00531");
    // The substitution data and the BPe copy travel back as they came.
    EXPECT_EQ(r[1].as_object().if_contains("type") ? bj::serialize(r[1].at("type")) : "", "\"uTipo.TDadosPassagemSubstituicao\"");
    EXPECT_EQ(r[2].as_object().if_contains("type") ? bj::serialize(r[2].at("type")) : "", "\"uClassBPe.TZuClassBPe\"");
    EXPECT_EQ(r[3], bj::value(true));
    EXPECT_EQ(Item(55310), "1|1|1");

    // REST: every input in the body; this server's REST answer is the request object with its flags.
    bj::object corpo;
    corpo["_parameters"] = Entradas(55311);
    const auto h = e2e::HttpExchange(servidor_->HttpPort, "POST", "/datasnap/rest/TSMBPe/%22GerarEmissaoBPe%22",
                                     Web(), bj::serialize(corpo), 20s);
    ASSERT_EQ(h.Status, 200) << h.Body;
    const bj::value resposta = bj::parse(h.Body);
    EXPECT_EQ(Flags(resposta.as_object().contains("result") ? resposta.at("result").at(0) : resposta), "0111|00531");
    EXPECT_EQ(Item(55311), "1|1|1");

    // A refusal is the error answer with the service's reason; the object is not sent back.
    fake_->Responder(fakes::RespostaBPe::RecusadaEm200);
    const bj::value recusa = pdv.Execute("TSMBPe.GerarEmissaoBPe", Entradas(55314));
    ASSERT_TRUE(recusa.as_object().contains("error")) << bj::serialize(recusa);
    EXPECT_EQ(recusa.at("error").as_string(), "Rejeição: duplicidade de BP-e");
    fake_->Responder(fakes::RespostaBPe::Autorizada);

    // The daily emission log of the server's home carries the logins.
    std::string log;
    for (const auto& e : std::filesystem::directory_iterator(servidor_->Home.File("Logs"))) {
        if (e.path().string().find("_Emissao_BPe.txt") == std::string::npos) continue;
        std::ifstream f(e.path());
        std::stringstream ss;
        ss << f.rdbuf();
        log += ss.str();
    }
    EXPECT_NE(log.find("pdv553: Executar"), std::string::npos) << log;
    EXPECT_NE(log.find("pdv553: Problema ao emitir BP-e: Rejeição: duplicidade de BP-e"), std::string::npos);
}

} // namespace
