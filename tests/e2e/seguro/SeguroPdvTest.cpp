// The travel-insurance reads served by korvane-servidor as a point of sale calls them: the policies of a
// travel ticket over TCP and the print data of an insurance ticket over REST (with the sales API's
// QR-code link from its local fake), each packet decoded field by field; and the demo rows.
#include "platform/data/ClientDataSet.h"
#include "tests/db/seguro/SeguroFixture.h"
#include "tests/e2e/evento/EventoNoServidor.h"
#include "tests/fakes/FakeApiVendas.h"
#include "tests/support/Cenario.h"
#include "tests/support/LinhasDoPacote.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/ServerProcess.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

using e2e::Bytes;
using e2e::CampoEsperado;
using e2e::Get;
using e2e::Pdv;
using e2e::TcpClient;
namespace bj = boost::json;

namespace {

// A certificate policy of the insurance ticket 88002 registered at a fixed time.
const char* const kApolice =
    "INSERT INTO SeguroViagemPassagem (Id, Passagem_Id, SeguroViagemCertificado_Id, ValorReferencia, KmReferencia, CanalVenda,"
    " Seguradora, DataHoraRegistro) VALUES (88001, 88002, 88001, 4.35, 386.5, 'Guiche', 'Capemisa', '2026-12-20 10:00:00')";

// The tests share the server of the base class, but the rows are set again before each one,
// because the demo test deletes and reseeds the same id range.
class SeguroPdv : public e2e::EventoNoServidor<segurotest::kMundo> {
protected:
    void SetUp() override
    {
        // The reset comes first: the policy is inserted with the fixed id 88001 and refers to
        // ticket 88002 and certificate 88001.
        segurotest::ReiniciarMundo();
        korvane::test::ExecRaw(kApolice);
    }
};

} // namespace

TEST_F(SeguroPdv, PointOfSaleListsTheTicketsPoliciesOverTcp)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    // The argument is the travel ticket 88001, yet the row returned carries Passagem_Id 88002, the
    // insurance ticket that holds the policy. The read goes from the travel ticket through its
    // link to the insurance ticket.
    bj::value r = pdv.Execute("TSMVendas.CarregarSeguroViagemPorPassagem", {88001});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    data::TClientDataSet cds;
    cds.SetData(Bytes(r.at("result").at(0)));
    ASSERT_EQ(cds.RecordCount(), 1);
    // Each entry gives a field's name, type, size and value as text. Texts use a decimal comma and
    // put the day first, so 386.5 reads "386,5" and 2026-12-20 reads "20/12/2026". Bilhete,
    // LinkPDF and DataHoraCancelamento are not set by kApolice and read as empty text.
    const CampoEsperado esperado[] = {
        {"Passagem_Id", data::ftInteger, 0, "88002"},
        {"SeguroViagemCertificado_Id", data::ftInteger, 0, "88001"},
        {"Seguradora", data::ftString, 20, "Capemisa"},
        {"Bilhete", data::ftString, 50, ""},
        {"LinkPDF", data::ftMemo, 10, ""},
        {"EmpresaCodigo", data::ftString, 5, "88001"},
        {"Serie", data::ftString, 10, "A1"},
        {"Certificado", data::ftInteger, 0, "5001"},
        {"NumeroSorte", data::ftString, 20, "00012"},
        {"KmReferencia", data::ftBCD, 4, "386,5"},
        {"ValorReferencia", data::ftBCD, 4, "4,35"},
        {"CanalVenda", data::ftString, 10, "Guiche"},
        {"DataHoraRegistro", data::ftDateTime, 0, "20/12/2026 10:00:00"},
        {"DataHoraCancelamento", data::ftDateTime, 0, ""},
        {"Modelo", data::ftMemo, 10, "Certificado @Numero - @QRCode"},
    };
    e2e::ConferirCampos(cds, esperado);

    // A ticket without insurance link: an empty packet.
    r = pdv.Execute("TSMVendas.CarregarSeguroViagemPorPassagem", {88002});
    // Ticket 88002 holds the policy itself but has no link onward to an insurance ticket, so
    // asking for it directly finds nothing. SetData replaces the packet loaded before, which lets
    // the same data set be used again.
    cds.SetData(Bytes(r.at("result").at(0)));
    EXPECT_EQ(cds.RecordCount(), 0);
}

TEST_F(SeguroPdv, WebClientLoadsThePrintDataWithTheQRCodeLinkOverRest)
{
    // The fake has to outlive the request below, since the server calls it while it builds the
    // print data.
    fakes::FakeApiVendas api;
    // The server is already running at this point, so the new address has to be stored before the
    // request that uses it.
    e2e::SetParametro("APIv4URL", api.UrlBase(true));
    // This read takes the id of the insurance ticket, 88002, unlike the policy list above, which
    // takes the travel ticket.
    auto r = Get(servidor_->HttpPort, "/datasnap/rest/TSMVendas/CarregarSeguroViagemImpressao/88002", Web());
    ASSERT_EQ(r.Status, 200) << r.Body;
    data::TClientDataSet cds;
    cds.SetData(Bytes(r.Json()));
    ASSERT_EQ(cds.RecordCount(), 1);
    // The same policy as in the list test, with other field types: KmReferencia is a currency here
    // and reads "386,50", where the BCD field gave "386,5". The template is a string of size 20000
    // instead of a memo, and the journey's date and time are two separate fields. QRCode holds the
    // link obtained from the fake.
    const CampoEsperado esperado[] = {
        {"Passagem_Id", data::ftInteger, 0, "88002"},
        {"NomePassageiro", data::ftString, 50, "MARIA DA SILVA"},
        {"Passageiro_CPF", data::ftString, 14, "529.982.247-25"},
        {"NumDoc", data::ftString, 20, "12.345.678-9"},
        {"Venda_Id", data::ftInteger, 0, "88001"},
        {"SeguroViagemCertificado_Id", data::ftInteger, 0, "88001"},
        {"EmpresaCodigo", data::ftString, 5, "88001"},
        {"Serie", data::ftString, 10, "A1"},
        {"Certificado", data::ftInteger, 0, "5001"},
        {"NumeroSorte", data::ftString, 20, "00012"},
        {"NumeroBilhete", data::ftString, 10, "0088001"},
        {"KmReferencia", data::ftCurrency, 0, "386,50"},
        {"ValorReferencia", data::ftCurrency, 0, "4,35"},
        {"CanalVenda", data::ftString, 10, "Guiche"},
        {"DataHoraRegistro", data::ftDateTime, 0, "20/12/2026 10:00:00"},
        {"ModeloImpressao", data::ftString, 20000, "Certificado @Numero - @QRCode"},
        {"DataViagem", data::ftDate, 0, "20/12/2026"},
        {"HoraViagem", data::ftTime, 0, "22:00:00"},
        {"QRCode", data::ftString, 2000, "https://vendas.test/qr/88001"},
        {"Seguradora", data::ftString, 20, "Capemisa"},
        {"Operacao", data::ftString, 50, ""},
        {"Bilhete_VaiSeguros", data::ftString, 50, ""},
        {"LinkPDF", data::ftString, 20000, ""},
    };
    e2e::ConferirCampos(cds, esperado);
    // Exactly one call to the sales API is allowed for one print.
    const auto pedidos = api.Pedidos();
    ASSERT_EQ(pedidos.size(), 1u);
    // The path is compared as a whole, so the spelling and order of the query parameters count.
    // Both ids are 88001, the sale and the travel ticket, not the 88002 that the client asked for.
    EXPECT_EQ(pedidos[0].Alvo, "/api/v4/sales/zgv/download_insurance_link_qrcode?sale_id=88001&ticked_id=88001");
    EXPECT_EQ(pedidos[0].Cabecalho("Authorization"), segurotest::kChaveApi);

    // No active policy: a null result, over REST and TCP.
    auto nulo = Get(servidor_->HttpPort, "/datasnap/rest/TSMVendas/CarregarSeguroViagemImpressao/88003", Web());
    // Finding no policy is an answer, not an error: the status stays 200 and the body is JSON
    // null. The policy list differs, as it returns a packet with zero rows.
    ASSERT_EQ(nulo.Status, 200) << nulo.Body;
    EXPECT_TRUE(nulo.Json().is_null()) << nulo.Body;
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    // Over TCP the null is still one output, so the array holds one null element and is not empty.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMVendas.CarregarSeguroViagemImpressao", {88003})), R"({"result":[null]})");
}

// Swaps the fixture's rows for those of the demo seed scripts and reads them through the server,
// so a change to the seeded policies that touches the values below fails here.
TEST_F(SeguroPdv, TheDemoPoliciesReadAsTheReadmeShows)
{
    using korvane::test::ExecRaw;
    ExecRaw("DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 88000 AND 88005;"
            " DELETE FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id BETWEEN 88000 AND 88005;"
            " DELETE FROM MyOrb.PassagemVinculo WHERE Id BETWEEN 88000 AND 88005;"
            " DELETE FROM SeguroViagemPassagem WHERE Id BETWEEN 88000 AND 88999 OR Passagem_Id BETWEEN 88000 AND 88999;"
            " DELETE FROM SeguroViagemCertificado WHERE Id BETWEEN 88000 AND 88999;"
            " DELETE FROM SeguroViagemCertificadoModelo WHERE Id BETWEEN 88000 AND 88999;"
            " DELETE FROM VendaItemBPe WHERE MSGPA50_Id BETWEEN 88000 AND 88999;"
            " DELETE FROM Pessoa WHERE Id BETWEEN 88000 AND 88999; DELETE FROM PessoaFisica WHERE Pessoa_Id BETWEEN 88000 AND 88999;"
            " DELETE FROM Venda WHERE Id = 88000; DELETE FROM ZuPassagem.Gateway WHERE Id = 88001;"
            " DELETE FROM ZuPassagem.Gateway_Param WHERE Gateway_Id = 88001;"
            " DELETE FROM Linha WHERE Id = 50 OR Codigo = '5001';"
            " DELETE FROM Parametro WHERE Nome IN ('APIv4URL', 'APIv4URLHomologacao', 'APIv4Autorizacao');" +
            korvane::test::Cenario()
                .Linha(50, "5001", 1).Com("Descricao", "Belo Horizonte x Curitiba").Com("Tipo", "Rodoviário")
                .Com("SeccionamentoOrigem_Id", 5).Com("SeccionamentoDestino_Id", 6).Com("PoderConcedente_Id", 1)
                .Sql());
    // Both scripts are read from the source tree, not copied into the test. The first runs with
    // "MyOrb" as its database argument, the second without one.
    ExecRaw(korvane::test::ReadText(korvane::test::SourcePath("db/seed/MyOrb/306_Seguro.sql")), "MyOrb");
    ExecRaw(korvane::test::ReadText(korvane::test::SourcePath("db/seed/ZGV/306_Seguro.sql")));
    // Removes the log of earlier calls, since the check below counts its lines. The result is
    // ignored because the file need not exist yet.
    std::remove((servidor_->Home.Path() + "/log/QRCode.txt").c_str());

    auto politicas = Get(servidor_->HttpPort, "/datasnap/rest/TSMVendas/CarregarSeguroViagemPorPassagem/88000", Web());
    ASSERT_EQ(politicas.Status, 200) << politicas.Body;
    const auto linhas = korvane::test::LinhasDoPacote(politicas.Json());
    ASSERT_EQ(linhas.size(), 1u);
    // The first 31 characters cover seven fields in the order of the list test: ticket,
    // certificate id, insurer, empty Bilhete, empty LinkPDF, company 00001 and series CV. The rest
    // of the row is not compared.
    EXPECT_EQ(linhas[0].substr(0, 31), "88001|88001|Capemisa|||00001|CV");

    // The certificate template asks for the QR-code link; the sales API is at a dead port.
    auto impressao = Get(servidor_->HttpPort, "/datasnap/rest/TSMVendas/CarregarSeguroViagemImpressao/88001", Web());
    // A failed link lookup must not stop the print: the packet still comes with status 200 and its
    // certificate number, and only QRCode stays empty.
    ASSERT_EQ(impressao.Status, 200) << impressao.Body;
    data::TClientDataSet cds;
    cds.SetData(Bytes(impressao.Json()));
    EXPECT_EQ(cds.FieldByName("Certificado").AsString(), "104501");
    EXPECT_EQ(cds.FieldByName("QRCode").AsString(), "");
    const std::string log = korvane::test::ReadText(servidor_->Home.Path() + "/log/QRCode.txt");
    // On Linux 111 is the code for a refused connection, which is what a port without a listener
    // gives.
    EXPECT_NE(log.find(" Socket Error: 111 "), std::string::npos) << log;
    // One newline means one logged line, so the single failed call is neither repeated nor
    // reported twice.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;

    // The insurer policy prints its operation, ticket and document link.
    auto seguradora = Get(servidor_->HttpPort, "/datasnap/rest/TSMVendas/CarregarSeguroViagemImpressao/88005", Web());
    ASSERT_EQ(seguradora.Status, 200) << seguradora.Body;
    // Loads the new packet over the previous one, so the fields below belong to ticket 88005.
    cds.SetData(Bytes(seguradora.Json()));
    EXPECT_EQ(cds.FieldByName("Bilhete_VaiSeguros").AsString(), "2026-0088005");
    // This policy has no certificate, and its id field reads "0" instead of empty text.
    EXPECT_EQ(cds.FieldByName("SeguroViagemCertificado_Id").AsString(), "0");
}
