// The voucher exchange served by korvane-servidor: a point of sale over TCP exchanges voucher 9850101
// for a BPe (first generation) and asks whether that voucher was exchanged for an issued electronic
// ticket; a web client over REST exchanges voucher 9850102 for a fiscal-printer ticket (second
// generation) and asks the same question by REST (whose answer is the first out). The document and the
// printer's data travel as objects; the out id and True come back.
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

// A second voucher, 9850102, for the web client.
const std::string kDados = Mundo() + ";" + Bilhete(9850102);

class TrocaVoucherPdv : public e2e::EventoNoServidor<kDados> {
protected:
    static void TearDownTestSuite()
    {
        e2e::EventoNoServidor<kDados>::TearDownTestSuite();
        ExecRaw(kLimpar);
    }

    static bj::array Troca(const std::string& bilhete, const std::string& modelo, int numero, bool segunda)
    {
        bj::array a{"98501", "1", "VOUCHER", bilhete, "9851", "S985", json::Marshal(Impresso(modelo, numero)), kVenda,
                    false, json::Marshal(DadosECF())};
        if (segunda) a.push_back(json::Marshal(std::make_shared<TNFSeDados>()));
        return a;
    }

    // The voucher's situation, its link type and the new ticket's sale item.
    static std::string Gravado(const std::string& voucher, int nova)
    {
        return ScalarRaw("SELECT CONCAT_WS('|', P.SitBilh, V.Tipo, (SELECT COUNT(*) FROM VendaItemBPe WHERE MSGPA50_Id = " +
                         N(nova) + "), (SELECT CONCAT_WS(' ', COO, CCF) FROM VendaItemECF WHERE MSGPA50_Id = " + N(nova) +
                         ")) FROM MyOrb.MSGPA50 P JOIN MyOrb.PassagemVinculo V ON V.Passagem_Id_Principal = P.Id"
                         " WHERE P.Id = " + voucher + " AND V.Passagem_Id_Vinculada = " + N(nova));
    }
};

} // namespace

TEST_F(TrocaVoucherPdv, ExchangeAndIssueQuestionOverTcpAndRest)
{
    TcpClient pdv(servidor_->TcpPort);
    const bj::value conexao = pdv.Connect(Pdv("GUICHE-01", "7"));
    ASSERT_TRUE(conexao.is_object() && conexao.as_object().contains("session")) << bj::serialize(conexao);

    // Over TCP: the out id, then True.
    const bj::value r = pdv.Execute("TSMVendas.ConfirmarSubstituicaoDePassagemVoucher", Troca("0009850101", "BPE", 9850201, false));
    ASSERT_TRUE(r.is_object() && r.as_object().contains("result")) << bj::serialize(r);
    const bj::array& saidas = r.at("result").as_array();
    ASSERT_EQ(saidas.size(), 2u) << bj::serialize(r);
    const int nova = saidas[0].to_number<int>();
    EXPECT_EQ(ScalarRaw("SELECT Id FROM MyOrb.MSGPA50 WHERE Codigo = '98501' AND Bilhete = '0009850201'"), N(nova));
    EXPECT_TRUE(saidas[1].as_bool());
    EXPECT_EQ(Gravado("9850101", nova), "E|10|1");

    // Not yet issued, then issued: the four outs name the BPe ticket as stored.
    const bj::array pergunta{" 98501", "VOUCHER ", "1", "9850101"};
    bj::value q = pdv.Execute("TSMVendas.ExisteEmissaoVoucher", pergunta);
    ASSERT_TRUE(q.as_object().contains("result")) << bj::serialize(q);
    EXPECT_FALSE(q.at("result").as_array().back().as_bool());
    ExecRaw("UPDATE VendaItemBPe SET ChaveAcesso = '" + std::string(44, '5') + "', Protocolo = '" + std::string(15, '1') +
            "' WHERE MSGPA50_Id = " + N(nova));
    q = pdv.Execute("TSMVendas.ExisteEmissaoVoucher", pergunta);
    ASSERT_TRUE(q.as_object().contains("result")) << bj::serialize(q);
    EXPECT_EQ(bj::serialize(q.at("result")),
              "[\"98501\",\"       BPE\",\"    1\",\"0009850201\"," + N(nova) + ",true]");

    // A second exchange of the same voucher: refused inside the transaction.
    const bj::value outra = pdv.Execute("TSMVendas.ConfirmarSubstituicaoDePassagemVoucher", Troca("0009850101", "BPE", 9850202, false));
    ASSERT_TRUE(outra.as_object().contains("error")) << bj::serialize(outra);
    EXPECT_EQ(std::string(outra.at("error").as_string()), kJaVinculada);

    // Over REST: the second generation for a fiscal-printer ticket, its counters one on.
    const auto web = e2e::HttpExchange(servidor_->HttpPort, "POST",
                                       "/datasnap/rest/TSMVendas/%22ConfirmarSubstituicaoDePassagemVoucher_V2%22/", Web(),
                                       json::Serialize(bj::object{{"_parameters", Troca("0009850102", "ECF", 9850203, true)}}),
                                       10s);
    ASSERT_EQ(web.Status, 200) << web.Body;
    // The server's REST answer is the first value of the result: here the out id.
    const int novaWeb = std::stoi(web.Body);
    EXPECT_EQ(Gravado("9850102", novaWeb), "S|3|0|124 100");

    const auto rest = e2e::HttpExchange(servidor_->HttpPort, "GET",
                                        "/datasnap/rest/TSMVendas/ExisteEmissaoVoucher/98501/VOUCHER/1/9850101", Web(), "", 10s);
    ASSERT_EQ(rest.Status, 200) << rest.Body;
    EXPECT_EQ(rest.Body, "\"98501\"");
}
