// The connection checks of the schedules module: whether a connection is blocked, which leg issues
// the connection discount (with its trip's data) and where a leg's trip ends, called in process on a
// session.
#include "platform/rtl/FormatSettings.h"
#include "tests/db/horarios/HorariosTeste.h"
#include "tests/support/Cenario.h"

#include <gtest/gtest.h>

using namespace korvane::test;

namespace {

// Connection 10: legs 21 (trip 7001, discount), 22 (trip 7002, discount) and 23 (trip 7001 again, no
// discount, listed first by its id); latest situation "bloqueada" (lower case). Connection 11: one
// leg without discount and no situation. Connection 12: blocked, then active again. Trip 7002 has no
// vehicle type.
const std::string kDados = R"SQL(
DELETE FROM Seccionamento; DELETE FROM Linha; DELETE FROM Horario; DELETE FROM Viagem; DELETE FROM TipoVeiculo;
DELETE FROM HorarioConexao; DELETE FROM HorarioConexaoTrecho; DELETE FROM HorarioConexaoSituacao;
INSERT INTO TipoVeiculo (Id, Descricao_Empresa, CategoriaSAT) VALUES (1, 'Executivo', '02');
)SQL" + Cenario()
      .Agencia(1, "9101", "Origem").Agencia(2, "9102", "Meio").Agencia(3, "9103", "Fim")
      .Linha(1, "7100", 1).Horario(1, "08:00").Viagem(7001, "2026-03-10").Com("TipoVeiculo_Id", 1)
      .Linha(2, "7200", 1).Horario(2, "14:00", "Volta").Viagem(7002, "2026-03-10").Nulo("TipoVeiculo_Id")
      .Sql() + R"SQL(
INSERT INTO HorarioConexao (Id, Seccionamento_Id_Origem, Seccionamento_Id_Destino, DataViagem) VALUES
  (10, 1, 3, '2026-03-10'), (11, 1, 3, '2026-03-10'), (12, 1, 3, '2026-03-10');
INSERT INTO HorarioConexaoTrecho (Id, HorarioConexao_Id, Ordem, Horario_Id, Viagem_Id, Seccionamento_Id_Inicial,
  Seccionamento_Id_Final, EmitirDescto) VALUES
  (20, 10, 1, 1, 7001, 1, 2, 0), (21, 10, 2, 2, 7002, 2, 3, 1), (22, 10, 3, 1, 7001, 1, 2, 1),
  (30, 11, 1, 1, 7001, 1, 3, 0);
INSERT INTO HorarioConexaoSituacao (Id, HorarioConexao_Id, Situacao) VALUES
  (1, 10, 'Ativa'), (2, 10, 'bloqueada'), (3, 12, 'Bloqueada'), (4, 12, 'Ativa');
)SQL";

class ConexaoVerificacao : public HorariosComDados<kDados> {};

} // namespace

TEST_F(ConexaoVerificacao, BlockedIsTheLatestSituationInAnyLetterCase)
{
    EXPECT_TRUE(horarios.VerificaHorarioConexao(10));
    EXPECT_FALSE(horarios.VerificaHorarioConexao(11)); // no situation rows
    EXPECT_FALSE(horarios.VerificaHorarioConexao(12)); // blocked once, active now
    EXPECT_FALSE(horarios.VerificaHorarioConexao(99));
}

TEST_F(ConexaoVerificacao, TheDiscountLegIsTheLowestIdAmongTheMarkedLegs)
{
    EXPECT_EQ(horarios.VerificaHorarioConexaoDesconto(10), 7002); // leg 21 before leg 22
    EXPECT_EQ(horarios.VerificaHorarioConexaoDesconto(11), 0);
    EXPECT_EQ(horarios.VerificaHorarioConexaoDesconto(99), 0);
}

TEST_F(ConexaoVerificacao, TheDiscountLegPacketCarriesItsTripWithAnEmptyCategoryWhenTheTripHasNone)
{
    auto cds = Abrir(horarios.VerificaHorarioConexaoEmitiDescto(10));
    ASSERT_EQ(cds->RecordCount(), 1);
    std::vector<std::string> campos;
    for (int i = 0; i < cds->FieldCount(); ++i) campos.push_back(cds->Fields(i).FieldName());
    EXPECT_EQ(campos, (std::vector<std::string>{"Viagem_Id", "Viagem_DataSaida", "Viagem_HoraSaida", "Linha_Codigo",
                                                "CategoriaSAT", "Sentido"}));
    EXPECT_EQ(cds->FieldByName("Viagem_Id").AsInteger(), 7002);
    EXPECT_EQ(cds->FieldByName("Linha_Codigo").AsString(), "7200");
    EXPECT_EQ(cds->FieldByName("Sentido").AsString(), "Volta");
    EXPECT_EQ(cds->FieldByName("CategoriaSAT").AsString(), "");
    EXPECT_EQ(rtl::FormatDateTime("yyyy-mm-dd hh:nn", cds->FieldByName("Viagem_DataSaida").AsDateTime()),
              "2026-03-10 00:00");
    EXPECT_EQ(rtl::FormatDateTime("hh:nn", cds->FieldByName("Viagem_HoraSaida").AsDateTime()), "14:00");

    EXPECT_EQ(Abrir(horarios.VerificaHorarioConexaoEmitiDescto(11))->RecordCount(), 0);
}

TEST_F(ConexaoVerificacao, TheDestinationOfATripsLegIsItsFinalStop)
{
    struct Caso {
        std::int32_t conexao, viagem;
        const char* destino;
    };
    const Caso casos[] = {{10, 7002, "9103"}, {10, 7001, "9102"}, {11, 7001, "9103"}, {11, 7002, ""}, {99, 7001, ""}};
    for (const Caso& c : casos)
        EXPECT_EQ(horarios.VerificaDestinoDaViagemEmHorarioDeConexao(c.conexao, c.viagem), c.destino)
            << c.conexao << "/" << c.viagem;
}
