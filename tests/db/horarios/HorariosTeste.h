#pragma once
// What the schedules module's database tests share: the three switches the module reads when it is
// created and a suite that loads its rows once and creates the module on a session for each test.
// Packets are read with Abrir and Coluna of the look-up module's tests.
#include "modules/horarios/uSMHorarios.h"
#include "tests/db/evento/EventoTeste.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>


namespace korvane::test {

// The module's three parameters, all "N".
inline const char* const kParametrosHorarios = R"SQL(
DELETE FROM Parametro WHERE Nome IN ('HabilitarBuscaTarifaConsultaDeHorario',
  'DesabilitarHorarioDeLinhaSemRecursoCadastrado', 'DesabilitarBuscaTarifaConsultaDeHorarioEstadualRO');
INSERT INTO Parametro (Nome, Valor) VALUES ('HabilitarBuscaTarifaConsultaDeHorario', 'N'),
  ('DesabilitarHorarioDeLinhaSemRecursoCadastrado', 'N'), ('DesabilitarBuscaTarifaConsultaDeHorarioEstadualRO', 'N');
)SQL";

// A test suite on the rows of Dados (SQL text deleting and inserting the tables it uses).
template <const auto& Dados>
class HorariosComDados : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ExecRaw(kParametrosHorarios);
        ExecRaw(Dados);
    }

    SessaoDeTeste sessao;
    TSMHorarios horarios;
};

} // namespace korvane::test
