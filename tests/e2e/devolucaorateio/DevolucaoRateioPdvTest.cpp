// The refund look-ups served by korvane-servidor as a point of sale (TCP, terminal 7) and a web client
// (REST) call them: the available payments of a ticket by kind, whether a sale can be refunded to a
// refund account, and the refund receipt packet.
#include "platform/data/ClientDataSet.h"
#include "tests/db/devolucaorateio/RateioFixture.h"
#include "tests/e2e/evento/EventoNoServidor.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <memory>

using e2e::Bytes;
using e2e::Get;
using e2e::Pdv;
using e2e::TcpClient;
namespace bj = boost::json;

namespace {

// The refund world of the database tests, refund 9580301 confirmed, and ticket 9580201's sale 9580001
// paid cash 30, PIX 5, card 50 and cash-back 2, 10 of the cash already refunded; sale 9580002 paid by
// card only.
inline const std::string kDadosPdv = rateiotest::kLimpar + ";" + rateiotest::kMundoDevolucao + ";" +
                                     rateiotest::DevolucaoSql() + R"SQL(;
INSERT INTO Parametro (Nome, Valor) VALUES ('TipoSituacaoDevolucaoDinheiro', 'Devolução');
INSERT INTO Venda (Id, Seccionamento_Id) VALUES (9580001, 9580001), (9580002, 9580001);
INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id) VALUES (9580001, 9580201), (9580002, 9580202);
INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor) VALUES (9580101, 9580001, 'Dinheiro', 30),
  (9580102, 9580001, 'PIX', 5), (9580103, 9580001, 'Cartão de crédito', 50), (9580104, 9580001, 'Cashback', 2),
  (9580105, 9580002, 'Cartão de crédito', 40);
INSERT INTO VendaPagamentoReembolso (VendaPagamento_Id, DevolucaoPassagem_Id, Valor) VALUES (9580101, 9580390, 10);
)SQL";

class DevolucaoRateioPdv : public e2e::EventoNoServidor<kDadosPdv> {
protected:
    static void TearDownTestSuite()
    {
        e2e::EventoNoServidor<kDadosPdv>::TearDownTestSuite();
        rateiotest::Limpar();
    }
    static void Conectar(TcpClient& pdv) { ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session")); }
    // The packet of a TCP answer ({"result": [bytes]}) or of a REST body (the bytes alone).
    static std::unique_ptr<data::TClientDataSet> Pacote(const bj::value& resposta)
    {
        auto cds = std::make_unique<data::TClientDataSet>();
        cds->SetData(Bytes(resposta.is_object() ? resposta.at("result").at(0) : resposta));
        return cds;
    }
};

} // namespace

TEST_F(DevolucaoRateioPdv, AvailablePaymentsOverTcpAndRest)
{
    TcpClient pdv(servidor_->TcpPort);
    Conectar(pdv);
    // Out values in order: cash (20 left + PIX 5), credit, cash-back, wallet.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMDevolucao.ConsultarPagamentosDisponiveis", {9580201})),
              R"({"result":[25,50,2,0]})");
    auto r = Get(servidor_->HttpPort, "/datasnap/rest/TSMDevolucao/ConsultarPagamentosDisponiveis/9580201", Web());
    ASSERT_EQ(r.Status, 200) << r.Body;
    // The service's REST answer carries the first value of the result array alone.
    EXPECT_EQ(r.Body, "25");
}

TEST_F(DevolucaoRateioPdv, RefundAccountCheckOverTcpAndRest)
{
    TcpClient pdv(servidor_->TcpPort);
    Conectar(pdv);
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMVendas.ValidarPagamentoContaReembolso", {9580001})), R"({"result":[true]})")
        << "PIX qualifies";
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMVendas.ValidarPagamentoContaReembolso", {9580002})), R"({"result":[false]})")
        << "credit card only";
    auto r = Get(servidor_->HttpPort, "/datasnap/rest/TSMVendas/ValidarPagamentoContaReembolso/9580002", Web());
    ASSERT_EQ(r.Status, 200) << r.Body;
    EXPECT_EQ(r.Body, "false");
}

TEST_F(DevolucaoRateioPdv, RefundReceiptOverTcpAndRest)
{
    TcpClient pdv(servidor_->TcpPort);
    Conectar(pdv);
    const bj::value tcp = pdv.Execute("TSMAgencia.ImprimirDevolucao", {9580301});
    ASSERT_TRUE(tcp.as_object().contains("result")) << bj::serialize(tcp);
    auto pacote = Pacote(tcp);
    data::TClientDataSet& cds = *pacote;
    ASSERT_EQ(cds.RecordCount(), 2);
    EXPECT_EQ(cds.FieldByName("NumeroSituacao").AsString(), "RECIBO REEMBOLSO/SOLICITAÇÃO N.1041");
    EXPECT_EQ(cds.FieldByName("Detalhes").AsString(), "95801 / BPE / 1 / 0000000001");
    EXPECT_EQ(cds.FieldByName("SolicitanteNome").AsString(), "MARIA SOUZA");
    EXPECT_EQ(cds.FieldByName("ValorMulta").AsCurrency(), rateiotest::C("5.25"));
    EXPECT_EQ(cds.FieldByName("Total").AsCurrency(), rateiotest::C("154.75"));

    auto r = Get(servidor_->HttpPort, "/datasnap/rest/TSMAgencia/ImprimirDevolucao/9580301", Web());
    ASSERT_EQ(r.Status, 200) << r.Body;
    auto pacoteRest = Pacote(r.Json());
    data::TClientDataSet& rest = *pacoteRest;
    ASSERT_EQ(rest.RecordCount(), 2);
    EXPECT_EQ(rest.FieldCount(), cds.FieldCount());
    EXPECT_EQ(rest.FieldByName("SolicitanteDataDevolucao").AsString(), "CAMPINAS/XK, 5 de Março de 2026.");

    // A refund that is not confirmed: the message reaches both clients unchanged.
    const bj::value erro = pdv.Execute("TSMAgencia.ImprimirDevolucao", {9580399});
    EXPECT_NE(bj::serialize(erro).find("Este registro não foi confirmado."), std::string::npos) << bj::serialize(erro);
    auto recusa = Get(servidor_->HttpPort, "/datasnap/rest/TSMAgencia/ImprimirDevolucao/9580399", Web());
    EXPECT_NE(recusa.Body.find("Este registro não foi confirmado."), std::string::npos) << recusa.Body;
}
