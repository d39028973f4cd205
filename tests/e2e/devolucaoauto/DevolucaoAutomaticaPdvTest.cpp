// The third generation of the automatic refund served by korvane-servidor: a point of sale (TCP,
// terminal 7) and a web client (REST) each refund a substituted ticket in request mode with the
// customer's refund account, which comes back as the var argument pointing at the last row booked.
#include "common/uTipo/Substituicao.h"
#include "platform/json/Marshal.h"
#include "tests/db/devolucaoauto/AutomaticaFixture.h"
#include "tests/e2e/evento/EventoNoServidor.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

using e2e::Pdv;
using e2e::TcpClient;
namespace bj = boost::json;
using namespace std::chrono_literals;
using namespace autotest;

namespace {

// Request mode with refund accounts; tickets 9680201 and 9680202 each paid credit card 50.00 and PIX
// 30.00.
inline const std::string kDadosPdv = Mundo("0", "Solicitação", "1") +
    "; INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor) VALUES (9680111, 9680001, 'Cartão de crédito', 50),"
    " (9680112, 9680001, 'Pix', 30), (9680121, 9680002, 'Cartão de crédito', 50), (9680122, 9680002, 'Pix', 30)";

class DevolucaoAutomaticaPdv : public e2e::EventoNoServidor<kDadosPdv> {
protected:
    static void TearDownTestSuite()
    {
        e2e::EventoNoServidor<kDadosPdv>::TearDownTestSuite();
        ExecRaw(kLimpar);
    }

    // Agency 20.00 and invoice 40.00 of the ticket, the header unconfirmed at insert, own transaction.
    static bj::array Argumentos(int passagem)
    {
        auto conta = std::make_shared<TContaReembolso>();
        conta->SetPessoa_Id(9680802);
        conta->SetTipoReembolso(0);
        conta->SetTipoChave(0);
        conta->SetChavePix("123.456.789-00");
        return {9, kAgencia, kUsuario, kUsuario, passagem, kObs, true, 20, 40, 0, json::Marshal(conta), false, true};
    }

    // The refund of the ticket: header, split rows with their account, and the ticket's situation.
    static std::string Gravado(int passagem)
    {
        return ScalarRaw(
            "SELECT CONCAT_WS('|', D.Situacao, D.Confirmada, D.Automatica, D.Numero IS NOT NULL, P.SitBilh,"
            " (SELECT GROUP_CONCAT(CONCAT(R.VendaPagamento_Id, '=', CAST(R.Valor AS DECIMAL(18,2)),"
            "   IF(R.ContaReembolso_Id IS NULL, '', '+conta')) ORDER BY R.Id)"
            "   FROM VendaPagamentoReembolso R WHERE R.DevolucaoPassagem_Id = D.Id AND R.DevolucaoPassagemItem_Id = I.Id))"
            " FROM DevolucaoPassagem D JOIN DevolucaoPassagemItem I ON I.DevolucaoPassagem_Id = D.Id"
            " JOIN MyOrb.MSGPA50 P ON P.Id = I.MSGPA50_Id WHERE I.MSGPA50_Id = " + N(passagem));
    }
    static std::string PixRow(int pagamento)
    {
        return ScalarRaw("SELECT Id FROM VendaPagamentoReembolso WHERE VendaPagamento_Id = " + N(pagamento));
    }
};

} // namespace

TEST_F(DevolucaoAutomaticaPdv, TheThirdGenerationWithItsRefundAccountOverTcpAndRest)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));

    // Over TCP: the var account first, then the refund's id.
    const bj::value r = pdv.Execute("TSMVendas.GerarDevolucaoPassagemAutomatica_V3", Argumentos(9680201));
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    const bj::array& saidas = r.at("result").as_array();
    ASSERT_EQ(saidas.size(), 2u) << bj::serialize(r);
    EXPECT_GT(saidas[1].to_number<std::int64_t>(), 0);
    auto conta = json::Unmarshal<TContaReembolso>(saidas[0]);
    ASSERT_TRUE(conta);
    EXPECT_EQ(N(conta->VendaPagamentoReembolso_Id()), PixRow(9680112));
    EXPECT_EQ(conta->ChavePix(), "123.456.789-00");
    EXPECT_EQ(Gravado(9680201), "Solicitação|1|1|1|D|9680111=50.00,9680112=10.00+conta");

    // Over REST: the same call by a web client.
    const auto web = e2e::HttpExchange(servidor_->HttpPort, "POST",
                                       "/datasnap/rest/TSMVendas/%22GerarDevolucaoPassagemAutomatica_V3%22/", Web(),
                                       json::Serialize(bj::object{{"_parameters", Argumentos(9680202)}}), 10s);
    ASSERT_EQ(web.Status, 200) << web.Body;
    EXPECT_EQ(Gravado(9680202), "Solicitação|1|1|1|D|9680121=50.00,9680122=10.00+conta");
    const bj::value corpo = bj::parse(web.Body);
    // The service's REST answer carries the first value of the result array alone: the account.
    auto contaWeb = json::Unmarshal<TContaReembolso>(corpo);
    ASSERT_TRUE(contaWeb) << web.Body;
    EXPECT_EQ(N(contaWeb->VendaPagamentoReembolso_Id()), PixRow(9680122));

    // A missing setting: the failure reaches both clients behind the method's prefix, nothing written.
    ExecRaw("DELETE FROM Parametro WHERE Nome = 'HabilitaDevolucaoSCD'");
    const bj::value erro = pdv.Execute("TSMVendas.GerarDevolucaoPassagemAutomatica_V3", Argumentos(9680203));
    ASSERT_TRUE(erro.as_object().contains("error")) << bj::serialize(erro);
    EXPECT_EQ(std::string(erro.at("error").as_string()),
              "Problemas ao gerar passagem automática: Parametro não configurado: HabilitaDevolucaoSCD");
    const auto recusa = e2e::HttpExchange(servidor_->HttpPort, "POST",
                                          "/datasnap/rest/TSMVendas/%22GerarDevolucaoPassagemAutomatica_V3%22/", Web(),
                                          json::Serialize(bj::object{{"_parameters", Argumentos(9680203)}}), 10s);
    EXPECT_EQ(recusa.Status, 500) << recusa.Body;
    EXPECT_NE(recusa.Body.find("Problemas ao gerar passagem automática: Parametro não configurado"), std::string::npos)
        << recusa.Body;
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM DevolucaoPassagemItem WHERE MSGPA50_Id = 9680203"), "0");
}
