// The statements one point-of-sale confirmation sends, as the data-access layer's trace sees them on
// the calling thread: reference rows (settings, stops, the issuer test, the travel reason, the ICMS
// rate) once per call whatever the seat asks of them, the series twice as the contract says.
#include "tests/db/motor/ConfirmacaoTeste.h"

#include "platform/db/Connection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace motorconf;

namespace {

std::mutex gMutex;
std::vector<std::string>* gComandos = nullptr;
std::thread::id gThread;

void Rastrear(const std::string& sql, const void*, unsigned)
{
    std::lock_guard<std::mutex> lock(gMutex);
    if (gComandos && std::this_thread::get_id() == gThread) gComandos->push_back(sql);
}

// The statements that `chamada` sends from this thread.
template <class F> std::vector<std::string> Comandos(F&& chamada)
{
    std::vector<std::string> comandos;
    {
        std::lock_guard<std::mutex> lock(gMutex);
        gComandos = &comandos;
        gThread = std::this_thread::get_id();
    }
    db::DefinirRastroSql(&Rastrear);
    chamada();
    db::DefinirRastroSql(nullptr);
    std::lock_guard<std::mutex> lock(gMutex);
    gComandos = nullptr;
    return comandos;
}

long Quantos(const std::vector<std::string>& comandos, const std::string& trecho)
{
    return std::count_if(comandos.begin(), comandos.end(),
                         [&](const std::string& c) { return c.find(trecho) != std::string::npos; });
}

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
        const auto comandos = Comandos([&] { Confirmar(p); });
        EXPECT_EQ(Quantos(comandos, "JOIN Seccionamento s ON s.Codigo = x.Codigo"), 1); // names and states of the stops
        EXPECT_EQ(Quantos(comandos, "SELECT Nome FROM Seccionamento"), 0);
        EXPECT_EQ(Quantos(comandos, "SELECT UF.Sigla FROM Seccionamento"), 0);
        EXPECT_EQ(Quantos(comandos, "FROM ViagemMotivoTipo"), 1);
        EXPECT_EQ(Quantos(comandos, "Func_ICMSEquivalencia"), 1);
        const bool serie = std::string(p->Modelo_Codigo) == "BPE";
        EXPECT_EQ(Quantos(comandos, "Func_EmpresaBpe"), serie ? 1 : 0);
        EXPECT_EQ(Quantos(comandos, "Proc_CalcularSerieBilhete_DS"), serie ? 2 : 0);
        // everything else is the fare engine's, the settings and the legacy ticket look-up
        EXPECT_LE(comandos.size(), 24u) << [&] {
            std::string todos;
            for (const std::string& c : comandos) todos += c.substr(0, 80) + "\n";
            return todos;
        }();
    }
}

} // namespace
