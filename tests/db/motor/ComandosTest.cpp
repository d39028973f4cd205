// The statements one point-of-sale confirmation sends, as the data-access layer's trace sees them on
// the calling thread: reference rows (settings, stops, the issuer test, the travel reason, the ICMS
// rate) once per call whatever the seat asks of them, the settings and the stop ids each in one
// statement, the series twice as the contract says.
#include "tests/db/motor/ConfirmacaoTeste.h"

#include "tests/support/RastroComandos.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using namespace motorconf;
using korvane::test::ExecRaw;
using korvane::test::ComandosDe;
using korvane::test::Quantos;

namespace {

using ComandosDaConfirmacao = ConfirmacaoTeste;

TEST_F(ComandosDaConfirmacao, ReferenceRowsOncePerCall)
{
    struct Caso {
        const char* nome;
        void (*ajustar)(THorarioConfirmarFastPrecificacao&);
    };
    const Caso casos[] = {
        {"bpe", [](auto& p) { p.Modelo_Codigo = "BPE"; }},
        // four stops of their own: still one read of the stops
        {"bpe-embarque-e-desembarque-proprios",
         [](auto& p) {
             p.Modelo_Codigo = "BPE";
             p.Embarque_Codigo = "0003";
             p.Desembarque_Codigo = "0004";
         }},
        {"impresso", [](auto&) {}},
    };
    Confirmar(PedidoPadrao()); // the session's connections opened outside the count
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ReiniciarNumeracao();
        auto p = PedidoPadrao();
        c.ajustar(*p);
        const auto comandos = ComandosDe([&] { Confirmar(p); });
        EXPECT_EQ(Quantos(comandos, "JOIN Seccionamento s ON s.Codigo = x.Codigo"), 1); // names and states of the stops
        EXPECT_EQ(Quantos(comandos, "SELECT Nome FROM Seccionamento"), 0);
        EXPECT_EQ(Quantos(comandos, "SELECT UF.Sigla FROM Seccionamento"), 0);
        EXPECT_EQ(Quantos(comandos, "FROM ViagemMotivoTipo"), 1);
        EXPECT_EQ(Quantos(comandos, "Func_ICMSEquivalencia"), 1);
        const bool serie = std::string(p->Modelo_Codigo) == "BPE";
        EXPECT_EQ(Quantos(comandos, "Func_EmpresaBpe"), serie ? 1 : 0);
        EXPECT_EQ(Quantos(comandos, "Proc_CalcularSerieBilhete_DS"), serie ? 2 : 0);
        EXPECT_EQ(Quantos(comandos, "FROM Parametro P"), 1);                 // every setting of the call
        EXPECT_LE(Quantos(comandos, "SELECT Id FROM Seccionamento WHERE"), 1); // the fare engine's stop ids
        // everything else is the fare engine's and the legacy ticket look-up
        EXPECT_LE(comandos.size(), 20u) << korvane::test::Listar(comandos);
    }
}

// The settings read together still keep each one's rules: one restricted to other agencies reads as
// empty, and one that is missing fails the call with its name at the step that reads it (after both
// series draws, as when each setting was read alone).
TEST_F(ComandosDaConfirmacao, SettingsReadTogetherKeepTheirRules)
{
    struct Caso {
        const char* nome;
        const char* sql;
        const char* recusa;      // nullptr: accepted
        const char* motivo;      // the row's MotivoViagem when accepted
        std::int32_t ultimo;     // the BPe counter after the call
    };
    const Caso casos[] = {
        {"as configured", "", nullptr, "Lazer", 1002},
        {"travel reason required", "UPDATE Parametro SET Valor = 'S' WHERE Nome = 'MotivoViagemObrigatorio'", nullptr, "",
         1002},
        {"required only at agency 0003",
         "UPDATE Parametro SET Valor = 'S' WHERE Nome = 'MotivoViagemObrigatorio';"
         " INSERT INTO ParametroSeccionamento (Id, Parametro_Id, Seccionamento_Id)"
         " SELECT 9720001, Id, 3 FROM Parametro WHERE Nome = 'MotivoViagemObrigatorio'",
         nullptr, "Lazer", 1002},
        {"taxes setting missing", "UPDATE Parametro SET Nome = 'OutrosTributos-' WHERE Nome = 'OutrosTributos'",
         "Parametro não configurado: OutrosTributos", nullptr, 1002},
    };
    const char* const kRestaurar =
        "DELETE FROM ParametroSeccionamento WHERE Id = 9720001;"
        " UPDATE Parametro SET Valor = '0' WHERE Nome = 'MotivoViagemObrigatorio';"
        " UPDATE Parametro SET Nome = 'OutrosTributos' WHERE Nome = 'OutrosTributos-'";
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ReiniciarNumeracao();
        if (*c.sql) ExecRaw(c.sql);
        auto p = PedidoPadrao();
        p->Modelo_Codigo = "BPE";
        if (c.recusa) {
            EXPECT_EQ(Recusa(p), c.recusa);
        } else {
            korvane::test::PacoteAberto linha(Confirmar(p));
            EXPECT_EQ(linha["MotivoViagem"].AsString(), c.motivo);
        }
        EXPECT_EQ(UltimoBilhete("00001", "BPE0002SP"), c.ultimo);
        ExecRaw(kRestaurar);
    }
}

} // namespace
