// The statements one point-of-sale confirmation sends, as the data-access layer's trace sees them on
// the calling thread: reference rows (settings, stops, the issuer test, the travel reason, the ICMS
// rate) once per call whatever the seat asks of them, the series twice as the contract says.
#include "tests/db/motor/ConfirmacaoTeste.h"

#include "tests/support/RastroComandos.h"

#include <gtest/gtest.h>

#include <string>

using namespace motorconf;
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
        // everything else is the fare engine's, the settings and the legacy ticket look-up
        EXPECT_LE(comandos.size(), 24u) << korvane::test::Listar(comandos);
    }
}

} // namespace
