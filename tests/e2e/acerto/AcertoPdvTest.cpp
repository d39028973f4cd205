// Settlements, payment forms, receipts and payment queries as the point of sale calls them on
// korvane-servidor, over REST and TCP, on the settlement tests' small world
// (tests/db/acerto/AcertoFixture.h), with the call centre faked.
#include "tests/db/acerto/AcertoFixture.h"
#include "tests/e2e/evento/EventoNoServidor.h"
#include "tests/fakes/FakeCallCentre.h"
#include "tests/support/Cenario.h"
#include "tests/support/LinhasDoPacote.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"
#include "tests/support/ServerProcess.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <memory>

using e2e::Bytes;
using e2e::CampoEsperado;
using e2e::ConferirCampos;
using e2e::Pdv;
using e2e::TcpClient;
using korvane::test::LinhasDoPacote;
using namespace acertotest;
using namespace std::chrono_literals;
namespace bj = boost::json;

namespace {

// Gives each test a freshly reset database and one running server, which the tests reach either as
// a point of sale over TCP (Executar) or as a web client over REST (Get). SetUp runs before every
// test, so tests may add or change rows freely, but any row a test relies on beyond the shared
// world has to be inserted by SetUp or by the test itself.
class AcertoPdv : public e2e::EventoNoServidor<acertotest::kMundo> {
protected:
    void SetUp() override
    {
        // The reset has to come before the inserts: they use fixed ids from 85001 up, and the same
        // ids are inserted again for the next test.
        ReiniciarMundo();
        // Sale 85001: a credit line of 3 instalments with its card record. Sale 85002: a debit payment
        // with its receipts and a cash one.
        ExecRaw("INSERT INTO PlanoAcerto (Id, PlanoPagto_Id, Valor, ValorPago) VALUES (85001, 14, 90, 90);"
                " INSERT INTO VendaPlanoAcerto (Id, Venda_Id, PlanoAcerto_Id) VALUES (85001, 85001, 85001);"
                " INSERT INTO AcertoTEF (Id, QtdParcela, CodigoAutorizacao, NSUComprovante, Comprovante1Via, Comprovante2Via,"
                "  DataRegistro, HoraRegistro, Valor) VALUES (85001, 3, 'AUT1', 'N1', 'via 1', 'via 2', '2026-05-06', '13:14:15', 90);"
                " INSERT INTO PlanoAcertoTEF (PlanoAcerto_Id, AcertoTEF_Id) VALUES (85001, 85001);"
                " INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor, DataHoraRegistro) VALUES"
                "  (85001, 85002, 'Cartão de débito', 75, '2026-05-06 10:00:00'), (85002, 85002, 'Dinheiro', 20, '2026-05-06 10:01:00');"
                " INSERT INTO VendaPagamentoItem (Id, VendaPagamento_Id, Operacao, Operadora, QtdParcela, AutorizacaoCodigo,"
                "  ComprovanteNSU, Comprovante1Via, Comprovante2Via, CartaoNumero) VALUES"
                "  (85001, 85001, 'Débito', 'REDE', 1, 'A2', 'N2', 'cliente', 'loja', '5555666677778888');"
                " UPDATE VendaPagamentoItem SET CartaoNumero = '5555666677778888' WHERE Id = 85001");
    }

    // Opens its own connection and session for every call, so no state carries over between calls
    // and two threads can use it at once. It returns the whole reply object, holding either
    // "result" (an array of the output values) or "error", and the caller must check which one
    // came.
    static bj::value Executar(const std::string& metodo, const bj::array& entradas)
    {
        TcpClient pdv(servidor_->TcpPort);
        // EXPECT is used because gtest's ASSERT macros need a function returning void. After a
        // refused session the test is marked failed but Execute is still attempted.
        EXPECT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
        return pdv.Execute(metodo, entradas);
    }
    // The e2e:: qualifier is needed: inside the class a plain Get would find this one-argument
    // member instead of the free function.
    static e2e::RestReply Get(const std::string& alvo) { return e2e::Get(servidor_->HttpPort, "/datasnap/rest/" + alvo, Web()); }
};

// Loads a packet into a data set so that field types and sizes can be checked, not only the text
// that LinhasDoPacote yields. The argument is the packet value itself: the whole REST body, or the
// element at(0) of "result" for a TCP reply.
std::unique_ptr<data::TClientDataSet> Pacote(const bj::value& bytes)
{
    auto cds = std::make_unique<data::TClientDataSet>();
    cds->SetData(Bytes(bytes));
    return cds;
}

} // namespace

TEST_F(AcertoPdv, PaymentFormsOfASaleOverRestAndTcp)
{
    // Sale 85001 was settled through PlanoAcerto, so the row carries those ids and has 0 in both
    // VendaPagamento ids. The 3 instalments show up twice, in "Cartão crédito 3x " (the trailing
    // space is part of the text) and in QtdParcelas. The date 2026-05-06 and the separate time
    // 13:14:15 are joined into one DataHoraRegistro.
    auto r = Get("TSMPagamento/RetornarFormasDePagamento/85001");
    ASSERT_EQ(r.Status, 200) << r.Body;
    const CampoEsperado legado[] = {
        {"VendaPlanoAcerto_Id", data::ftInteger, 0, "85001"},
        {"PlanoAcerto_Id", data::ftInteger, 0, "85001"},
        {"PlanoPagto_Id", data::ftInteger, 0, "14"},
        {"VendaPagamento_Id", data::ftInteger, 0, "0"},
        {"VendaPagamentoItem_Id", data::ftInteger, 0, "0"},
        {"TipoPagamento", data::ftString, 50, "Cartão crédito 3x "},
        {"Operacao", data::ftString, 30, "Crédito"},
        {"Operadora", data::ftString, 30, ""},
        {"QtdParcelas", data::ftInteger, 0, "3"},
        {"CodigoAutorizacao", data::ftString, 20, "AUT1"},
        {"NSUComprovante", data::ftString, 50, "N1"},
        {"Comprovante1Via", data::ftMemo, 0, "via 1"},
        {"Comprovante2Via", data::ftMemo, 0, "via 2"},
        {"Valor", data::ftCurrency, 0, "90,00"},
        {"DataHoraRegistro", data::ftDateTime, 0, "06/05/2026 13:14:15"},
    };
    ConferirCampos(*Pacote(r.Json()), legado);

    // Sale 85002 takes the other route, through VendaPagamento: the first three ids are 0 and the
    // next two are filled. The cash payment has no VendaPagamentoItem, so its item id and
    // instalments are 0 and its card columns are empty.
    bj::value t = Executar("TSMPagamento.RetornarFormasDePagamento", {85002});
    ASSERT_TRUE(t.as_object().contains("result")) << bj::serialize(t);
    auto linhas = LinhasDoPacote(Bytes(t.at("result").at(0)));
    // Sorting the rows as text keeps the comparison independent of the order in which the server
    // returns them.
    std::sort(linhas.begin(), linhas.end());
    EXPECT_EQ(linhas, (V{"0|0|0|85001|85001|Cartão de débito|Débito|REDE|1|A2|N2|cliente|loja|75,00|06/05/2026 10:00:00",
                         "0|0|0|85002|0|Dinheiro|||0|||||20,00|06/05/2026 10:01:00"}));

    // The card receipts, with the lower-case "via" of their fields.
    auto c = Get("TSMVendas/CarregarComprovanteTEF/85002");
    ASSERT_EQ(c.Status, 200) << c.Body;
    const CampoEsperado comprovante[] = {
        {"AutorizacaoCodigo", data::ftString, 20, "A2"},
        {"Comprovante1via", data::ftString, 800, "cliente"},
        {"Comprovante2via", data::ftString, 800, "loja"},
    };
    ConferirCampos(*Pacote(c.Json()), comprovante);
    // Sale 85001 does have receipts, but in AcertoTEF. This method finds none for it and answers
    // with an empty packet, not with an error.
    bj::value ct = Executar("TSMVendas.CarregarComprovanteTEF", {85001});
    ASSERT_TRUE(ct.as_object().contains("result")) << bj::serialize(ct);
    EXPECT_TRUE(LinhasDoPacote(Bytes(ct.at("result").at(0))).empty());
}

TEST_F(AcertoPdv, TheSettlementArrayOverRestAndTcp)
{
    ExecRaw("INSERT INTO SeccionamentoCartaoZucard (Id, Seccionamento_Id, Ativo) VALUES (85001, 85001, 1)");
    // The first element names no sale and ends up under 85001, as the rows read below show; the
    // second names 85003. One list can therefore settle more than one sale.
    const bj::value lista = Lista({Elemento(acDinheiro, mdVenda, 10, 10.10), Elemento(acCartao, mdVenda, 14, 25.5, 85003)});
    // The path supplies the first argument and the body the list. The %22 quotes keep the method
    // name as it is, since a POST would otherwise address its "update" form.
    auto r = e2e::HttpExchange(servidor_->HttpPort, "POST", "/datasnap/rest/TSMVendas/%22AcertoTEF_PorEmpresa%22/85001", Web(),
                               bj::serialize(lista), 20s);
    ASSERT_EQ(r.Status, 200) << r.Body;
    EXPECT_EQ(bj::parse(r.Body), bj::value(1000)); // a REST answer keeps the first value: the out Resultado
    // The row with Id 85001 is left out because SetUp stored it. Ordering by Id gives the order of
    // insertion, and the amounts come back with four decimals, so 10.10 reads 10.1000.
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(P.PlanoPagto_Id, '|', P.Valor, '|', V.Venda_Id) FROM PlanoAcerto P"
                        " JOIN VendaPlanoAcerto V ON V.PlanoAcerto_Id = P.Id WHERE V.Venda_Id IN (85001, 85003) AND P.Id <> 85001 ORDER BY P.Id"),
              (V{"10|10.1000|85001", "14|25.5000|85003"}));
    // The stored card number keeps only its first six digits.
    EXPECT_EQ(ScalarRaw("SELECT NumeroCartao FROM AcertoTEF WHERE NSU = 'NSU9'"), "5555 66** **** ****");

    // Over TCP both output values arrive, the 1000 that REST also returned and the flag after it.
    bj::value t = Executar("TSMVendas.AcertoTEF_PorEmpresa", {"", Lista({Elemento(acPIX, mdVenda, 39, 5, 85004)})});
    EXPECT_EQ(t, (bj::object{{"result", bj::array{1000, true}}}));
    // The first element is valid and the second has the value 0. The refusal covers the whole
    // list, so the count below must be 0 and not 1.
    bj::value erro = Executar("TSMVendas.AcertoTEF_PorEmpresa",
                              {"", Lista({Elemento(acPIX, mdVenda, 39, 5, 85005), Elemento(acCheque, mdVenda, 11, 0, 85005)})});
    EXPECT_EQ(bj::serialize(erro), R"({"error":"Erro ao finalizar acerto: Acerto TEF sem valor"})");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaPlanoAcerto WHERE Venda_Id = 85005"), "0");
    // The method takes one argument, which is itself an empty array. It is pushed explicitly
    // because braces around a single array can also be read as a copy of that array, which would
    // send no argument at all. An empty list is answered with 0 and false, not with an error.
    bj::array vazio;
    vazio.push_back(bj::array{});
    EXPECT_EQ(Executar("TSMVendas.AcertoTEF", vazio), (bj::object{{"result", bj::array{0, false}}}));
}

TEST_F(AcertoPdv, PaymentLinesAndTheCallCentreOverRestAndTcp)
{
    auto r = Get("TSMPagamento/ConsultarVendaPagamento/0/85002");
    ASSERT_EQ(r.Status, 200) << r.Body;
    auto pacote = Pacote(r.Json());
    data::TClientDataSet& cds = *pacote;
    cds.First();
    // The sale has just two payments, so when the first row is not the debit one a single Next
    // reaches it.
    if (cds.FieldByName("FormaDePagamento").AsString() != "Cartão de débito") cds.Next();
    // The seeded number 5555666677778888 must leave the server as 555566******8888, with the first
    // six and the last four digits kept. Both receipts come from the payment's item row.
    const CampoEsperado debito[] = {
        {"FormaDePagamento", data::ftString, 50, "Cartão de débito"},
        {"Valor", data::ftCurrency, 0, "75,00"},
        {"ValorPago", data::ftCurrency, 0, "75,00"},
        {"Comprovante1via", data::ftString, 500, "cliente"},
        {"Comprovante2via", data::ftString, 500, "loja"},
        {"NumeroCartao", data::ftString, 50, "555566******8888"},
        {"TipoCartao", data::ftString, 50, "Débito"},
        {"Descricao", data::ftString, 80, "REDE"},
        {"QtdParcela", data::ftInteger, 0, "1"},
        {"Agencia", data::ftString, 50, "8501 - Acertos Centro"},
    };
    ConferirCampos(cds, debito);
    bj::value t = Executar("TSMPagamento.ConsultarVendaPagamento", {0, 85002});
    ASSERT_TRUE(t.as_object().contains("result")) << bj::serialize(t);
    EXPECT_EQ(LinhasDoPacote(Bytes(t.at("result").at(0))).size(), 2u);

    fakes::FakeCallCentre central;
    // One answer of the call centre lists two calls, the first without a code. Both lookups below
    // return 918273 with one request each, so the empty entry is skipped and not asked for again.
    central.Chamadas({"", "918273"});
    bj::value cvv = Executar("TSMPagamento.BuscarCVVDigitado", {central.Base(), "atendente", "s3gr3d0", "3001", "Recebimento"});
    EXPECT_EQ(cvv, (bj::object{{"result", bj::array{"918273"}}}));
    // The base address contains slashes, so it must be encoded to stay a single path segment.
    auto rest = Get("TSMPagamento/BuscarCVVDigitado/" + e2e::Encode(central.Base()) + "/atendente/s3gr3d0/2001/Originada");
    ASSERT_EQ(rest.Status, 200) << rest.Body;
    EXPECT_EQ(rest.Json(), bj::value("918273"));
    ASSERT_EQ(central.Pedidos().size(), 2u);
    // The direction decides which request field is sent: "Recebimento" puts a dst in the first
    // request, while "Originada" sends the extension 2001 as src in the second.
    EXPECT_EQ(fakes::FakeCallCentre::Campos(central.Pedidos()[0]).count("dst"), 1u);
    EXPECT_EQ(fakes::FakeCallCentre::Campos(central.Pedidos()[1]).at("src"), "2001");

    central.Responder(fakes::RespostaHttp::Json("{}", 404));
    bj::value erro = Executar("TSMPagamento.BuscarCVVDigitado", {central.Base(), "atendente", "s3gr3d0", "", ""});
    EXPECT_EQ(bj::serialize(erro), R"({"error":"Erro ao consultar informação do CVV: 404 Not Found"})");
}

TEST_F(AcertoPdv, TheDemoSettlementsReadBack)
{
    // SetUp has already added its own settlements. The world is reset again, and the sales and
    // payment forms in the seed's id range are deleted, so that the demo script's rows can go in
    // under the same ids.
    ReiniciarMundo();
    ExecRaw("DELETE FROM Venda WHERE Id IN (85001, 85002); DELETE FROM Seccionamento WHERE Id = 2 OR Codigo = '0002';"
            " DELETE FROM FormaPagamento WHERE Id BETWEEN 85000 AND 85999;"
            " DELETE FROM FormaPagamentoDesconto WHERE Id BETWEEN 85000 AND 85999; DELETE FROM VendaPagamentoLink;"
            + korvane::test::Cenario().Agencia(2, "0002", "Rodoviária do Tietê").Sql());
    ExecRaw(korvane::test::ReadText(korvane::test::SourcePath("db/seed/ZGV/300_Acerto.sql")));
    bj::value pago = Executar("TSMVendas.VendaConfirmadaPlanoAcerto", {85001, 2, 160.0});
    EXPECT_EQ(pago, (bj::object{{"result", bj::array{true}}}));
    auto formas = Get("TSMPagamento/RetornarFormasDePagamento/85001");
    ASSERT_EQ(formas.Status, 200) << formas.Body;
    auto linhas = LinhasDoPacote(Bytes(formas.Json()));
    std::sort(linhas.begin(), linhas.end());
    ASSERT_EQ(linhas.size(), 2u);
    // The cash row has no "|VIA", so find returns npos and substr keeps the whole row. Its date
    // 30/12/1899 is the zero date-time, as cash has no card record to take one from. The card row
    // is cut just before its receipt text.
    EXPECT_EQ(linhas[0].substr(0, linhas[0].find("|VIA")), "85001|85001|10|0|0|Dinheiro|Debito||0|||||40,00|30/12/1899");
    EXPECT_EQ(linhas[1].substr(0, linhas[1].find("|VIA")), "85002|85002|14|0|0|Cartão crédito 3x |Crédito||3|AUT851|850001");
    bj::value link = Executar("TSMPagamento.VendaLinkDePagamento", {85002});
    EXPECT_EQ(link, (bj::object{{"result", bj::array{true}}}));
    auto links = Get("TSMPagamento/CarregarLinkDePagamento/85002");
    ASSERT_EQ(links.Status, 200) << links.Body;
    // Only the stable middle of the row is compared. On an empty packet at(0) throws, which also
    // fails the test.
    EXPECT_NE(LinhasDoPacote(Bytes(links.Json())).at(0).find("|85001|11 98888-0001|cliente.link@exemplo.test|"), std::string::npos);
    bj::value alp = Executar("TSMVendas.ALPTelevendaConfirmadaPlanoAcerto", {85001, 2, 0.0});
    ASSERT_TRUE(alp.as_object().contains("result")) << bj::serialize(alp);
    EXPECT_EQ(alp.at("result").at(1), bj::value(true));
    // The date is read from the database's own clock, so the test does not depend on the test
    // machine having the same day.
    auto formasDaAgencia = Get("TSMPagamento/ConsFormaPagamento/" + e2e::Encode(korvane::test::ScalarRaw("SELECT DATE_FORMAT(CURDATE(), '%Y-%m-%d')")) +
                               "/2/Korvane%20PDV/Venda");
    ASSERT_EQ(formasDaAgencia.Status, 200) << formasDaAgencia.Body;
    const auto f = LinhasDoPacote(Bytes(formasDaAgencia.Json()));
    // Other payment forms may be listed too, so only the presence of this row is required; the row
    // count is printed on failure.
    EXPECT_NE(std::find(f.begin(), f.end(), "85001|Pagamento por link|2"), f.end()) << f.size();
}

TEST_F(AcertoPdv, AHangingCallCentreStallsNoOtherSessionAndNoSecretIsWritten)
{
    fakes::FakeCallCentre central;
    auto lenta = fakes::RespostaHttp::Json(R"({"arrayreturn":[{"tag":"606162"}]})");
    // The delay must stay well above the 1500 ms limit in the loop. A session blocked behind this
    // one after the 300 ms pause would wait about 2700 ms and break the limit.
    lenta.AtrasoMs = 3000;
    central.Responder(lenta);
    std::string cvv;
    // The thread writes cvv and the test reads it only after join, so no lock is needed. Up to the
    // join the checks are EXPECT: an ASSERT would return early and destroy a joinable thread,
    // which ends the process.
    std::thread agente([&] {
        bj::value r = Executar("TSMPagamento.BuscarCVVDigitado", {central.Base(), "atendente", "s3gr3d0", "3001", "Recebimento"});
        cvv = bj::serialize(r);
    });
    // While the call centre keeps that session waiting, other point-of-sale sessions are answered.
    std::this_thread::sleep_for(300ms);
    for (int i = 0; i < 3; ++i) {
        const auto antes = std::chrono::steady_clock::now();
        EXPECT_EQ(Executar("TSMPagamento.VendaPIX", {85002}), (bj::object{{"result", bj::array{false}}}));
        EXPECT_EQ(Get("TSMPagamento/VendaLinkDePagamento/85002").Json(), bj::value(false));
        EXPECT_LT(std::chrono::steady_clock::now() - antes, 1500ms);
    }
    agente.join();
    EXPECT_EQ(cvv, R"({"result":["606162"]})");
    // The fake puts the password into its own error body, so an error text that quoted that body
    // would give it away to the client.
    central.Responder(fakes::RespostaHttp::Json(R"({"mensagem":"s3gr3d0"})", 500));
    const std::string erro = bj::serialize(Executar("TSMPagamento.BuscarCVVDigitado", {central.Base(), "atendente", "s3gr3d0", "", ""}));
    EXPECT_EQ(erro.find("s3gr3d0"), std::string::npos) << erro;
    // Neither the password nor the code reaches a file of the server's home (its logs among them).
    const std::string arquivos = TudoEm(servidor_->Home.Path());
    EXPECT_EQ(arquivos.find("s3gr3d0"), std::string::npos);
    EXPECT_EQ(arquivos.find("606162"), std::string::npos);
}
