// The agency, sales and printed-forms modules served by korvane-servidor on the boarding demo
// (db/seed/*/100_Embarque.sql), called as a point of sale calls them over TCP and a web client over
// REST.
#include "platform/data/ClientDataSet.h"
#include "platform/rpc/Convert.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/support/Cenario.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <chrono>

using e2e::Basic;
using e2e::Get;
using e2e::Pdv;
using e2e::Servidor;
using e2e::TcpClient;
using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;
namespace bj = boost::json;
using namespace std::chrono_literals;

namespace {

// Loads the demo once and keeps one server for the whole suite. Rows are not restored between
// tests, so a new test must not count on tags or locks that another one changes: the baggage test
// uses up tags 2 and 3, and the list test releases a lock.
class AgenciaPdv : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        e2e::ResetTables(); // the web user "web" / "Senha" and terminal 7
        // The rows the demo names from the earlier seed files, then the demo rows themselves.
        ExecRaw(R"SQL(
DELETE FROM Seccionamento; DELETE FROM Seccionamentopdv; DELETE FROM UF; DELETE FROM Localidade; DELETE FROM TipoVeiculo;
DELETE FROM TipoBilhete; DELETE FROM Pessoa; DELETE FROM PessoaEmpresa; DELETE FROM PessoaFuncionario; DELETE FROM Usuarios;
DELETE FROM Permissoes; DELETE FROM Linha; DELETE FROM Horario; DELETE FROM Viagem; DELETE FROM ViagemItem;
DELETE FROM ComplementoRota; DELETE FROM Embarque; DELETE FROM EmbarqueSituacao; DELETE FROM EmbarqueItem;
DELETE FROM EmbarqueItemBagagem; DELETE FROM ModeloImpresso; DELETE FROM SerieImpresso; DELETE FROM Produto;
DELETE FROM ProdutoImpresso; DELETE FROM ProdutoIndividual; DELETE FROM ALPPassagemEmitida; DELETE FROM AlpPassagemCheckin;
DELETE FROM MyOrb.MSGPA50; DELETE FROM MyOrb.MSATA63; DELETE FROM MyOrb.PassagemVinculo;
INSERT INTO UF (Id, Nome, Sigla, TimeZone) VALUES (1, 'São Paulo', 'SP', -180), (2, 'Rio de Janeiro', 'RJ', -180),
  (5, 'Amazonas', 'AM', -240);
INSERT INTO Localidade (Id, Nome, UF_Id) VALUES (1, 'São Paulo', 1), (2, 'Campinas', 1), (3, 'Rio de Janeiro', 2),
  (6, 'Manaus', 5);
)SQL" + korvane::test::Cenario()
      .Agencia(2, "0002", "Rodoviária do Tietê").Com("Localidade_Id", 1)
      .Agencia(3, "0003", "Rodoviária de Campinas").Com("Localidade_Id", 2)
      .Agencia(4, "0004", "Rodoviária Novo Rio").Com("Localidade_Id", 3)
      .Agencia(8, "0008", "Rodoviária de Manaus").Com("Localidade_Id", 6)
      .Sql() + R"SQL(
INSERT INTO Seccionamentopdv (Id, Seccionamento_Id, Descricao) VALUES (7, 2, 'Tietê guichê 1');
INSERT INTO TipoVeiculo (Id, Descricao_Empresa, CategoriaSAT) VALUES (1, 'Double Deck', '06');
INSERT INTO TipoBilhete (Id, Codigo, Descricao) VALUES (1, '01', 'Normal'), (8, '08', 'Gratuidade');
INSERT INTO Pessoa (Id, NomeUsual) VALUES (1, 'Viação Korvane');
INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (1, '00001', 1);
INSERT INTO ComplementoRota (Id, Seccionamento_Id) VALUES (1, 2), (2, 3);
)SQL");
        // The demo has two scripts, one for the main database and one that runs against MyOrb.
        // Both follow the base rows above, which they refer to, and the server is started only
        // once everything is loaded.
        ExecRaw(korvane::test::ReadText(korvane::test::SourcePath("db/seed/ZGV/100_Embarque.sql")));
        ExecRaw(korvane::test::ReadText(korvane::test::SourcePath("db/seed/MyOrb/100_Embarque.sql")), "MyOrb");
        servidor_ = new Servidor(KORVANE_SERVIDOR_PATH);
    }
    // gtest runs this once after the last test, so the server outlives every client the tests
    // open. The pointer is cleared so that it does not dangle.
    static void TearDownTestSuite()
    {
        delete servidor_;
        servidor_ = nullptr;
    }

    static std::map<std::string, std::string> Web() { return {{"Authorization", Basic("web", "Senha")}}; }

    // A REST POST of a method (quoted, so not its "update" form) with the inputs in the body.
    static e2e::RawHttpReply Post(const std::string& metodo, const bj::array& inputs)
    {
        // The inputs travel as an array under "_parameters", in the order of the method's
        // parameters. This lets a whole marshalled object be passed, which would not fit in a
        // path.
        return e2e::HttpExchange(servidor_->HttpPort, "POST", "/datasnap/rest/" + metodo + "/", Web(),
                                 bj::serialize(bj::object{{"_parameters", inputs}}), 10s);
    }
    // Metodo("TSMAgencia", "X") gives TSMAgencia/%22X%22, the quoted form that Post expects.
    static std::string Metodo(const std::string& classe, const std::string& nome) { return classe + "/%22" + nome + "%22"; }

    // The boarding-list request of today's 10:00 trip of line 2001 at 0002, as the client marshals it.
    static bj::value Pedido(int usuario)
    {
        // The envelope names the class in "type" and holds its values in "fields". Dates are sent
        // as day numbers, while the hour is sent as text. Both dates are today's, so the demo trip
        // has to be seeded for the current day, and a run that crosses midnight could miss it.
        return bj::value{{"type", "uTipo.TConsultaEmbarqueAgencia"},
                         {"id", 1},
                         {"fields",
                          {{"Embarque_Codigo", "0002"},
                           {"Linha_Codigo", "2001"},
                           {"Horario_Sentido", "Ida"},
                           {"Viagem_DataSaida", static_cast<double>(rtl::Date())},
                           {"Viagem_HoraSaida", "10:00"},
                           {"Viagem_DataViagem", static_cast<double>(rtl::Date())},
                           {"SomenteNaoEmbarcadaApp", false},
                           {"Usuario_Id", usuario}}}};
    }
    // Builds a baggage tag request in which only the ticket and the tag number vary. Boarding 100,
    // user 81 and the stock 00001/ETQ/B stay fixed and must match the demo rows.
    static bj::value Etiqueta(int passagem, int numero)
    {
        return bj::value{{"type", "uTipo.TConsultaEmbarqueItemBagagem"},
                         {"id", 1},
                         {"fields",
                          {{"Embarque_Id", 100},
                           {"Passagem_Id", passagem},
                           {"Empresa", "00001"},
                           {"Modelo", "ETQ"},
                           {"Serie", "B"},
                           {"Numero", numero},
                           {"EmbarqueUsuario_Id", 81},
                           {"EmbarqueDataHora", static_cast<double>(rtl::Now())}}}};
    }
    // Reads the tag's used flag straight from the table as "0" or "1", so the tests see what was
    // stored and not just what the server answered.
    static std::string Usado(int numero)
    {
        return ScalarRaw("SELECT Utilizado FROM ProdutoIndividual WHERE Produto_Id = 80 AND Numero = " + std::to_string(numero));
    }
    static Servidor* servidor_;
};

Servidor* AgenciaPdv::servidor_ = nullptr;

// The demo list at 0002, as both transports deliver it: seat-less ticket 10004 first (its seat from
// the history), then the seats in order; the type-08 ticket and the one boarding at 0003 are left out.
void ConfereLista(const rtl::TBytes& pacote)
{
    data::TClientDataSet cds;
    cds.SetData(pacote);
    ASSERT_EQ(cds.RecordCount(), 4);
    ASSERT_EQ(cds.FieldCount(), 24);
    EXPECT_EQ(cds.FieldByName("Id").AsInteger(), 10004);
    EXPECT_EQ(cds.FieldByName("Poltrona").AsString(), "04");
    // Passagem_Poltrona is the ticket's own seat and stays null, while Poltrona shows the 04 that
    // was found elsewhere. For ticket 10001, checked next, both are 01.
    EXPECT_TRUE(cds.FieldByName("Passagem_Poltrona").IsNull());
    EXPECT_EQ(cds.FieldByName("ComoNaoEmbarcada").AsInteger(), 1);
    cds.Next();
    struct Campo {
        const char* nome;
        const char* valor;
    } esperados[] = {
        {"Id", "10001"}, {"Poltrona", "01"}, {"Codigo", "00001"}, {"Modelo", "BPE"}, {"Serie", "1"},
        {"Bilhete", "0000010001"}, {"Passagem_Poltrona", "01"}, {"TipoBilhete_Descricao", "Normal"},
        {"SeccEmbarque_Nome", "0002 - Rodoviária do Tietê"}, {"SeccDesembarque_Nome", "0004 - Rodoviária Novo Rio"},
        {"NomePass", "ANA LIMA"}, {"NumDoc", "11122233"}, {"OrgExp", "SSP"}, {"Fone", "(11) 95555-0000"},
        {"ComoNaoEmbarcada", "0"}, {"Embarque_Id", "100"}, {"EmbarqueRealizadoTipo", "Agência"},
        {"Embarque_Situacao", "Pendente"}, // the two-hour-old lock, released before the list
        {"Usuario_Situacao", "8002 - Tiago Agente"}, {"Usuario_Id", "81"}, {"Viagem_Id", "1000"},
    };
    // Every value is compared through AsString, integers included, which lets one table cover
    // mixed field types. The field name is printed on failure, since the line alone would not tell
    // which entry differed.
    for (const Campo& c : esperados) EXPECT_EQ(cds.FieldByName(c.nome).AsString(), c.valor) << c.nome;
    EXPECT_TRUE(cds.FieldByName("EmbarqueRealizadoApp").AsBoolean());
    EXPECT_FALSE(cds.FieldByName("CheckInWEB").AsBoolean());
    EXPECT_FALSE(cds.FieldByName("DataHora_Situacao").IsNull());
    cds.Next();
    EXPECT_EQ(cds.FieldByName("Id").AsInteger(), 10002);
    cds.Next();
    EXPECT_EQ(cds.FieldByName("Id").AsInteger(), 10003);
    EXPECT_FALSE(cds.FieldByName("EmbarqueRealizadoApp").AsBoolean());
}

} // namespace

TEST_F(AgenciaPdv, BoardingListOverTcpAndRest)
{
    // The TCP call runs first and releases the lapsed lock; the REST call then has to give the
    // same list from the state left behind.
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    bj::value t = pdv.Execute("TSMAgencia.ConsultaEmbarqueAgencia", {Pedido(81)});
    ASSERT_TRUE(t.as_object().contains("result")) << bj::serialize(t);
    // Over TCP the packet is the first element of "result", whereas over REST it is the body
    // itself.
    ConfereLista(rpc::BytesFromJson(t.at("result").at(0)));
    // The locks: 0002's lapsed one is released, the fresh one at 0003 and Manaus's half-hour one stay.
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(Situacao ORDER BY Id) FROM EmbarqueSituacao WHERE Id IN (1001, 1002, 1003)"),
              "Pendente,Bloqueado,Bloqueado");

    auto r = Post(Metodo("TSMAgencia", "ConsultaEmbarqueAgencia"), {Pedido(81)});
    ASSERT_EQ(r.Status, 200) << r.Body;
    ConfereLista(rpc::BytesFromJson(bj::parse(r.Body)));
}

TEST_F(AgenciaPdv, BaggageTagWithItsObject)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    // The flag is checked before the call as well, so the later "1" can only come from this call
    // and not from the seed.
    EXPECT_EQ(Usado(2), "0");
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMAgencia.InformarEtiquetaEmbarqueAgencia", {Etiqueta(10002, 2)})),
              R"({"result":[true]})");
    EXPECT_EQ(Usado(2), "1");
    // Repeating the same tag is an error with a text, not a false result. Clients have to handle
    // the two differently.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMAgencia.InformarEtiquetaEmbarqueAgencia", {Etiqueta(10002, 2)})),
              R"({"error":"Etiqueta já lançada!"})");
    // Ticket 10003 has not boarded.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMAgencia.InformarEtiquetaEmbarqueAgencia", {Etiqueta(10003, 3)})),
              R"({"result":[false]})");

    auto r = Post(Metodo("TSMAgencia", "InformarEtiquetaEmbarqueAgencia"), {Etiqueta(10001, 3)});
    ASSERT_EQ(r.Status, 200) << r.Body;
    EXPECT_EQ(r.Body, "true");
    EXPECT_EQ(Usado(3), "1");
    // Tag 3 was added just now and tag 1 was already there from the demo. Tag 2 is absent since it
    // went to ticket 10002, which is another boarding item.
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(Numero ORDER BY Numero) FROM EmbarqueItemBagagem WHERE EmbarqueItem_Id = 1000"),
              "1,3");
}

TEST_F(AgenciaPdv, PermissionAndStockFlag)
{
    struct Caso {
        const char* usuario;
        const char* resposta;
    } casos[] = {{"80", "true"}, {"81", "false"}, {"82", "false"}};
    // Three users are asked about the same action and only user 80 holds it. A missing permission
    // is a normal answer with status 200 and the body false.
    for (const Caso& c : casos) {
        auto r = Get(servidor_->HttpPort,
                     std::string("/datasnap/rest/TSMVendas/VerificarPermissao/actConcluirEmbarqueConfigurado/") + c.usuario,
                     Web());
        ASSERT_EQ(r.Status, 200) << r.Body;
        EXPECT_EQ(r.Body, c.resposta) << c.usuario;
    }
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMVendas.VerificarPermissao", {"actConcluirEmbarqueConfigurado", 80})),
              R"({"result":[true]})");
    // User 99 has no profile to be found, which is an error and not a "no". In the raw string \r
    // is two characters, a backslash and an r, which is how the serialized JSON writes a carriage
    // return.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMVendas.VerificarPermissao", {"actConcluirEmbarqueConfigurado", 99})),
              R"({"error":"não foi possível determinar o perfil do Usuário!\rTente novamente por favor."})");

    // The model is sent with spaces around it and still finds the ETQ stock. The method returns no
    // value, so "result" is an empty array and the effect has to be read from the table.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMImpressos.MarcarImpressoUtilizado", {"00001", " ETQ ", "B", 5, true})),
              R"({"result":[]})");
    EXPECT_EQ(Usado(5), "1");
    // The last argument is the new state of the flag, so false frees the same form again. This
    // also leaves number 5 as it was before the call above marked it.
    auto r = Get(servidor_->HttpPort, "/datasnap/rest/TSMImpressos/MarcarImpressoUtilizado/00001/ETQ/B/5/false", Web());
    ASSERT_EQ(r.Status, 200) << r.Body;
    EXPECT_EQ(Usado(5), "0");
}
