// Sixteen sessions asking different connections at different agencies at once: each gets exactly the
// answer it gets alone.
#include "tests/db/horarioconexao/ConexaoTeste.h"

#include <gtest/gtest.h>

#include <thread>

using namespace korvane::test;

namespace {

// One question to ask; `agencia` reaches only the `_V2` call, inside the session object, while the
// older call gets just `codigo`.
struct Pedido {
    const char* conexao;
    std::int32_t agencia;
    const char* codigo;
    bool segunda;
};

std::vector<Linha> Perguntar(const Pedido& p)
{
    // Session and module are built per call, so no two threads share one.
    SessaoDeTeste sessao;
    TSMHorarios horarios;
    rtl::Variant totais;
    std::vector<Linha> linhas =
        p.segunda ? Linhas(horarios.CarregarHorariosConexao_V2(p.conexao, "0003", "0004", "", "", Sessao(7, p.agencia, p.codigo), totais))
                  : Linhas(horarios.CarregarHorariosConexao(p.conexao, "0003", "0004", "", "", p.codigo, totais));
    // The totals rows go after the main rows, so one comparison covers both packets.
    for (Linha& t : Linhas(totais))
        linhas.push_back(std::move(t));
    return linhas;
}

TEST(ConexaoConcorrencia, SixteenSessionsEachGetTheirOwnAnswer)
{
    ExecRaw(kRedeConexao);
    std::vector<Pedido> pedidos;
    // Eight distinct requests, each made twice: i = 0 and i = 8 both ask connection 2 at agency
    // 0002 through `_V2`.
    for (int i = 0; i < 16; ++i)
        pedidos.push_back({i % 2 ? "1" : "2", i % 4 < 2 ? 2 : 3, i % 4 < 2 ? "0002" : "0003", i % 8 < 4});
    std::vector<std::vector<Linha>> sozinho;
    for (const Pedido& p : pedidos)
        sozinho.push_back(Perguntar(p));
    // The agencies differ where it shows: PIX and cash-back are 0002's only.
    ASSERT_NE(sozinho[0], sozinho[2]);

    // Sized before the threads start, so each writes only its own element and nothing reallocates.
    std::vector<std::vector<Linha>> juntos(pedidos.size());
    std::vector<std::string> erros(pedidos.size());
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < pedidos.size(); ++i)
        threads.emplace_back([&, i] {
            // An exception leaving a thread function would terminate the whole program.
            try {
                juntos[i] = Perguntar(pedidos[i]);
            } catch (const std::exception& e) {
                erros[i] = e.what();
            }
        });
    for (auto& t : threads)
        t.join();
    ExecRaw(kRedeConexaoFim);
    for (std::size_t i = 0; i < pedidos.size(); ++i) {
        EXPECT_EQ(erros[i], "") << i;
        EXPECT_EQ(juntos[i], sozinho[i]) << i;
    }
}

} // namespace
