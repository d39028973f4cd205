// The undo methods served by korvane-servidor: a point of sale over TCP exchanges voucher 9850101 for
// a BPe and undoes it (the voucher's stored identity in the four outs, then True); a web client over
// REST does the same with voucher 9850102 (the answer is the first out). Then the sale undo's second
// generation on an issued e-ticket: False with the reason in pMsg, over both.
#include "platform/json/Marshal.h"
#include "tests/db/substituicaovoucher/VoucherMundo.h"
#include "tests/e2e/evento/EventoNoServidor.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

using e2e::Pdv;
using e2e::TcpClient;
using namespace voucher;
namespace bj = boost::json;
using namespace std::chrono_literals;

namespace {

const std::string kDados = Mundo() + ";" + Bilhete(9850102) + Bilhete(9850103) + Bilhete(9850104);
const std::string kEmitido =
    "O BP-e referênte a este bilhete já foi emitido, consulte os detalhes da passagem e realize a impressão.";

class DesfazerPdv : public e2e::EventoNoServidor<kDados> {
protected:
    static void TearDownTestSuite()
    {
        e2e::EventoNoServidor<kDados>::TearDownTestSuite();
        ExecRaw("DELETE FROM DiarioOperacao WHERE Venda_Id" + kFaixa + ";" + kLimpar);
    }

    static bj::array Troca(const std::string& bilhete, int numero)
    {
        return bj::array{"98501", "1", "VOUCHER", bilhete, "9851", "S985", json::Marshal(Impresso("BPE", numero)), kVenda,
                         false, json::Marshal(DadosECF())};
    }
};

} // namespace

// The sale undo's first generation: an exchange undone through its sale over TCP (True), another over
// REST; each time the voucher is normal again and the sale and the new ticket are gone.
TEST_F(DesfazerPdv, TheSaleUndoOverTcpAndRest)
{
    TcpClient pdv(servidor_->TcpPort);
    const bj::value conexao = pdv.Connect(Pdv("GUICHE-01", "7"));
    ASSERT_TRUE(conexao.is_object() && conexao.as_object().contains("session")) << bj::serialize(conexao);
    const std::string venda = "INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada) VALUES (9850001, 9850001, 'Venda', 0)";

    const bj::value troca = pdv.Execute("TSMVendas.ConfirmarSubstituicaoDePassagemVoucher", Troca("0009850103", 9850204));
    ASSERT_TRUE(troca.as_object().contains("result")) << bj::serialize(troca);
    const bj::value r = pdv.Execute("TSMVendas.DesfazerProcessoSubstituicaoEmissaoBPe", bj::array{kVenda});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    EXPECT_EQ(bj::serialize(r.at("result")), "[true]");
    EXPECT_EQ(ScalarRaw("SELECT SitBilh FROM MyOrb.MSGPA50 WHERE Id = 9850103"), "N");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE Bilhete = '0009850204'"), "0");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM Venda WHERE Id = " + N(kVenda)), "0");

    ExecRaw(venda);
    const auto trocaWeb = e2e::HttpExchange(servidor_->HttpPort, "POST",
                                            "/datasnap/rest/TSMVendas/%22ConfirmarSubstituicaoDePassagemVoucher%22/", Web(),
                                            json::Serialize(bj::object{{"_parameters", Troca("0009850104", 9850205)}}), 10s);
    ASSERT_EQ(trocaWeb.Status, 200) << trocaWeb.Body;
    const auto web = e2e::HttpExchange(servidor_->HttpPort, "GET",
                                       "/datasnap/rest/TSMVendas/DesfazerProcessoSubstituicaoEmissaoBPe/" + N(kVenda), Web(), "", 10s);
    ASSERT_EQ(web.Status, 200) << web.Body;
    EXPECT_EQ(web.Body, "true");
    EXPECT_EQ(ScalarRaw("SELECT SitBilh FROM MyOrb.MSGPA50 WHERE Id = 9850104"), "N");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE Bilhete = '0009850205'"), "0");
    ExecRaw(venda);
}

TEST_F(DesfazerPdv, ExchangeUndoneOverTcpAndRestAndAnIssuedSaleKept)
{
    TcpClient pdv(servidor_->TcpPort);
    const bj::value conexao = pdv.Connect(Pdv("GUICHE-01", "7"));
    ASSERT_TRUE(conexao.is_object() && conexao.as_object().contains("session")) << bj::serialize(conexao);

    const bj::value troca = pdv.Execute("TSMVendas.ConfirmarSubstituicaoDePassagemVoucher", Troca("0009850101", 9850201));
    ASSERT_TRUE(troca.as_object().contains("result")) << bj::serialize(troca);
    const bj::value r = pdv.Execute("TSMVendas.DesfazerBPeTemporario", bj::array{"98501", "BPE", "1", "9850201"});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    EXPECT_EQ(bj::serialize(r.at("result")), "[\"98501\",\"   VOUCHER\",\"    1\",\"0009850101\",true]");
    EXPECT_EQ(ScalarRaw("SELECT SitBilh FROM MyOrb.MSGPA50 WHERE Id = 9850101"), "N");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE Bilhete = '0009850201'"), "0");

    // Over REST: the first out.
    const auto trocaWeb = e2e::HttpExchange(servidor_->HttpPort, "POST",
                                            "/datasnap/rest/TSMVendas/%22ConfirmarSubstituicaoDePassagemVoucher%22/", Web(),
                                            json::Serialize(bj::object{{"_parameters", Troca("0009850102", 9850202)}}), 10s);
    ASSERT_EQ(trocaWeb.Status, 200) << trocaWeb.Body;
    const auto web = e2e::HttpExchange(servidor_->HttpPort, "GET", "/datasnap/rest/TSMVendas/DesfazerBPeTemporario/98501/BPE/1/9850202",
                                       Web(), "", 10s);
    ASSERT_EQ(web.Status, 200) << web.Body;
    EXPECT_EQ(web.Body, "\"98501\"");
    EXPECT_EQ(ScalarRaw("SELECT SitBilh FROM MyOrb.MSGPA50 WHERE Id = 9850102"), "N");

    // An exchange whose e-ticket was issued: the sale undo answers False with the reason, and keeps it.
    const bj::value outra = pdv.Execute("TSMVendas.ConfirmarSubstituicaoDePassagemVoucher", Troca("0009850101", 9850203));
    ASSERT_TRUE(outra.as_object().contains("result")) << bj::serialize(outra);
    const int nova = outra.at("result").as_array()[0].to_number<int>();
    ExecRaw("UPDATE VendaItemBPe SET ChaveAcesso = REPEAT('5', 44), Protocolo = REPEAT('1', 15) WHERE MSGPA50_Id = " + N(nova));
    const bj::value v2 = pdv.Execute("TSMVendas.DesfazerProcessoSubstituicaoEmissaoBPe_v2", bj::array{kVenda});
    ASSERT_TRUE(v2.as_object().contains("result")) << bj::serialize(v2);
    EXPECT_EQ(bj::serialize(v2.at("result")), bj::serialize(bj::array{kEmitido, false}));
    const auto v2Web = e2e::HttpExchange(servidor_->HttpPort, "GET",
                                         "/datasnap/rest/TSMVendas/DesfazerProcessoSubstituicaoEmissaoBPe_v2/" + N(kVenda), Web(), "", 10s);
    ASSERT_EQ(v2Web.Status, 200) << v2Web.Body;
    EXPECT_EQ(v2Web.Body, bj::serialize(bj::value(kEmitido)));
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE Id = " + N(nova)), "1");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM Venda WHERE Id = " + N(kVenda)), "1");
}
