// The fixture builder of the database tests: each row takes its link from the row it builds on, the
// extra columns land on the last row, and a row with nothing to build on is refused.
#include "tests/support/Cenario.h"

#include <gtest/gtest.h>

#include <stdexcept>

using korvane::test::Cenario;

// Checks that a link goes to the latest row of the needed kind, even with other rows in between:
// terminal 7 belongs to agency 2 because agency 5 comes after it, and trip 121 hangs on schedule
// 12, not 11.
TEST(Cenario, RowsBuildOnTheLastRowTheyNeed)
{
    // Com and Nulo touch only the row just before them, so TipoVeiculo_Id reaches schedule 11 but
    // not 12. For a column the row already has, Com replaces the value: the trip's HoraSaida
    // appears once, as 09:30.
    const std::string sql = Cenario()
                                .Agencia(2, "0002", "Tietê")
                                .Terminal(7, "Caixa 1")
                                .Agencia(5, "0005", "D'Ávila")
                                .Empresa(1, "Viação Korvane", "00001")
                                .Linha(10, "1001")
                                .Com("Descricao", "São Paulo x Belo Horizonte")
                                .Horario(11, "08:00")
                                .Com("TipoVeiculo_Id", 2)
                                .Horario(12, "09:00", "Volta")
                                .Viagem(121, "2027-03-01")
                                .Com("HoraSaida", "09:30")
                                .Nulo("MapaPoltrona_Id")
                                .Sql();
    // Texts are quoted with inner quotes doubled, so D'Ávila becomes 'D''Ávila', while numbers and
    // NULL stand bare. A company given with a code produces two rows, Pessoa and PessoaEmpresa.
    EXPECT_EQ(sql, "INSERT INTO Seccionamento (Id, Codigo, Nome) VALUES (2, '0002', 'Tietê');\n"
                   "INSERT INTO Seccionamentopdv (Id, Seccionamento_Id, Descricao) VALUES (7, 2, 'Caixa 1');\n"
                   "INSERT INTO Seccionamento (Id, Codigo, Nome) VALUES (5, '0005', 'D''Ávila');\n"
                   "INSERT INTO Pessoa (Id, NomeUsual) VALUES (1, 'Viação Korvane');\n"
                   "INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (1, '00001', 1);\n"
                   "INSERT INTO Linha (Id, Codigo, Pessoa_Id, Descricao) VALUES (10, '1001', 1, 'São Paulo x Belo Horizonte');\n"
                   "INSERT INTO Horario (Id, Linha_Id, HoraSaida, Sentido, TipoVeiculo_Id) VALUES (11, 10, '08:00', 'Ida', 2);\n"
                   "INSERT INTO Horario (Id, Linha_Id, HoraSaida, Sentido) VALUES (12, 10, '09:00', 'Volta');\n"
                   "INSERT INTO Viagem (Id, Horario_Id, DataSaida, HoraSaida, MapaPoltrona_Id) VALUES "
                   "(121, 12, '2027-03-01', '09:30', NULL);\n");
}

TEST(Cenario, ANamedLinkNeedsNoEarlierRow)
{
    EXPECT_EQ(Cenario().Linha(1, "1001", 90).HorarioDaLinha(2, 21, "18:00", "Volta").ViagemDoHorario(9, 91, "2027-03-01", "07:30").Sql(),
              "INSERT INTO Linha (Id, Codigo, Pessoa_Id) VALUES (1, '1001', 90);\n"
              "INSERT INTO Horario (Id, Linha_Id, HoraSaida, Sentido) VALUES (21, 2, '18:00', 'Volta');\n"
              "INSERT INTO Viagem (Id, Horario_Id, DataSaida, HoraSaida) VALUES (91, 9, '2027-03-01', '07:30');\n");
}

TEST(Cenario, ADateCountedFromTodayIsTheDatabasesDateAndAnExpressionStandsAsWritten)
{
    using korvane::test::DiasDeHoje;
    // The sign of the offset becomes the SQL operator: 0 gives plain CURRENT_DATE, 2 gives +
    // INTERVAL 2 DAY and -1 gives - INTERVAL 1 DAY. Trips 10 and 11 name no time and take 08:00
    // from their schedule; trip 12 brings its own.
    EXPECT_EQ(Cenario()
                  .Empresa(1, "Viação")
                  .Linha(1, "1001")
                  .Horario(1, "08:00")
                  .Viagem(10, DiasDeHoje{})
                  .Viagem(11, DiasDeHoje{2})
                  .ViagemDoHorario(1, 12, DiasDeHoje{-1}, "07:30")
                  .Com("DataChegada", DiasDeHoje{1})
                  .Sql(),
              "INSERT INTO Pessoa (Id, NomeUsual) VALUES (1, 'Viação');\n"
              "INSERT INTO Linha (Id, Codigo, Pessoa_Id) VALUES (1, '1001', 1);\n"
              "INSERT INTO Horario (Id, Linha_Id, HoraSaida, Sentido) VALUES (1, 1, '08:00', 'Ida');\n"
              "INSERT INTO Viagem (Id, Horario_Id, DataSaida, HoraSaida) VALUES (10, 1, CURRENT_DATE, '08:00');\n"
              "INSERT INTO Viagem (Id, Horario_Id, DataSaida, HoraSaida) VALUES (11, 1, CURRENT_DATE + INTERVAL 2 DAY, '08:00');\n"
              "INSERT INTO Viagem (Id, Horario_Id, DataSaida, HoraSaida, DataChegada) VALUES "
              "(12, 1, CURRENT_DATE - INTERVAL 1 DAY, '07:30', CURRENT_DATE + INTERVAL 1 DAY);\n");
    // A column may also take an SQL expression of the test's own, written as it stands.
    EXPECT_EQ(Cenario().Agencia(1, "0001", "Tietê").ComSql("Localidade_Id", "@LOCAL").Sql(),
              "INSERT INTO Seccionamento (Id, Codigo, Nome, Localidade_Id) VALUES (1, '0001', 'Tietê', @LOCAL);\n");
}

TEST(Cenario, ThePointOfSaleAccessOfTheLastAgencyOrOfAnother)
{
    // AcessoPdv adds these two parameter rows after a row for terminal 7, whichever agency it is
    // for.
    const char* const kParametros = "INSERT INTO Parametro (Nome, Valor) VALUES ('DataSnapWebUser', 'web');\n"
                                    "INSERT INTO Parametro (Nome, Valor) VALUES ('DataSnapWebPassword', 'Senha');\n";
    EXPECT_EQ(Cenario().Agencia(9, "001", "Agência Centro").AcessoPdv().Sql(),
              std::string("INSERT INTO Seccionamento (Id, Codigo, Nome) VALUES (9, '001', 'Agência Centro');\n"
                          "INSERT INTO Seccionamentopdv (Id, Seccionamento_Id, Descricao) VALUES (7, 9, 'Caixa 1');\n") +
                  kParametros);
    // With the agency's id given, no agency row is needed before it and none is written.
    EXPECT_EQ(Cenario().AcessoPdv(2).Sql(),
              std::string("INSERT INTO Seccionamentopdv (Id, Seccionamento_Id, Descricao) VALUES (7, 2, 'Caixa 1');\n") +
                  kParametros);
}

// The exception comes from the building call itself, before any SQL is asked for.
TEST(Cenario, ARowWithNothingToBuildOnIsRefused)
{
    EXPECT_THROW(Cenario().Terminal(7, "Caixa 1"), std::logic_error);
    EXPECT_THROW(Cenario().AcessoPdv(), std::logic_error);
    // An agency does not serve as the company a line needs; the kind of the earlier row matters,
    // not just that there is one.
    EXPECT_THROW(Cenario().Agencia(2, "0002", "Tietê").Linha(1, "1001"), std::logic_error);
    EXPECT_THROW(Cenario().Empresa(1, "Viação").Horario(1, "08:00"), std::logic_error);
    // A trip builds on a schedule, so having a line is not enough.
    EXPECT_THROW(Cenario().Empresa(1, "Viação").Linha(1, "1001").Viagem(1, "2027-03-01"), std::logic_error);
    EXPECT_THROW(Cenario().Com("Tipo", "Normal"), std::logic_error);
    // A builder without rows is not an error: it gives an empty script.
    EXPECT_EQ(Cenario().Sql(), "");
}
