// A point of sale's fiscal menu over both transports: recording a Reducao Z, then transmitting its
// queued BlocoX file to the authority's stand-in, whose receipt the server stores; a second request
// for the same file answers nothing and sends nothing.
#include "common/uTipo.h"
#include "platform/json/Marshal.h"
#include "tests/db/pafecf/PAFECFTeste.h"
#include "tests/e2e/pafecf/PAFECFPdv.h"
#include "tests/fakes/FakeBlocoX.h"
#include "tests/support/CertificadosTeste.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"
#include "tests/support/TransportePdv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace bj = boost::json;
using namespace std::chrono_literals;
using fakes::FakeBlocoX;
using korvane::test::Certificados;

// The list is positional: certificate, key, CA, then the flag, in the order Opcoes takes them. The
// CA handed over here is the same one the server is told to use through BlocoXArquivoCA, so both
// ends of the TLS connection rest on one test authority.
fakes::FakeHttpsCliente::Opcoes Servidor()
{
    const auto& c = Certificados();
    return {c.servidor.certificado, c.servidor.chave, c.ca, true};
}

using pafecfpdv::PorRest;

class ReducaoZPdv : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        e2e::ResetTables();
        fake_ = new FakeBlocoX(Servidor());
        servidor_ = new e2e::Servidor(KORVANE_SERVIDOR_PATH,
                                      "BlocoXHostProducao=" + fake_->Host() + "\nBlocoXHostHomologacao=" + fake_->Host() +
                                          "\nBlocoXNameSpace=" + FakeBlocoX::kNameSpace +
                                          "\nBlocoXArquivoCA=" + Certificados().ca + "\n");
        // The company's certificate must lie in the server's home before a transmission; its
        // password comes from the Parametro row that SetUp inserts.
        std::filesystem::copy_file(Certificados().empresaPfx, servidor_->Home.File("tarnelo.pfx"),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    static void TearDownTestSuite()
    {
        delete servidor_;
        servidor_ = nullptr;
        delete fake_;
        fake_ = nullptr;
        korvane::test::ExecRaw(pafecfteste::kLimpar);
    }
    void SetUp() override
    {
        pafecfteste::Preparar();
        korvane::test::ExecRaw("INSERT INTO Parametro (Nome, Valor) VALUES ('SenhaCertificadoTarnelo', " +
                               korvane::test::QuotedRaw(Certificados().senhaPfx) + ")");
        fake_->Limpar();
        fake_->Responder(FakeBlocoX::Roteiro::Sucesso);
    }

    // Record, then transmit, through one transport.
    void Percorrer(const std::function<e2e::RespostaPdv(const std::string&, bj::array)>& chamar)
    {
        // REST brings back the first output alone, TCP may bring more. Hence the size is checked
        // as at least 1 and the second output, a boolean, is looked at when it is there.
        const e2e::RespostaPdv gravada = chamar("InserirReducaoZ_New", {json::Marshal(pafecfteste::Dados())});
        ASSERT_EQ(gravada.Erro, "");
        ASSERT_GE(gravada.Saidas.size(), 1u);
        EXPECT_EQ(gravada.Saidas[0].as_string(), TSMPAFECF::kMsgAguardandoEnvio);
        if (gravada.Saidas.size() > 1) EXPECT_TRUE(gravada.Saidas.at(1).as_bool()) << bj::serialize(gravada.Saidas);
        // The outputs carry no Id, so the queued row is found through the ECF item of the test
        // data.
        const int id = std::stoi(korvane::test::ScalarRaw("SELECT Id FROM ZGV.BlocoX WHERE ECFItem_Id = 9780041"));

        const e2e::RespostaPdv enviada = chamar("GerarEEnviarAoFiscoReducaoZ_BlocoXLocal", {"BX978000001", 1, id});
        ASSERT_EQ(enviada.Erro, "");
        ASSERT_EQ(enviada.Saidas.size(), 1u);
        EXPECT_EQ(enviada.Saidas[0].as_string(), TSMPAFECF::kMsgTransmitido);
        // CONCAT_WS skips NULLs, so a row sent without a receipt would read "1|1" or "1|0" and
        // fail the comparison instead of turning into NULL.
        EXPECT_EQ(korvane::test::ScalarRaw("SELECT CONCAT_WS('|', Enviado, ReciboFisco, DataHoraEnvioFisco IS NOT NULL)"
                                           " FROM ZGV.BlocoX WHERE Id = " + std::to_string(id)),
                  std::string("1|") + FakeBlocoX::kReciboSucesso + "|1");
        // Fatal, because the next line indexes the first request. Conferir answers a list of
        // complaints, and an empty one is a pass.
        ASSERT_EQ(fake_->Pedidos().size(), 1u);
        EXPECT_EQ(FakeBlocoX::Conferir(fake_->Pedidos()[0], "TransmitirArquivo", false, false), std::vector<std::string>{});
        // The signed file under the server's home.
        EXPECT_TRUE(std::filesystem::is_directory(servidor_->Home.File("Redução Z")));

        const e2e::RespostaPdv repetida = chamar("GerarEEnviarAoFiscoReducaoZ_BlocoXLocal", {"BX978000001", 1, id});
        ASSERT_EQ(repetida.Erro, "");
        EXPECT_EQ(repetida.Saidas.at(0).as_string(), "");
        EXPECT_EQ(fake_->Pedidos().size(), 1u);
    }

    static inline FakeBlocoX* fake_ = nullptr;
    static inline e2e::Servidor* servidor_ = nullptr;
};

TEST_F(ReducaoZPdv, RecordAndTransmitOverRest)
{
    // No capture is needed, since servidor_ is a static member.
    Percorrer([](const std::string& metodo, bj::array entradas) { return PorRest(servidor_->HttpPort, metodo, entradas); });
}

TEST_F(ReducaoZPdv, RecordAndTransmitOverTcp)
{
    e2e::TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(e2e::Pdv("CAIXA-01", "7")).as_object().contains("session"));
    const e2e::TransportePdv tcp = e2e::PorTcp(pdv);
    Percorrer([&](const std::string& metodo, bj::array entradas) { return tcp("TSMPAFECF", metodo, entradas); });
}

} // namespace
