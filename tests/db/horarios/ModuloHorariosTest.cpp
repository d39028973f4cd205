// The schedules module's creation: its three switches read from Parametro ("S" exactly), a missing
// parameter refusing the module, and the per-instance call lock.
#include "tests/db/horarios/HorariosTeste.h"
#include "tests/support/ErrorMessage.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace korvane::test;

namespace {

void DefinirParametros(const char* a, const char* b, const char* c)
{
    ExecRaw(kParametrosHorarios);
    ExecRaw(std::string("UPDATE Parametro SET Valor = CASE Nome") +
            " WHEN 'HabilitarBuscaTarifaConsultaDeHorario' THEN " + QuotedRaw(a) +
            " WHEN 'DesabilitarHorarioDeLinhaSemRecursoCadastrado' THEN " + QuotedRaw(b) +
            " ELSE " + QuotedRaw(c) + " END WHERE Nome IN ('HabilitarBuscaTarifaConsultaDeHorario',"
            " 'DesabilitarHorarioDeLinhaSemRecursoCadastrado', 'DesabilitarBuscaTarifaConsultaDeHorarioEstadualRO')");
}

class ModuloHorarios : public ::testing::Test {
protected:
    void TearDown() override { ExecRaw(kParametrosHorarios); }
    SessaoDeTeste sessao;
};

} // namespace

TEST_F(ModuloHorarios, EachSwitchIsOnExactlyWhenItsParameterIsAnUpperCaseS)
{
    struct Caso {
        const char *a, *b, *c;
        bool fa, fb, fc;
    };
    const Caso casos[] = {
        {"S", "N", "N", true, false, false},
        {"N", "S", "N", false, true, false},
        {"N", "N", "S", false, false, true},
        {"s", "Sim", " S", false, false, false}, // not the exact text
        {"S", "S", "S", true, true, true},
    };
    for (const Caso& c : casos) {
        DefinirParametros(c.a, c.b, c.c);
        TSMHorarios h;
        EXPECT_EQ(h.FpHabilitarBuscaTarifaConsultaDeHorario, c.fa) << c.a;
        EXPECT_EQ(h.FpDesabilitarHorarioDeLinhaSemRecursoCadastrado, c.fb) << c.b;
        EXPECT_EQ(h.FDesabilitarBuscaTarifaConsultaDeHorarioEstadualRO, c.fc) << c.c;
        EXPECT_NE(h.FMapaLugar, nullptr);
    }
}

TEST_F(ModuloHorarios, AMissingParameterRefusesTheModuleWithItsName)
{
    const char* const nomes[] = {"HabilitarBuscaTarifaConsultaDeHorario", "DesabilitarHorarioDeLinhaSemRecursoCadastrado",
                                 "DesabilitarBuscaTarifaConsultaDeHorarioEstadualRO"};
    for (const char* nome : nomes) {
        ExecRaw(kParametrosHorarios);
        ExecRaw(std::string("DELETE FROM Parametro WHERE Nome = ") + QuotedRaw(nome));
        EXPECT_EQ(ErrorMessage([] { TSMHorarios h; }), std::string("Parametro não configurado: ") + nome);
    }
}

// A module that another module holds may be reached from two threads: their calls take turns.
TEST_F(ModuloHorarios, CallsOnOneInstanceTakeTurns)
{
    TSMHorarios h;
    std::atomic<bool> dentro{false};
    std::atomic<bool> sobreposto{false};
    auto chamada = [&] {
        for (int i = 0; i < 50; ++i) {
            auto trava = h.TravarChamada();
            if (dentro.exchange(true)) sobreposto = true;
            std::this_thread::sleep_for(std::chrono::microseconds(100));
            dentro = false;
        }
    };
    std::thread a(chamada), b(chamada);
    a.join();
    b.join();
    EXPECT_FALSE(sobreposto);
    // A method may call another of the same instance while it holds the lock.
    auto trava = h.TravarChamada();
    EXPECT_EQ(h.TipoVeiculoId(""), 0);
}
