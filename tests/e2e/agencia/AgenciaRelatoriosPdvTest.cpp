// The agency's crew list and driver roster served by korvane-servidor, called as a point of sale
// calls them over TCP and as a web client calls them over REST.
#include "platform/data/ClientDataSet.h"
#include "platform/rpc/Convert.h"
#include "tests/support/Cenario.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using e2e::Basic;
using e2e::Get;
using e2e::Pdv;
using e2e::Servidor;
using e2e::TcpClient;
using korvane::test::ExecRaw;
namespace bj = boost::json;

namespace {

// Trip 1 (2030-03-01 06:00) stops at 0011, 0012 and 0013 two and four hours from the start; Ana (at
// the wheel) and Bruno take turns at every stop; Bruno's earlier duty is cancelled.
const std::string kDados = R"SQL(
DELETE FROM Seccionamento WHERE Id IN (11, 12, 13); DELETE FROM Pessoa; DELETE FROM PessoaFuncionario;
DELETE FROM Linha; DELETE FROM ItinerarioLinhaRota; DELETE FROM ComplementoRota; DELETE FROM LinhaKmTempo;
DELETE FROM Horario; DELETE FROM Viagem; DELETE FROM ViagemItem; DELETE FROM ViagemMotorista;
DELETE FROM ViagemMotoristaCancel; DELETE FROM ViagemMotoristaDupla; DELETE FROM ViagemCobrador;
DELETE FROM ViagemCobradorCancel;
)SQL" + korvane::test::Cenario()
      .Agencia(11, "0011", "Norte")
      .Agencia(12, "0012", "Centro")
      .Agencia(13, "0013", "Sul")
      .Sql() + R"SQL(
INSERT INTO Pessoa (Id, Nome, NomeUsual) VALUES (1, 'Viação', 'Viação'), (21, 'Ana', 'ANA'), (22, 'Bruno', 'BRUNO');
INSERT INTO PessoaFuncionario (Pessoa_Id, Codigo, CodigoSAT) VALUES (21, 'M21', 'S21'), (22, 'M22', 'S22');
)SQL" + korvane::test::Cenario()
      .Linha(1, "3001", 1).Com("SeccionamentoOrigem_Id", 11).Com("SeccionamentoDestino_Id", 13)
      .Sql() + R"SQL(
INSERT INTO ItinerarioLinhaRota (Id, Linha_Id) VALUES (1, 1);
INSERT INTO ComplementoRota (Id, Seccionamento_Id) VALUES (1, 11), (2, 12), (3, 13);
INSERT INTO LinhaKmTempo (ItinerarioLinhaRota_Id, ComplementoRota_Id, Sentido, KmPercurso) VALUES
  (1, 1, 'Ida', 0), (1, 2, 'Ida', 100), (1, 3, 'Ida', 200);
)SQL" + korvane::test::Cenario()
      .HorarioDaLinha(1, 1, "06:00", "Ida").Com("Seccionamento_Id_Referencia", 11)
      .Viagem(1, "2030-03-01")
      .Sql() + R"SQL(
INSERT INTO ViagemItem (Id, Viagem_Id, ComplementoRota_Id, TempoTotal, TempoParada) VALUES
  (11, 1, 1, 0, 0), (12, 1, 2, 120, 10), (13, 1, 3, 240, 0);
INSERT INTO ViagemMotorista (Id, Pessoa_Id_Motorista, ViagemItem_Id_Origem, ViagemItem_Id_Destino, Tipo, Situacao,
  Alternancia) VALUES (1, 21, 11, 13, 'DUPLA', 'DIRIGINDO', 'SECCIONAMENTO'), (2, 22, 11, 13, 'DUPLA', NULL, 'SECCIONAMENTO');
INSERT INTO ViagemMotoristaDupla (ViagemMotorista1_Id, ViagemMotorista2_Id) VALUES (1, 2);
INSERT INTO Parametro (Nome, Valor) VALUES ('intervaloFichaMovimentacaoMotorista', '04:00');
)SQL";

// Loads one crewed trip and starts one server for the suite, with no reset between tests. A change
// to the rows, or to the parameter at the end of the test below, would still be there for any test
// added after it.
class AgenciaRelatoriosPdv : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        e2e::ResetTables(); // the web user "web" / "Senha", agency "001" (Id 3) with terminal 7
        // The trip's rows go in after the general reset and before the server starts, so the
        // server never runs against half-loaded tables.
        ExecRaw(kDados);
        servidor_ = new Servidor(KORVANE_SERVIDOR_PATH);
    }
    static void TearDownTestSuite()
    {
        delete servidor_;
        servidor_ = nullptr;
    }
    static std::map<std::string, std::string> Web() { return {{"Authorization", Basic("web", "Senha")}}; }
    static Servidor* servidor_;
};

Servidor* AgenciaRelatoriosPdv::servidor_ = nullptr;

// Returns one column of a packet from top to bottom as text, which lets a test compare row order
// and row count in one step. Each call loads its own data set, so reading one column does not move
// the cursor for the next. An empty packet gives an empty vector.
std::vector<std::string> Coluna(const rtl::TBytes& pacote, const char* campo)
{
    data::TClientDataSet cds;
    cds.SetData(pacote);
    std::vector<std::string> out;
    for (cds.First(); !cds.Eof(); cds.Next()) out.push_back(cds.FieldByName(campo).AsString());
    return out;
}

} // namespace

TEST_F(AgenciaRelatoriosPdv, CrewAndRosterOverTcpAndRest)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    bj::value t = pdv.Execute("TSMAgencia.ConsMotorista", {1, 0, 0});
    ASSERT_TRUE(t.as_object().contains("result")) << bj::serialize(t);
    const auto tripulacao = rpc::BytesFromJson(t.at("result").at(0));
    // Each driver is followed by a COBRADOR row. The trip has no conductor, so the name in those
    // rows is blank, but the rows themselves must still be present: two drivers make four rows.
    EXPECT_EQ(Coluna(tripulacao, "Motorista"), (std::vector<std::string>{"ANA", "", "BRUNO", ""}));
    EXPECT_EQ(Coluna(tripulacao, "Tipo"), (std::vector<std::string>{"DUPLA", "COBRADOR", "DUPLA", "COBRADOR"}));

    // The path asks for trip 1 from 11 to 13. In this data those numbers are the ids of both the
    // agencies and the trip's stops, so the test would not notice if one were taken for the other.
    auto r = Get(servidor_->HttpPort, "/datasnap/rest/TSMAgencia/ConsEscalaViagemMotorista/1/11/13", Web());
    ASSERT_EQ(r.Status, 200) << r.Body;
    const auto escala = rpc::BytesFromJson(r.Json());
    // Ana starts at the wheel and the pair changes at every stop, hence S21 at 0011, S22 at 0012
    // and S21 again at 0013. The column holds CodigoSAT (S21), not the employee's Codigo (M21).
    EXPECT_EQ(Coluna(escala, "MatriculaMotoristaDirigindo"), (std::vector<std::string>{"S21", "S22", "S21"}));
    EXPECT_EQ(Coluna(escala, "CodigoSecc"), (std::vector<std::string>{"0011", "0012", "0013"}));

    // A refusal reaches the client with its text.
    ExecRaw("UPDATE Parametro SET Valor = '00:00' WHERE Nome = 'intervaloFichaMovimentacaoMotorista'");
    // The call goes over the connection opened at the start of the test, so the session is still
    // usable after the earlier calls.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMAgencia.ConsEscalaViagemMotorista", {1, 11, 13})),
              R"({"error":"Parâmetro: intervaloFichaMovimentacaoMotorista inválido!"})");
}
