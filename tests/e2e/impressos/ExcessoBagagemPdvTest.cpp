// The excess-baggage confirmation served by korvane-servidor, as a point of sale calls it over TCP and
// a web client over REST: an excess ticket on a computerised printed form comes back with its flat
// print layout, the objects and outs in the call's order.
#include "common/uTipo/Comum.h"
#include "common/uTipo/Impresso.h"
#include "common/uTipo/Passagem.h"
#include "platform/json/Transfer.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using e2e::Basic;
using e2e::Pdv;
using e2e::Servidor;
using e2e::TcpClient;
using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;
using namespace std::chrono_literals;
namespace bj = boost::json;

namespace {

// Companies 96031 (the form's) and 96030 (the agency's vouchers), ids 9603000 to 9603099.
const char* const kApagar =
    "DELETE C FROM MyOrb.MSGPA50Complemento C JOIN MyOrb.MSGPA50 P ON P.Id = C.MSGPA50_Id"
    "  WHERE P.Codigo IN ('96031', '96030');"
    " DELETE V FROM MyOrb.PassagemVinculo V JOIN MyOrb.MSGPA50 P ON P.Id = V.Passagem_Id_Vinculada"
    "  WHERE P.Codigo IN ('96031', '96030');"
    " DELETE FROM ExcessoBagagem WHERE Passagem_Id_Bilhete = 9603001;"
    " DELETE FROM MyOrb.MSGPA50 WHERE Codigo IN ('96031', '96030');"
    " DELETE FROM MyOrb.MSATA63 WHERE CCODIGO IN ('96031', '96030');"
    " DELETE FROM VendaItem WHERE Venda_Id = 9603001; DELETE FROM VendaItemBPe WHERE Venda_Id = 9603001;"
    " DELETE FROM Venda WHERE Id = 9603001; DELETE FROM BPeNumeracao WHERE Agencia = 'F961';"
    " DELETE FROM FormularioCampo WHERE Formulario_Id = 9603001; DELETE FROM Formulario WHERE Id = 9603001;"
    " DELETE FROM ProdutoFormulario WHERE Id = 9603001; DELETE FROM ProdutoImpressora WHERE Id = 9603001;"
    " DELETE FROM ProdutoImpresso WHERE Id = 9603001; DELETE FROM Produto WHERE Id = 9603001;"
    " DELETE FROM ModeloImpresso WHERE Id = 9603001; DELETE FROM SerieImpresso WHERE Id = 9603001;"
    " DELETE FROM Seccionamentopdv WHERE Id = 9603001;"
    " DELETE FROM PessoaEmpresa WHERE Id BETWEEN 9603000 AND 9603099; DELETE FROM Pessoa WHERE Id BETWEEN 9603000 AND 9603099;"
    " DELETE FROM Seccionamento WHERE Id = 9603001;";

// Sent as the session's Terminal_Id. It equals both the Seccionamentopdv row and
// ProdutoImpressora.SeccionamentoPDV_Id, so change all three together or the printer lookup no
// longer finds IMP-BAGAGEM.
const int kTerminal = 9603001;

// One server process and one set of seeded rows serve the whole suite. A test that adds tickets
// leaves them for the next one, so a new test needs form numbers of its own, inside 1 to 900 and
// other than 200, 250 and 251.
class ExcessoBagagemPdv : public ::testing::Test {
protected:
    // The rows go in before the server starts, so whatever it reads at start-up already holds
    // them.
    static void SetUpTestSuite()
    {
        e2e::ResetTables(); // the web user "web" / "Senha" and terminal 7
        // kApagar runs first so that rows left by an interrupted run can't collide with the fixed
        // ids. Inside it the order matters too: the complements and links are found through a join
        // with MSGPA50, so they must go while the tickets still exist.
        ExecRaw(std::string(kApagar) +
                // Agency F961 sells at terminal 9603001; its vouchers (which a printed form's ticket gets)
                // are numbered for company 96031 and issued by 96030.
                "INSERT INTO Pessoa (Id, Nome, NomeUsual) VALUES (9603001, 'Viação Voucher', 'Voucher'),"
                " (9603002, 'Viação Formulário', 'Formulário');"
                "INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (9603001, '96030', 9603001), (9603002, '96031', 9603002);"
                "INSERT INTO Seccionamento (Id, Codigo, Nome, Pessoa_Id_Emitente) VALUES (9603001, 'F961', 'Agência Bagagem', 9603001);"
                "INSERT INTO Seccionamentopdv (Id, Seccionamento_Id, Descricao) VALUES (9603001, 9603001, 'Caixa bagagem');"
                "INSERT INTO BPeNumeracao (Empresa, Agencia, Modelo, Serie, UltimoBilhete) VALUES ('96031', 'F961', 'VOUCHER', '1', 10);"
                // The computerised form EXB / X9: template 9603001 for numbers 1 to 900, printed on "IMP-BAGAGEM".
                "INSERT INTO ModeloImpresso (Id, Codigo) VALUES (9603001, 'EXB');"
                "INSERT INTO SerieImpresso (Id, Codigo) VALUES (9603001, 'X9');"
                "INSERT INTO Produto (Id, Codigo, Descricao, Pessoa_Id_Empresa, Tipo)"
                " VALUES (9603001, 'EXB96031', 'Bilhete de excesso', 9603002, 'Impresso');"
                "INSERT INTO ProdutoImpresso (Id, Produto_id, ModeloImpresso_id, SerieImpresso_id, Informatizado)"
                " VALUES (9603001, 9603001, 9603001, 9603001, 1);"
                "INSERT INTO ProdutoImpressora (Id, SeccionamentoPDV_Id, Produto_Id, Impressora)"
                " VALUES (9603001, 9603001, 9603001, 'IMP-BAGAGEM');"
                "INSERT INTO Formulario (Id, Descricao, Altura, Largura, LPP) VALUES (9603001, 'Excesso', 500, 700, '44');"
                "INSERT INTO ProdutoFormulario (Id, Produto_Id, Formulario_Id, NumeroInicial, NumeroFinal)"
                " VALUES (9603001, 9603001, 9603001, 1, 900);"
                "INSERT INTO FormularioCampo (Id, Formulario_Id, Nome, Superior, Esquerda, FonteTamanho, FonteNegrito,"
                " FonteItalico, FonteSublinhado, Imprimir, Prefixo, Sufixo, FormatarValor) VALUES"
                " (9603001, 9603001, 'NomePassageiro', 10, 50, 10, 1, 0, 1, 1, NULL, NULL, 0),"
                " (9603002, 9603001, 'ValorTarifa', 20, 5, 8, 0, 1, 0, 1, 'R$ ', ' *', 1),"
                " (9603003, 9603001, 'Poltrona', 30, 10, 8, 0, 0, 0, 1, 'Poltrona: ', NULL, 0);"
                // The passenger's ticket, number 200 of the form.
                "INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, CodLin, TipLin, TipoBilh, Sentido,"
                " Poltrona, NomePass, NumDoc, Tarifa, Venda, Viagem, Saida, HorInic, HorPart, SitBilh) VALUES"
                " (9603001, '96031', '96031', '       EXB', '   X9', '0000000200', 'L960', '3', '01', '1', '07', 'ANA BAGAGEM',"
                "  '123', 80, '2027-03-01 10:00:00', '2027-03-02', '2027-03-02', '08:00:00', '08:00:00', 'N');"
                "INSERT INTO Venda (Id, Seccionamento_Id, Tipo) VALUES (9603001, 9603001, 'Venda');"
                "INSERT INTO Parametro (Nome, Valor) VALUES ('BPeHabilitado_Seccionamento', '0');");
        // Owned by the suite through a raw pointer and deleted in TearDownTestSuite. Its TcpPort
        // and HttpPort are read from the object, so no port is fixed in the tests.
        servidor_ = new Servidor(KORVANE_SERVIDOR_PATH);
    }
    static void TearDownTestSuite()
    {
        // The server stops before the rows are deleted, so it can't read or write them halfway
        // through the clean-up.
        delete servidor_;
        servidor_ = nullptr;
        ExecRaw(kApagar);
    }

    // Base ticket 9603001 (EXB / X9 number 200), an excess of 35,50 on form number `numero`.
    static bj::array Entradas(int numero)
    {
        // The passenger's ticket is named by company, form model, series and number. NomePass and
        // Poltrona are left unset on purpose: the checks below show the name filled in by the
        // server and the seat printed empty.
        auto p = std::make_shared<TMSGPA50>();
        p->Empresa = "96031";
        // Ticket rows keep these keys at fixed widths: the model right-aligned in 10 characters,
        // the series in 5 and the number zero-filled to 10. They must match the seeded row blank
        // for blank, while the TImpresso below carries the bare EXB and X9 of the model and series
        // tables.
        p->Modelo = "       EXB";
        p->Serie = "   X9";
        p->Bilhete = "0000000200";
        // The charge for the excess, not the base ticket's fare of 80. The same 35.5 is read back
        // as 35,50 in the layout and 35.5000 in the new row.
        p->Tarifa = rtl::Currency(35.5);
        p->CodAgExt = "F961";
        auto i = std::make_shared<TImpresso>();
        i->Empresa_Codigo = "96031";
        i->Modelo_Codigo = "EXB";
        i->Serie_Codigo = "X9";
        // The number the excess ticket will take, not that of the base ticket. It has to fall in
        // the template's range 1 to 900 for a layout to come back.
        i->Bilhete_Numero = numero;
        // Agrees with Informatizado = 1 on the seeded ProdutoImpresso row.
        i->Informatizado = true;
        auto s = std::make_shared<TSessao>();
        s->Seccionamento_Codigo = "F961";
        s->Seccionamento_Nome = "Agência Bagagem";
        s->Terminal_Id = kTerminal;
        // Arguments are positional, eight in all, and the JSON types count: objects in the
        // marshaller's form, then plain numbers, booleans and text. Both the TCP and the REST call
        // send this same array.
        return {json::Marshal<TMSGPA50>(p), json::Marshal<TImpresso>(i), 9603001, json::Marshal<TSessao>(s), false, "",
                false, 9603001};
    }
    static inline Servidor* servidor_ = nullptr;
};

// The form's template: the passenger and the fare of the excess ticket; it has no seat of its own.
const char* const kLayout =
    "ANA BAGAGEM_10_50___10_True_False_True@35,50_20_5_R$ _ *_8_False_True_False@_30_10_Poltrona: __8_False_False_False@";

// The steps build on each other: 250 is issued over TCP, 251 over REST, and the last call repeats
// 250. The refusal at the end is only reached because the first call kept its ticket.
TEST_F(ExcessoBagagemPdv, AnExcessTicketOnAComputerisedForm)
{
    TcpClient pdv(servidor_->TcpPort);
    // Logs on as terminal 7 from ResetTables. Without a session the calls below would fail for
    // another reason, hence the ASSERT.
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    bj::value r = pdv.Execute("TSMImpressos.ConfirmarExcessoBagagem_v3", Entradas(250));
    // Stops here on an error reply, since at("result") would throw; the serialised reply then
    // shows the server's message.
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    // Passagem, Impresso, Layout, Impressora, LPP, Altura, Largura, Sessao, pPassagem_Id, the result.
    const bj::array& a = r.at("result").as_array();
    // Nine objects and outs plus the function's own result. The size is asserted because the
    // checks below index up to 9.
    ASSERT_EQ(a.size(), 10u) << bj::serialize(r);
    // Each FormularioCampo row gives one record closed by "@", its parts joined by "_": value,
    // top, left, prefix, suffix, font size, bold, italic, underline. The fare row (20, 5, 'R$ ', '
    // *', 8, 0, 1, 0) gives "35,50_20_5_R$ _ *_8_False_True_False@". A NULL prefix or suffix
    // leaves nothing between its underscores, and the seat's record starts with "_" because it has
    // no value.
    EXPECT_EQ(std::string(a[2].as_string()), kLayout);
    // Comes from the ProdutoImpressora row that ties this terminal to the form's product.
    EXPECT_EQ(a[3].as_string(), "IMP-BAGAGEM");
    // Lines per page travel as text, unlike the height and width below, which are numbers.
    EXPECT_EQ(a[4].as_string(), "44");
    EXPECT_EQ(a[5].to_number<int>(), 500);
    EXPECT_EQ(a[6].to_number<int>(), 700);
    EXPECT_EQ(a[9].as_bool(), true);
    // The id handed back belongs to the new excess ticket, not to the passenger's, so the two
    // queries below can look the row up directly.
    const std::string id = std::to_string(a[8].to_number<int>());
    // Form number 250 is stored zero-filled to ten digits and the type becomes 13. The passenger's
    // name was not in the request; it equals the one on base ticket 9603001.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Codigo, Bilhete, Tarifa, TipoBilh, NomePass) FROM MyOrb.MSGPA50 WHERE Id = " + id),
              "96031|0000000250|35.5000|13|ANA BAGAGEM");
    // The link row is found by the new ticket's id and must point back to the base ticket.
    EXPECT_EQ(ScalarRaw("SELECT Passagem_Id_Bilhete FROM ExcessoBagagem WHERE Passagem_Id_Excesso = " + id), "9603001");

    // REST: the same call by POST; REST answers with the first value alone (the passenger's ticket).
    const auto rest = e2e::HttpExchange(servidor_->HttpPort, "POST", "/datasnap/rest/TSMImpressos/%22ConfirmarExcessoBagagem_v3%22/",
                                        {{"Authorization", Basic("web", "Senha")}},
                                        bj::serialize(bj::object{{"_parameters", Entradas(251)}}), 20s);
    // Asserted before parsing, so a failure prints the body as it came.
    ASSERT_EQ(rest.Status, 200) << rest.Body;
    const bj::value corpo = bj::parse(rest.Body);
    EXPECT_EQ(corpo.at("type"), "uTipo.TMSGPA50") << rest.Body;
    // Still number 200: the first value is the base ticket, so the new ticket's id can't be read
    // from this answer.
    EXPECT_EQ(corpo.at("fields").at("Bilhete"), "0000000200") << rest.Body;
    // With no id at hand, the new row is found by its number and type 13; a count of 1 also rules
    // out a duplicate.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE Codigo = '96031' AND Bilhete = '0000000251' AND TipoBilh = '13'"),
              "1");

    // The same form number again is refused, behind the prefix.
    r = pdv.Execute("TSMImpressos.ConfirmarExcessoBagagem_v3", Entradas(250));
    ASSERT_TRUE(r.as_object().contains("error")) << bj::serialize(r);
    // rfind with position 0 matches only at the start of the text, so this compares the prefix and
    // leaves what follows the "\r" open. The number in the message is the passenger's ticket 200,
    // not the refused form number 250.
    EXPECT_EQ(std::string(r.at("error").as_string()).rfind("1250 ConfirmarExcessoBagagem - Erro ao gravar a passagem número 0000000200.\r", 0),
              0u)
        << bj::serialize(r);
}

} // namespace
