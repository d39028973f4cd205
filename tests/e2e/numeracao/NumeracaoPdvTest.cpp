// The ticket numbers of the sales module served by korvane-servidor: a web client over REST and a
// point of sale over TCP draw from one counter, and each answer decodes into the ticket identity.
#include "common/uTipo/Passagem.h"
#include "platform/json/Marshal.h"
#include "tests/support/Cenario.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

using e2e::Basic;
using e2e::Get;
using e2e::Pdv;
using e2e::Servidor;
using e2e::TcpClient;
using korvane::test::ExecRaw;
namespace bj = boost::json;

namespace {

class NumeracaoPdv : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        e2e::ResetTables(); // the web user "web" / "Senha", agency "001" (Id 3) with terminal 7
        servidor_ = new Servidor(KORVANE_SERVIDOR_PATH);
    }
    static void TearDownTestSuite()
    {
        delete servidor_;
        servidor_ = nullptr;
    }
    void SetUp() override
    {
        ExecRaw("DELETE FROM BPeNumeracao;"
                "INSERT INTO BPeNumeracao (Empresa, Agencia, Modelo, Serie, UltimoBilhete) VALUES"
                " ('00001', '0123', 'BPE0123RO', '7', 41), ('00001', '0123', 'VOUCHER', '12', 0)");
    }

    static std::map<std::string, std::string> Web() { return {{"Authorization", Basic("web", "Senha")}}; }
    // The transfer object of an answer: the first result of {"result":[...]}, or the answer itself.
    static std::string Decodificado(const bj::value& resposta)
    {
        const bj::value& objeto = resposta.is_object() && resposta.as_object().contains("result")
                                      ? resposta.at("result").at(0)
                                      : resposta;
        EXPECT_EQ(objeto.at("type").as_string(), "uTipo.TBPe_Bilhete") << bj::serialize(resposta);
        const auto b = json::Unmarshal<TBPe_Bilhete>(objeto);
        return "[" + b->Codigo + "|" + b->Modelo + "|" + b->Serie + "|" + b->Bilhete + "]";
    }
    static inline Servidor* servidor_ = nullptr;
};

// REST and TCP take numbers of one counter in turn; the identity comes in the stored form.
TEST_F(NumeracaoPdv, SeriesAndNumberOverRestAndTcp)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    auto rest = [&](const std::string& args) {
        auto r = Get(servidor_->HttpPort, "/datasnap/rest/TSMVendas/BPe_CalcularSerieBilheteUF/" + args, Web());
        EXPECT_EQ(r.Status, 200) << r.Body;
        return Decodificado(bj::parse(r.Body));
    };
    auto tcp = [&](bj::array args) { return Decodificado(pdv.Execute("TSMVendas.BPe_CalcularSerieBilheteUF", args)); };

    EXPECT_EQ(rest("0123/00001/BPE/RO"), "[00001|BPE0123RO|    7|0000000042]");
    EXPECT_EQ(tcp({"0123", "00001", "BPE", "RO"}), "[00001|BPE0123RO|    7|0000000043]");
    EXPECT_EQ(rest("0123/00001/VOUCHER/RO"), "[00001|VOUCHER|   12|0000000001]");
    EXPECT_EQ(tcp({"0123", "00001", "VOUCHER", ""}), "[00001|VOUCHER|   12|0000000002]");
    // No numbering: an identity with empty fields, no error.
    EXPECT_EQ(rest("0123/00001/BPE/SP"), "[|||]");
    EXPECT_EQ(tcp({"0123", "00001", "bpe", "RO"}), "[|||]");
}

} // namespace
