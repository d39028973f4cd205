// Reservations and the other-revenue voucher served by korvane-servidor: a point of sale (TCP,
// terminal 7) reserves a seat and gets its reservation detail back numbered; a web client (REST)
// reserves the same seat again, retiring the first; a sold seat is refused; the voucher answers its
// out id, the same id when asked twice.
#include "common/uClassDetalhePassagem.h"
#include "platform/json/Marshal.h"
#include "platform/rtl/DateTime.h"
#include "tests/db/horario/RedeTeste.h"
#include "tests/e2e/evento/EventoNoServidor.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

using e2e::Get;
using e2e::Pdv;
using e2e::TcpClient;
using korvane::test::ScalarRaw;
namespace bj = boost::json;
using namespace std::chrono_literals;

namespace {

// The test network; the "RESERVA" counter of 00001 at 0002 (series 9); a sale on seat 4 of trip 11;
// agency 0002 issues vouchers of company 00001.
inline const std::string kDadosReserva = korvane::test::kRede + R"SQL(
DELETE FROM MyOrb.MSGPA90; DELETE FROM MyOrb.MSGPA50; DELETE FROM MyOrb.MSGPA50Complemento; DELETE FROM MyOrb.MSATA63;
DELETE FROM MyOrb.PassagemVinculo; DELETE FROM BPeNumeracao;
UPDATE Seccionamento SET Pessoa_Id_Emitente = 1 WHERE Id = 2;
INSERT INTO BPeNumeracao (Empresa, Agencia, Modelo, Serie, UltimoBilhete) VALUES ('00001', '0002', 'RESERVA', '9', 0);
INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, CodLin, Linha, Saida, HorInic, Viagem, HorPart,
  Sentido, CodOrig, CodDes, CodEmb, Desemb, Poltrona, SitBilh, TipoBilh, Tarifa, CodAgExt, NomePass) VALUES
 (95004, '00001', '00001', '       BPE', '    1', '0000000001', '1001', '1001', '2027-03-01', '08:00', '2027-03-01',
  '08:00', '1', '0002', '0005', '0002', '0005', '04', 'N', '01', 100, '0002', 'VIAJANTE');
)SQL";

class ReservasPdv : public e2e::EventoNoServidor<kDadosReserva> {
protected:
    static bj::value Reserva(const char* poltrona, const char* nome)
    {
        auto d = std::make_shared<TDetalhePassagem>();
        d->Tipo = TTipoReserva::Reserva;
        d->Codigo = d->Empresa = "00001";
        d->Modelo = "RESERVA";
        d->CodAgExt = d->Agencia = "0002";
        d->Operador = "S0001";
        d->CodLin = "1001";
        d->Saida = d->Viagem = rtl::EncodeDate(2027, 3, 1);
        d->HorInic = d->HorPart = rtl::EncodeTime(8, 0, 0, 0);
        d->Sentido = "1";
        d->CodEmb = d->CodOrig = "0002";
        d->Desemb = d->CodDes = "0005";
        d->Categ = "06";
        d->Poltrona = poltrona;
        d->NomePass = nome;
        d->Tarifa = rtl::Currency(99.9);
        return json::Marshal(d);
    }
    static e2e::RawHttpReply Post(const std::string& metodo, const bj::value& corpo)
    {
        return e2e::HttpExchange(servidor_->HttpPort, "POST", "/datasnap/rest/TSMVendas/%22" + metodo + "%22/",
                                 {{"Authorization", e2e::Basic("web", "Senha")}}, bj::serialize(corpo), 10s);
    }
    // The reservation detail of an answer: the first result of TCP's {"result":[detail]}, or the REST
    // answer itself (the web answer is the first output alone).
    static std::shared_ptr<TDetalhePassagem> Detalhe(const bj::value& resposta)
    {
        const bj::value& objeto = resposta.is_object() && resposta.as_object().contains("result")
                                      ? resposta.at("result").at(0)
                                      : resposta;
        EXPECT_EQ(objeto.at("type").as_string(), "uClassDetalhePassagem.TDetalhePassagem") << bj::serialize(resposta);
        return json::Unmarshal<TDetalhePassagem>(objeto);
    }
};

} // namespace

TEST_F(ReservasPdv, APointOfSaleReservesASeatAndAWebClientReservesItAgain)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    const bj::value r = pdv.Execute("TSMVendas.ConfirmarReserva", {Reserva("02", "PRIMEIRA")});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    const auto primeira = Detalhe(r);
    ASSERT_TRUE(primeira);
    EXPECT_EQ(primeira->Serie, "    9");
    EXPECT_EQ(primeira->Bilhete, "0000000001");
    EXPECT_EQ(primeira->NomePass, "PRIMEIRA");
    ASSERT_GT(primeira->MSGPA50_Id, 0);
    const std::string id1 = std::to_string(primeira->MSGPA50_Id);
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', TipoBilh, SitBilh, Poltrona, Tarifa, Bilhete) FROM MyOrb.MSGPA50 WHERE Id = " + id1),
              "04|N|02|99.9000|0000000001");

    // The same seat again over REST (the detail is the one body parameter): the first is retired and
    // linked to the second.
    const auto resposta = Post("ConfirmarReserva", Reserva("02", "SEGUNDA"));
    ASSERT_EQ(resposta.Status, 200) << resposta.Body;
    const auto segunda = Detalhe(bj::parse(resposta.Body));
    ASSERT_TRUE(segunda) << resposta.Body;
    EXPECT_EQ(segunda->Bilhete, "0000000002");
    const std::string id2 = std::to_string(segunda->MSGPA50_Id);
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(CONCAT(Id, ':', SitBilh) ORDER BY Id) FROM MyOrb.MSGPA50 WHERE TipoBilh = '04'"),
              id1 + ":S," + id2 + ":N");
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('>', Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) FROM MyOrb.PassagemVinculo"),
              id1 + ">" + id2 + ">6");
}

TEST_F(ReservasPdv, ASoldSeatIsRefusedOverTcpAndRestAndNothingIsWritten)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    const std::string antes = ScalarRaw("SELECT CONCAT(COUNT(*), '|', MAX(Id)) FROM MyOrb.MSGPA50");
    const bj::value r = pdv.Execute("TSMVendas.ConfirmarReserva", {Reserva("04", "RECUSADA")});
    ASSERT_TRUE(r.as_object().contains("error")) << bj::serialize(r);
    const std::string erro(r.at("error").as_string());
    EXPECT_EQ(erro.rfind("5219 ConfirmarReserva - Poltrona 4 já vendida neste trecho. Exception", 0), 0u) << erro;

    const auto recusa = Post("ConfirmarReserva", Reserva("04", "RECUSADA"));
    EXPECT_EQ(recusa.Status, 500) << recusa.Body;
    EXPECT_NE(recusa.Body.find("5219 ConfirmarReserva - Poltrona 4 j"), std::string::npos) << recusa.Body;
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(COUNT(*), '|', MAX(Id)) FROM MyOrb.MSGPA50"), antes);
}

TEST_F(ReservasPdv, TheOtherRevenueVoucherAnswersItsOutIdOverRestAndTcp)
{
    const std::string caminho = "/datasnap/rest/TSMVendas/GravarVOUCHEROutrasReceitas/95004/00001/VOUCHER/1/";
    auto r = Get(servidor_->HttpPort, caminho + "321/25/12.5/0002/S0001/9", Web());
    ASSERT_EQ(r.Status, 200) << r.Body;
    // The web answer is the first output alone: the voucher's id.
    const std::int64_t voucher = bj::parse(r.Body).to_number<std::int64_t>();
    EXPECT_GT(voucher, 95004);
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Codigo, TRIM(Modelo), TRIM(Serie), Bilhete, Tarifa, TipoBilh, SitBilh)"
                        " FROM MyOrb.MSGPA50 WHERE Id = " + std::to_string(voucher)),
              "00001|VOUCHER|1|0000000321|12.5000|25|N");

    // The same ticket and link type from a point of sale: the first voucher's id, nothing new.
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    const bj::value t = pdv.Execute("TSMVendas.GravarVOUCHEROutrasReceitas",
                                    {95004, "00001", "VOUCHER", "1", "322", "25", 12.5, "0002", "S0001", 9});
    ASSERT_TRUE(t.as_object().contains("result")) << bj::serialize(t);
    EXPECT_EQ(bj::serialize(t), R"({"result":[)" + std::to_string(voucher) + ",true]}");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE Bilhete = '0000000322'"), "0");
}
