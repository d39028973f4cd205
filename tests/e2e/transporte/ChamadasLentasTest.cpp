// Many sessions inside calls that wait (on outside services, say) do not hold up the others' fast
// calls, and the threads lent to them end once they are over.
#include "tests/support/ChamadasLentas.h"
#include "tests/support/PdvClientes.h"

#include <gtest/gtest.h>

#include <cstdio>

TEST(ChamadasLentas, FastCallsAreNotHeldUpBySlowOnes)
{
    e2e::ResetTables();
    e2e::Servidor server;
    e2e::OpcoesLentas o;
    o.Rapidos = 16;
    o.Lentas = 120;
    o.Duracao = std::chrono::milliseconds(2000);
    o.Medida = std::chrono::milliseconds(1500);
    auto r = e2e::MedirChamadasLentas(server.TcpPort, server.HttpPort, server.Process->Pid(), "Senha", o);
    std::printf("fast calls alone: %ld, p50 %.2f ms, p99 %.2f ms; beside %d slow calls: %ld, p50 %.2f ms, p99 %.2f "
                "ms, max %.2f ms; threads %d before, %d at the peak, %d %.1f s after\n",
                r.Ocioso.Chamadas, r.Ocioso.P50, r.Ocioso.P99, o.Lentas, r.ComLentas.Chamadas, r.ComLentas.P50,
                r.ComLentas.P99, r.ComLentas.Max, r.ThreadsAntes, r.ThreadsPico, r.ThreadsDepois, r.SegundosAteCair);
    EXPECT_EQ(r.LentasConcluidas, o.Lentas);
    EXPECT_EQ(r.ComLentas.Falhas, 0);
    EXPECT_GT(r.ComLentas.Chamadas, 100);
    EXPECT_LT(r.ComLentas.P99, r.Ocioso.P99 + 50.0) << "the fast calls' p99 beside the slow ones";
    EXPECT_GE(r.ThreadsPico, r.ThreadsAntes + o.Lentas / 2) << "helpers were lent to the slow calls";
    EXPECT_LE(r.ThreadsDepois, r.ThreadsAntes + 4) << "the helpers above the base ended";
}
