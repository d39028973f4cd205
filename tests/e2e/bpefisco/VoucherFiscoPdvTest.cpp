// TSMBPe.BPe_GerarEmissaoFisco served by korvane-servidor as a point of sale (TCP) and a web client
// (REST) call it: the voucher id and the session object in; over TCP the BPe ticket id, the message and
// the result come back, over REST the ticket id. The fake BPe service issues or refuses and records as the real one does.
#include "common/uTipo.h"
#include "platform/json/Marshal.h"
#include "tests/db/bpefisco/MundoFisco.h"
#include "tests/e2e/bpe/ServidorBPe.h"
#include "tests/fakes/FakeBPe.h"

#include <memory>
#include <string>

using e2e::Pdv;
using e2e::TcpClient;
using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;
namespace bj = boost::json;
using namespace std::chrono_literals;

namespace {

const char* const kRecusa = "Problemas ao gerar emissão: Problemas ao emitir BP-e ao fisco: Rejeição: duplicidade de BP-e";

class VoucherFiscoPdv : public e2ebpe::SuiteBPe {
protected:
    static void SetUpTestSuite()
    {
        e2e::ResetTables();
        fake_ = new fakes::FakeBPe();
        fake_->GravarNoBanco(fakes::BancoBPe::DoAmbiente());
        bpefisco::Preparar(fake_->UrlBase());
        IniciarServidor();
    }
    static void TearDownTestSuite()
    {
        PararServidor();
        delete fake_;
        fake_ = nullptr;
        ExecRaw(bpefisco::kLimpar);
    }
    static bj::array Entradas(int voucher)
    {
        auto sessao = std::make_shared<TSessao>();
        sessao->Usuario_Id = 953;
        sessao->Usuario_Login = "pdv953";
        sessao->Seccionamento_Id = 9530000;
        sessao->Seccionamento_Codigo = "95300";
        sessao->Seccionamento_Nome = "Rodoviaria QS";
        sessao->Funcionario_CodigoSAT = "OP953";
        return {voucher, json::Marshal(sessao)};
    }
    // "<iBPe_Id>|<sMsgRetorno>|<result>" of an answer whose result is [iBPe_Id, sMsgRetorno, result].
    static std::string Resposta(const bj::value& v)
    {
        if (!v.is_object() || !v.as_object().contains("result")) return "sem result: " + bj::serialize(v);
        const bj::array& r = v.at("result").as_array();
        if (r.size() != 3) return "tamanho: " + bj::serialize(v);
        return std::to_string(r[0].to_number<long long>()) + "|" + std::string(r[1].as_string()) + "|" +
               (r[2].as_bool() ? "true" : "false");
    }
    static std::string Clone(int voucher)
    {
        return ScalarRaw("SELECT IFNULL(MAX(Passagem_Id_Vinculada), 0) FROM MyOrb.PassagemVinculo WHERE Tipo = 10"
                         " AND Passagem_Id_Principal = " + std::to_string(voucher));
    }
    static std::string Emitido(const std::string& passagem)
    {
        return ScalarRaw("SELECT COUNT(*) FROM VendaItemBPe WHERE Protocolo IS NOT NULL AND MSGPA50_Id = " + passagem);
    }
    static bj::value Rest(int voucher)
    {
        bj::object corpo;
        corpo["_parameters"] = Entradas(voucher);
        const auto h = e2e::HttpExchange(servidor_->HttpPort, "POST", "/datasnap/rest/TSMBPe/%22BPe_GerarEmissaoFisco%22",
                                         Web(), bj::serialize(corpo), 20s);
        if (h.Status != 200) return bj::value(h.Body);
        return bj::parse(h.Body);
    }
    static inline fakes::FakeBPe* fake_ = nullptr;
};

TEST_F(VoucherFiscoPdv, ConvertedOverTcpAndRestOneRefusalEach)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    const bj::value tcp = pdv.Execute("TSMBPe.BPe_GerarEmissaoFisco", Entradas(9530000));
    EXPECT_EQ(Resposta(tcp), Clone(9530000) + "||true");
    EXPECT_NE(Clone(9530000), "0");
    EXPECT_EQ(ScalarRaw("SELECT SitBilh FROM MyOrb.MSGPA50 WHERE Id = 9530000"), "E");

    // A refusal is a result False with the reason in sMsgRetorno, not an error answer.
    fake_->Responder(fakes::RespostaBPe::RecusadaEm200);
    // iBPe_Id names the ticket left unsent, which the next call replaces.
    const bj::value recusaTcp = pdv.Execute("TSMBPe.BPe_GerarEmissaoFisco", Entradas(9530001));
    const std::string naoEnviado = Clone(9530001);
    EXPECT_NE(naoEnviado, "0");
    EXPECT_EQ(Resposta(recusaTcp), naoEnviado + "|" + kRecusa + "|false");

    // REST: this server answers a call's first output alone (here iBPe_Id). The refused retry replaced
    // the unsent ticket by a new one, which is left unsent too; the next retry issues it.
    const bj::value recusaRest = Rest(9530001);
    const std::string segundo = Clone(9530001);
    EXPECT_NE(segundo, naoEnviado);
    EXPECT_EQ(bj::serialize(recusaRest), segundo);
    EXPECT_EQ(Emitido(segundo), "0");
    fake_->Responder(fakes::RespostaBPe::Autorizada);
    const bj::value rest = Rest(9530001);
    EXPECT_EQ(bj::serialize(rest), Clone(9530001));
    EXPECT_NE(Clone(9530001), segundo);
    EXPECT_EQ(Emitido(Clone(9530001)), "1");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.PassagemVinculo WHERE Tipo = 10 AND Passagem_Id_Principal = 9530001"), "1");
}

} // namespace
