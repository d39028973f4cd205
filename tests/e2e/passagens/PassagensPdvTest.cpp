// The cash-up's ticket lists served by korvane-servidor: a point of sale over TCP and a web client over
// REST read an agent's ticket list field by field and the tickets of a sale (the number 0 for a sale
// without items).
#include "platform/data/ClientDataSet.h"
#include "tests/db/movimento/CamposDoPacote.h"
#include "tests/e2e/evento/EventoNoServidor.h"
#include "tests/support/Cenario.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

using e2e::Bytes;
using e2e::CampoEsperado;
using e2e::Get;
using e2e::Pdv;
using e2e::TcpClient;
namespace bj = boost::json;

namespace {

// Agency 9121 and agent "P91" (Pessoa 91201); sale 91201 of ticket 91201 (fare 80.00, boarding fee
// 5.00, intermediation 2.50, service fee 1.20) paid 60.00 cash and 28.70 credit on 14 March 2030;
// sale 91202 without items.
const std::string kDados =
    "DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 91200 AND 91299;"
    " DELETE FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id BETWEEN 91200 AND 91299;"
    " DELETE FROM Venda WHERE Id BETWEEN 91200 AND 91299; DELETE FROM VendaItemBPe WHERE Venda_Id BETWEEN 91200 AND 91299;"
    " DELETE FROM VendaPagamento WHERE Venda_Id BETWEEN 91200 AND 91299;"
    " DELETE FROM Pessoa WHERE Id = 91201; DELETE FROM PessoaFuncionario WHERE Id = 91201 OR CodigoSAT = 'P91';"
    " DELETE FROM TipoBilhete WHERE Id = 91201 OR Codigo = 'Z9';"
    " INSERT INTO TipoBilhete (Id, Codigo, Descricao) VALUES (91201, 'Z9', 'Tipo Z9');"
    + korvane::test::Cenario().Agencia(91201, "9121", "Caixa Oeste").Sql() +
    " INSERT INTO Pessoa (Id, Nome) VALUES (91201, 'Paula Prado');"
    " INSERT INTO PessoaFuncionario (Id, Pessoa_Id, CodigoSAT) VALUES (91201, 91201, 'P91');"
    " INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Hora, Viagem, CodAgExt, Operador,"
    "  SitBilh, TipoBilh, TipLin, Class, Poltrona, CodLin, CodOrig, CodDes, TipVenda, Tipo, Tarifa, TaxaEmb, Seguro, Pedagio,"
    "  Balsa, ExcBag, NomePass) VALUES (91201, '912', '0001', 'BPe', '1', '0000091201', '2030-03-14 09:30:00', '09:30:00',"
    "  '2030-03-20', '9121', 'P91', 'N', 'Z9', 'CV', 'EX', '12', '1001', '0002', '0003', 'N', 'N', 80, 5, 0, 0, 0, 0, 'Rui Lopes');"
    " INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, IntermediacaoValor, TaxaServicoValor, ICMSPercentagem) VALUES"
    "  (91201, 2.5, 1.2, 12);"
    " INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada, Pessoa_Id_Vendedor, DataRegistro, Sistema) VALUES"
    "  (91201, 91201, 'Venda', 1, 91201, '2030-03-14', 'Agência'), (91202, 91201, 'Venda', 1, 91201, '2030-03-14', 'Agência');"
    " INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id) VALUES (91201, 91201);"
    " INSERT INTO VendaPagamento (Venda_Id, Tipo, Valor) VALUES (91201, 'Dinheiro', 60), (91201, 'Cartão de crédito', 28.7)";

// The seed is passed as a template argument by reference, which is why kDados is an object at
// namespace scope and not a temporary. Both tests just read these rows, so they can run in either
// order.
class PassagensPdv : public e2e::EventoNoServidor<kDados> {};

// Every field of the ticket list, in order, with its type and size and the value of the one ticket.
void ConferirLista(const rtl::TBytes& pacote)
{
    using namespace data;
    // The included file supplies the initialisers of this array, and the using directive above
    // lets it name field types without their namespace. The order of its entries matters, since
    // the list is checked in field order.
    static const CampoEsperado kCampos[] = {
#include "tests/e2e/passagens/CamposPassagemAgente.inc"
    };
    data::TClientDataSet cds;
    cds.SetData(pacote);
    // The period and agent must select exactly the one seeded ticket. In a helper, ASSERT leaves
    // the helper alone: the calling test is marked as failed but goes on.
    ASSERT_EQ(cds.RecordCount(), 1);
    e2e::ConferirCampos(cds, kCampos);
}

} // namespace

TEST_F(PassagensPdv, PointOfSaleReadsTheAgentTicketListAndATicketlessSaleOverTcp)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    // Agency, agent, company, first and last day, then two flags. Both bounds are midnight of 14
    // March 2030, yet the ticket sold at 09:30 that day has to be listed, so the last bound stands
    // for its whole day.
    bj::value lista = pdv.Execute("TSMAgencia.ListarPassagemAgente",
                                  {"9121", "P91", "0001", "2030-03-14 00:00:00.000", "2030-03-14 00:00:00.000", false, false});
    ASSERT_TRUE(lista.as_object().contains("result")) << bj::serialize(lista).substr(0, 400);
    // Over TCP the packet is the first value of the "result" array.
    ConferirLista(Bytes(lista.at("result").at(0)));

    // Sale 91202 exists but has no row in VendaItemBPe. The answer is then the number 0 in the
    // place of a packet, so a client has to look for it before decoding.
    bj::value semItens = pdv.Execute("TSMAgencia.ListarPassagensPorVenda", {91202});
    EXPECT_EQ(bj::serialize(semItens), R"({"result":[0]})");
    // The second version takes one more flag and gives the same 0 for a sale without items.
    bj::value v2 = pdv.Execute("TSMAgencia.ListarPassagensPorVenda_v2", {91202, false});
    EXPECT_EQ(bj::serialize(v2), R"({"result":[0]})");
    // The same method on the sale that has a ticket, to show that the value is then a packet.
    bj::value comItens = pdv.Execute("TSMAgencia.ListarPassagensPorVenda", {91201});
    ASSERT_TRUE(comItens.as_object().contains("result")) << bj::serialize(comItens).substr(0, 400);
    // The two fields of the one row are joined with a bar. Bilhete keeps its leading zeros, as it
    // is text and not a number.
    EXPECT_EQ(movimentotest::CamposDoPacote(Bytes(comItens.at("result").at(0)), {"Id", "Bilhete"}),
              std::vector<std::string>{"91201|0000091201"});
}

TEST_F(PassagensPdv, WebClientReadsTheSameOverRest)
{
    const std::string base = "/datasnap/rest/TSMAgencia/";
    // The arguments travel as path segments in the order of the TCP call. The dates have no time
    // part here, and the same one-ticket list is expected for them.
    auto lista = Get(servidor_->HttpPort, base + "ListarPassagemAgente/9121/P91/0001/2030-03-14/2030-03-14/false/false", Web());
    ASSERT_EQ(lista.Status, 200) << lista.Body.substr(0, 400);
    // The REST body is the value itself, without a "result" wrapper, so it is decoded whole.
    ConferirLista(Bytes(lista.Json()));

    auto semItens = Get(servidor_->HttpPort, base + "ListarPassagensPorVenda/91202", Web());
    ASSERT_EQ(semItens.Status, 200) << semItens.Body;
    // The bare number again, where TCP wraps it as {"result":[0]}.
    EXPECT_EQ(semItens.Body, "0");
}
