// The look-up module's lines, schedules and payments served by korvane-servidor on the test database:
// a point of sale over TCP and a web client over REST.
#include "platform/data/ClientDataSet.h"
#include "tests/e2e/evento/EventoNoServidor.h"
#include "tests/support/Cenario.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

using e2e::Bytes;
using e2e::Get;
using e2e::Pdv;
using e2e::TcpClient;
namespace bj = boost::json;

namespace {

const std::string kDados =
    "DELETE FROM Linha; DELETE FROM TipoVeiculo; DELETE FROM MapaPoltrona; DELETE FROM MapaPoltronaItem;"
    "DELETE FROM Horario; DELETE FROM Banco;"
    + korvane::test::Cenario()
          .Agencia(21, "0021", "Rodoviária do Tietê")
          .Agencia(22, "0022", "Rodoviária de Belo Horizonte")
          .Linha(7, "1001", 1).Com("Tipo", "Rodoviário").Com("SeccionamentoOrigem_Id", 21).Com("SeccionamentoDestino_Id", 22)
          .Sql() +
    "INSERT INTO TipoVeiculo (Id, Descricao_Empresa, Descricao_Reduzida, CategoriaSAT) VALUES"
    " (2, 'Executivo', 'EXE', '02');"
    "INSERT INTO MapaPoltrona (Id, Descricao) VALUES (5, 'Executivo 3');"
    "INSERT INTO MapaPoltronaItem (MapaPoltrona_Id, Numero, Linha, Coluna) VALUES (5, 1, 1, 1), (5, 2, 1, 2),"
    " (5, 3, 2, 1);"
    + korvane::test::Cenario()
          .HorarioDaLinha(7, 31, "22:15", "Ida").Com("TipoVeiculo_Id", 2).Com("MapaPoltrona_Id", 5).Com("Intermediario", 1)
          .Com("Seccionamento_Id_Referencia", 21).Com("Confirmado", 1)
          .Sql() +
    "INSERT INTO Banco (Id, Codigo, Nome) VALUES (5, '341', 'Itaú Unibanco S.A.');";

using EventoLinhasPdv = e2e::EventoNoServidor<kDados>;

// Covers the whole column layout of the schedule packet and then, on the same connection, a
// look-up that succeeds and one that fails.
TEST_F(EventoLinhasPdv, PointOfSaleReadsTheSchedulePacketAndABankOverTcp)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));

    // An empty filter asks for every schedule, and the script leaves exactly one, number 31.
    bj::value r = pdv.Execute("TSMEvento.Horario", {""});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    data::TClientDataSet cds;
    cds.SetData(Bytes(r.at("result").at(0)));
    // Each entry gives name, type, size and text, with size 0 for the types that have no length.
    // The 123 of Linha_Descricao fits two names of 60 characters and the three of " x ". Descricao
    // is put together from departure time, direction and line code. MapaPoltrona_Poltronas is 3
    // because the script gives map 5 three seats.
    const e2e::CampoEsperado esperado[] = {
        {"Id", data::ftInteger, 0, "31"},
        {"Linha_Id", data::ftInteger, 0, "7"},
        {"Linha_Codigo", data::ftString, 10, "1001"},
        {"Linha_Descricao", data::ftString, 123, "Rodoviária do Tietê x Rodoviária de Belo Horizonte"},
        {"HoraSaida", data::ftTime, 0, "22:15:00"},
        {"Sentido", data::ftString, 5, "Ida"},
        {"Descricao", data::ftString, 100, "22:15 Ida 1001"},
        {"TipoVeiculo_Id", data::ftInteger, 0, "2"},
        {"TipoVeiculo_Descricao", data::ftString, 60, "Executivo"},
        {"TipoVeiculo_CategoriaSAT", data::ftString, 2, "02"},
        {"Intermediario", data::ftBoolean, 0, "True"},
        {"MapaPoltrona_Id", data::ftInteger, 0, "5"},
        {"MapaPoltrona_Descricao", data::ftString, 60, "Executivo 3"},
        {"MapaPoltrona_Poltronas", data::ftLargeint, 0, "3"},
        {"SeccRef_Id", data::ftInteger, 0, "21"},
        {"SeccRef_Codigo", data::ftString, 10, "0021"},
        {"SeccRef_Nome", data::ftString, 60, "Rodoviária do Tietê"},
    };
    // The count is asserted before the fields are compared, since the comparison needs a current
    // row.
    ASSERT_EQ(cds.RecordCount(), 1);
    e2e::ConferirCampos(cds, esperado);

    // Out values in declaration order, then the result.
    EXPECT_EQ(pdv.Execute("TSMEvento.BancoSetText", {"341"}).at("result"),
              (bj::array{5, "Itaú Unibanco S.A.", true}));
    // No bank has the code 999, and the failure arrives as an error object without any out values.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMEvento.BancoSetText", {"999"})),
              R"({"error":"Banco não cadastrado ou não encontrado"})");
}

TEST_F(EventoLinhasPdv, WebClientCallsTheLineLookUpsOverRest)
{
    auto sentido = Get(servidor_->HttpPort, "/datasnap/rest/TSMEvento/LinhaSetText/1001", Web());
    EXPECT_EQ(sentido.Status, 200);
    // The raw body is compared, so the quotes belong to the expected text: a string result is sent
    // as a JSON string.
    EXPECT_EQ(sentido.Body, R"("Rodoviária do Tietê x Rodoviária de Belo Horizonte")");

    auto banco = Get(servidor_->HttpPort, "/datasnap/rest/TSMEvento/BancoSetText/341", Web());
    EXPECT_EQ(banco.Status, 200);
    EXPECT_EQ(banco.Body, "5"); // a REST answer keeps the first value: the out iId

    // The script creates only vehicle type 2, so 9 is refused. Over REST the error object comes
    // with status 500, and the message repeats the code that was asked for.
    auto tipo = Get(servidor_->HttpPort, "/datasnap/rest/TSMEvento/TipoVeiculoSetText/9", Web());
    EXPECT_EQ(tipo.Status, 500);
    EXPECT_EQ(tipo.Body, R"({"error":"Tipo de veículo não cadastrado ou indisponível: 9"})");

    // The filter is a condition on the schedule's columns. It holds spaces, quotes and an equals
    // sign, so it must be encoded to pass as one path segment.
    auto pacote = Get(servidor_->HttpPort, "/datasnap/rest/TSMEvento/Horario/" + e2e::Encode("Horario.Sentido = 'Volta'"),
                      Web());
    ASSERT_EQ(pacote.Status, 200) << pacote.Body;
    data::TClientDataSet cds;
    cds.SetData(Bytes(pacote.Json()));
    // Schedule 31 runs in the direction Ida, so filtering on Volta finds nothing. That is a normal
    // answer: status 200 and a packet that can be loaded but has no records.
    EXPECT_EQ(cds.RecordCount(), 0);
}

} // namespace
