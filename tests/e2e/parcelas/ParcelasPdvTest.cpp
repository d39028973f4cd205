// The instalment look-up, the payment check, the deletion of a payment and the loyalty transaction
// called as a point of sale calls them, over TCP and over REST, on the world of
// tests/db/parcelas/ParcelasFixture.h.
#include "tests/db/parcelas/ParcelasFixture.h"
#include "tests/e2e/evento/EventoNoServidor.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"
#include "tests/support/ServerProcess.h"

#include "common/uBaseObject.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <chrono>

using e2e::Pdv;
using e2e::TcpClient;
using namespace std::chrono_literals;
namespace bj = boost::json;
using parcelastest::ColumnRaw;
using parcelastest::ExecRaw;
using parcelastest::ScalarRaw;
using parcelastest::V;

namespace {

// Rules 6x50 and 10x80 for agency 8651 and line L8651; sale 86501 (ticket of 100 with a CPF buyer)
// paid 60 cash and 40 by an unapproved link, with a card-operator posting.
const char* const kDados =
    "INSERT INTO Parcelamento (Id, QtdParcelas, ValorMinimo, eZGV, Confirmado) VALUES (86501, 6, 50, 1, 1), (86502, 10, 80, 1, 1);"
    " INSERT INTO ParcelamentoSeccionamento (Parcelamento_Id, Seccionamento_Id) VALUES (86501, 86501), (86502, 86501);"
    " INSERT INTO ParcelamentoLinha (Parcelamento_Id, Linha_Id) VALUES (86501, 86501), (86502, 86501);"
    " INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, Pessoa_Id) VALUES (86501, 86501);"
    " INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor) VALUES (86501, 86501, 'Dinheiro', 60),"
    "  (86502, 86501, 'Pagamento por link', 40);"
    " INSERT INTO VendaTransacaoCartao (Tipo, SeccionamentoCartaoZuCard_Id, Venda_Id, Valor) VALUES ('Venda', 86501, 86501, 60)";

// Each test starts from the same sale of 100, paid 60 in cash and 40 by an unapproved link. The
// TCP test deletes the link and the REST test deletes the cash, so between them they cover both
// payments and leave different ways of paying for the loyalty record.
class ParcelasPdv : public e2e::EventoNoServidor<parcelastest::kMundo> {
protected:
    void SetUp() override
    {
        // The world goes in first: the rows of kDados refer to its agency, line, ticket and sale.
        parcelastest::ReiniciarMundo();
        ExecRaw(kDados);
    }

    // The deletion request for one payment of sale 86501. The value is part of the match: for
    // payment 86502, 40 is accepted and 40.01 is refused as not found.
    static bj::value Exclusao(int pagamento, double valor)
    {
        auto p = std::make_shared<TVendaPagamentoExcluida>();
        p->Venda_Id = 86501;
        p->VendaPagamento_Id = pagamento;
        p->Usuario_Id = 86501;
        p->Valor = rtl::Currency(static_cast<long double>(valor));
        p->Motivo = "Cliente desistiu do link";
        return TZuBaseObject::ObjetoParaJSON(p);
    }

    // Wraps the arguments in "_parameters". The class is an argument because the tests call both
    // TSMPagamento and TSMVendas.
    e2e::RawHttpReply Rest(const std::string& classe, const std::string& metodo, const bj::array& argumentos)
    {
        return e2e::HttpExchange(servidor_->HttpPort, "POST", "/datasnap/rest/" + classe + "/%22" + metodo + "%22/", Web(),
                                 bj::serialize(bj::object{{"_parameters", argumentos}}), 20s);
    }
};

// Expected after both tests: the item carries the ticket's 100, whatever payments the sale has
// left.
const char* const kItem = "86501|123.456.789-09|100.0000|pending";

V ItensFidelidade()
{
    return ColumnRaw("SELECT CONCAT(MSGPA50_Id, '|', Documento, '|', Valor, '|', SituacaoTransacao) FROM TransacaoFidelidadeItens"
                     " ORDER BY Id");
}

} // namespace

TEST_F(ParcelasPdv, ThePointOfSaleChecksDeletesAndRecordsOverTcp)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));

    // The out values, then the result.
    EXPECT_EQ(pdv.Execute("TSMPagamento.ExisteConfiguracoresDeParcelamento", {86501, "8651", "2026-06-15 16:45:00.000"}),
              (bj::value{{"result", bj::array{80, 10, true}}}));
    EXPECT_EQ(pdv.Execute("TSMPagamento.ExisteConfiguracoresDeParcelamento", {86501, "8652", "2026-06-15 16:45:00.000"}).at("result")
                  .as_array()
                  .back(),
              bj::value(false));

    // The unapproved link stops the sale; its deletion leaves 60 of 100.
    EXPECT_EQ(pdv.Execute("TSMVendas.ValidarVendaPagamento", {86501}), (bj::value{{"error", "Operation aborted"}}));
    // One cent off: the payment exists, but not with this value, so it is reported as not found
    // and the deletion below can still succeed.
    EXPECT_EQ(pdv.Execute("TSMPagamento.ExcluirVendaPagamento", {Exclusao(86502, 40.01)}),
              (bj::value{{"error", "Erro ao excluir formas de pagamento: Não foi possível encontrar a forma de pagamento da venda 86501"}}));
    EXPECT_EQ(pdv.Execute("TSMPagamento.ExcluirVendaPagamento", {Exclusao(86502, 40)}), (bj::value{{"result", bj::array{true}}}));
    // Deleting the payment does not remove a card posting; it adds a return of 40 beside the
    // original sale of 60.
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(Tipo, '|', Valor) FROM VendaTransacaoCartao WHERE Venda_Id = 86501 ORDER BY Id"),
              (V{"Venda|60.0000", "Devolução|40.0000"}));
    // Still refused with the same text, but now because 60 does not cover the ticket's 100. The
    // PIX payment inserted next brings it to 60 + 40 = 100, and the check passes.
    EXPECT_EQ(pdv.Execute("TSMVendas.ValidarVendaPagamento", {86501}), (bj::value{{"error", "Operation aborted"}}));
    ExecRaw("INSERT INTO VendaPagamento (Venda_Id, Tipo, Valor) VALUES (86501, 'PIX', 40)");
    EXPECT_EQ(pdv.Execute("TSMVendas.ValidarVendaPagamento", {86501}), (bj::value{{"result", bj::array{true}}}));

    // Called directly, the loyalty writer commits its own transaction.
    EXPECT_EQ(pdv.Execute("TSMVendas.GravarTransacaoFidelidade", {86501}), (bj::value{{"result", bj::array{}}}));
    EXPECT_EQ(ItensFidelidade(), V{kItem});
    // Cash and PIX are two kinds of payment, so the record gets the collective name instead of
    // either one.
    EXPECT_EQ(ScalarRaw("SELECT FormaPagamento FROM TransacaoFidelidade"), "Multi pagamento");
}

TEST_F(ParcelasPdv, AWebClientChecksDeletesAndRecordsOverRest)
{
    // The host's REST result hook answers the first output alone.
    auto r = Rest("TSMPagamento", "ExisteConfiguracoresDeParcelamento", {86501, "8651", "2026-06-15 16:45:00.000"});
    ASSERT_EQ(r.Status, 200) << r.Body;
    // The 80 is the minimum value of the 10x80 rule, the first of the three outputs that the TCP
    // test sees as 80, 10 and true.
    EXPECT_EQ(bj::parse(r.Body), bj::value(80));

    r = Rest("TSMVendas", "ValidarVendaPagamento", {86501});
    // A refusal that TCP returns as an "error" object has the same body over REST, under status
    // 500.
    EXPECT_EQ(r.Status, 500) << r.Body;
    EXPECT_EQ(bj::parse(r.Body), (bj::value{{"error", "Operation aborted"}}));

    // Posted without the Rest helper, because here the object is the body itself and not an entry
    // of "_parameters". This time the cash payment of 60 goes and the link stays.
    r = e2e::HttpExchange(servidor_->HttpPort, "POST", "/datasnap/rest/TSMPagamento/%22ExcluirVendaPagamento%22/", Web(),
                          bj::serialize(Exclusao(86501, 60)), 20s);
    ASSERT_EQ(r.Status, 200) << r.Body;
    EXPECT_EQ(bj::parse(r.Body), bj::value(true));
    // The deleted payment leaves a row with its Id, the reason given and its value.
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(VendaPagamento_Id, '|', Motivo, '|', Valor) FROM VendaPagamentoExcluida"),
              V{"86501|Cliente desistiu do link|60.0000"});
    // The deletion also writes an e-mail row; the space before the sale number is part of the
    // expected subject.
    EXPECT_EQ(ScalarRaw("SELECT Assunto FROM EnviarEmail"), "Exclusão Pagto venda N° ( 86501)");

    r = Rest("TSMVendas", "GravarTransacaoFidelidade", {86501});
    ASSERT_EQ(r.Status, 200) << r.Body;
    EXPECT_EQ(ItensFidelidade(), V{kItem});
    // The link is the one payment left, so its own kind is recorded, not the collective name of
    // the TCP test.
    EXPECT_EQ(ScalarRaw("SELECT FormaPagamento FROM TransacaoFidelidade"), "Pagamento por link");
}
