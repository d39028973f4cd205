// The look-up module served by korvane-servidor on the test database, called as a point of sale
// calls it over TCP and as a web client calls it over REST.
#include "platform/data/ClientDataSet.h"
#include "tests/e2e/evento/EventoNoServidor.h"
#include "tests/support/Cenario.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

using e2e::Basic;
using e2e::Bytes;
using e2e::Get;
using e2e::Pdv;
using e2e::TcpClient;
namespace bj = boost::json;

namespace {

// Puts agency 0012 (Id 12) of Curitiba into the test database and asks the running server about it
// over TCP and REST. The tests pin the exact answers of both channels: single values, the whole
// packet, refusals with their texts, an oversized filter and a missing or empty web password. They
// write no rows of their own, so they share the server in any order. kDados is a std::string put
// together at run time; the fixture takes it by reference as its template argument and reads it
// when the suite starts.
const std::string kDados =
    "DELETE FROM Pais; DELETE FROM PaisRegiao; DELETE FROM UF; DELETE FROM Localidade;"
    "INSERT INTO Pais VALUES (1, 'Brasil'); INSERT INTO PaisRegiao VALUES (1, 1, 'Brasil');"
    "INSERT INTO UF (Id, Nome, Sigla, TimeZone, Pais_Id, PaisRegiao_Id) VALUES (1, 'Paraná', 'PR', -180, 1, 1);"
    "INSERT INTO Localidade (Id, Nome, UF_Id) VALUES (1, 'Curitiba', 1);"
    + korvane::test::Cenario()
          .Agencia(12, "0012", "Rodoviária de Curitiba").Com("Tipo", "Agência Própria").Com("Localidade_Id", 1)
          .Sql();

using EventoPdv = e2e::EventoNoServidor<kDados>;

TEST_F(EventoPdv, PointOfSaleLooksUpAnAgencyOverTcp)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));

    // The code "0012" is text and the id a JSON number; over TCP even a single value sits in the
    // result array.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMEvento.Seccionamento_Id", {"0012"})), R"({"result":[12]})");
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMEvento.Seccionamento_Tipo", {"9999"})),
              R"({"error":"Seccionamento não cadastrado ou indisponivel: 9999"})");

    // The agency's packet, decoded and checked field by field.
    bj::value r = pdv.Execute("TSMEvento.SeccionamentoSetText", {"12", ""});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    data::TClientDataSet cds;
    cds.SetData(Bytes(r.at("result").at(0)));
    // A local type without the expected value that e2e::CampoEsperado holds: layout and row are
    // checked apart here, the row by field name.
    struct Campo {
        const char* nome;
        data::TFieldType tipo;
        int tamanho;
    };
    const Campo esperado[] = {{"Id", data::ftInteger, 0},         {"Nome", data::ftString, 60},
                              {"Codigo", data::ftString, 10},     {"Localidade", data::ftString, 60},
                              {"UF", data::ftString, 2},          {"Pais", data::ftString, 60}};
    // Fatal, because the loop below indexes both the packet and esperado up to 6 and would run
    // past a shorter packet.
    ASSERT_EQ(cds.FieldCount(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(cds.Fields(i).FieldName(), esperado[i].nome);
        EXPECT_EQ(cds.Fields(i).DataType(), esperado[i].tipo) << esperado[i].nome;
        EXPECT_EQ(cds.Fields(i).Size(), esperado[i].tamanho) << esperado[i].nome;
    }
    ASSERT_EQ(cds.RecordCount(), 1);
    EXPECT_EQ(cds.FieldByName("Id").AsInteger(), 12);
    EXPECT_EQ(cds.FieldByName("Nome").AsString(), "Rodoviária de Curitiba");
    EXPECT_EQ(cds.FieldByName("Codigo").AsString(), "0012");
    // These three come through the chain of kDados: Seccionamento.Localidade_Id 1,
    // Localidade.UF_Id 1, then UF.Pais_Id 1. Changing one of those ids changes what the packet
    // shows.
    EXPECT_EQ(cds.FieldByName("Localidade").AsString(), "Curitiba");
    EXPECT_EQ(cds.FieldByName("UF").AsString(), "PR");
    EXPECT_EQ(cds.FieldByName("Pais").AsString(), "Brasil");
}

TEST_F(EventoPdv, WebClientCallsTheLookUpsOverRest)
{
    auto uf = Get(servidor_->HttpPort, "/datasnap/rest/TSMEvento/Seccionamento_UF/0012", Web());
    EXPECT_EQ(uf.Status, 200);
    EXPECT_EQ(uf.ContentType, "application/json");
    EXPECT_EQ(uf.Body, R"("PR")"); // a one-value result comes alone

    // The closing // passes an empty second argument, the counterpart of "" in the TCP call.
    auto pacote = Get(servidor_->HttpPort, "/datasnap/rest/TSMEvento/SeccionamentoSetText/12//", Web());
    ASSERT_EQ(pacote.Status, 200) << pacote.Body;
    data::TClientDataSet cds;
    cds.SetData(Bytes(pacote.Json()));
    EXPECT_EQ(cds.FieldByName("Nome").AsString(), "Rodoviária de Curitiba");

    auto erro = Get(servidor_->HttpPort, "/datasnap/rest/TSMEvento/Seccionamento_Tipo/9999", Web());
    EXPECT_EQ(erro.Status, 500);
    EXPECT_EQ(erro.Body, R"({"error":"Seccionamento não cadastrado ou indisponivel: 9999"})");

    // The credentials of the server are not a client's to read.
    auto senha = Get(servidor_->HttpPort, "/datasnap/rest/TSMEvento/Parametro/DataSnapWebPassword/", Web());
    EXPECT_EQ(senha.Status, 500);
    // "Senha" is the web user's password on the test tables. The whole body is searched, since an
    // error text could quote the value as well.
    EXPECT_EQ(senha.Body.find("Senha"), std::string::npos);
}

// A filter far longer than any client sends is refused with a short echo, and the server goes on.
TEST_F(EventoPdv, AHugeFilterIsRefusedAndTheServerGoesOnServing)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    const std::string filtro = "AND " + std::string(100000, 'a') + " = 1";
    // The filter is 4 + 100000 + 4 = 100008 bytes long; the echo keeps the first 200, here "AND "
    // and 196 letters, and ends in an ellipsis character. substr counts bytes, which equal
    // characters as the filter is plain ASCII.
    const std::string recusa = "Filtro não aceito: " + filtro.substr(0, 200) + "…";
    for (const char* metodo : {"TSMEvento.SeccionamentoSetText", "TSMEvento.UFSetText"}) {
        bj::value r = pdv.Execute(metodo, {"0001", filtro});
        ASSERT_TRUE(r.as_object().contains("error")) << metodo;
        EXPECT_EQ(r.at("error").as_string(), recusa) << metodo;
    }
    // Same connection as the two refusals, so they must leave the session usable.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMEvento.Seccionamento_Id", {"0012"})), R"({"result":[12]})");

    // Here the length travels in the URL instead of a message. The expected text is the look-up
    // module's own refusal, so a request turned away earlier for its long path would fail the
    // test.
    const std::string letras(27000, 'A');
    auto longa = Get(servidor_->HttpPort, "/datasnap/rest/TSMEvento/SeccionamentoSetText/0002/" + letras, Web());
    EXPECT_EQ(longa.Status, 500);
    EXPECT_EQ(longa.Json().at("error").as_string(), "Filtro não aceito: " + letras.substr(0, 200) + "…");
    EXPECT_EQ(Get(servidor_->HttpPort, "/datasnap/rest/TSMEvento/Seccionamento_UF/0012", Web()).Body, R"("PR")");
    // Asks the process started for the suite, besides the answer it has just given.
    EXPECT_TRUE(servidor_->Process->Running());
}

TEST_F(EventoPdv, RestWithoutTheWebPasswordIsRefused)
{
    auto r = Get(servidor_->HttpPort, "/datasnap/rest/TSMEvento/Seccionamento_Id/0012");
    EXPECT_EQ(r.Status, 401);
    // The right user with an empty password must fare no better than the request above, which has
    // no Authorization header at all.
    r = Get(servidor_->HttpPort, "/datasnap/rest/TSMEvento/Seccionamento_Id/0012", {{"Authorization", Basic("web", "")}});
    EXPECT_EQ(r.Status, 401);
}

} // namespace
