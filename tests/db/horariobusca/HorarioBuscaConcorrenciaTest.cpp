// Sixteen sessions searching different legs at different agencies at once: each gets exactly the
// packet it gets alone, and none an empty one.
#include "common/uTipo/Horario.h"
#include "tests/db/horarioconexao/ConexaoTeste.h"

#include <gtest/gtest.h>

#include <thread>

using namespace korvane::test;

namespace {

struct Pedido {
    const char* origem;
    const char* destino;
    std::int32_t agencia;
    const char* codigo;
};

std::vector<Linha> Perguntar(const Pedido& p)
{
    SessaoDeTeste sessao;
    TSMHorarios horarios;
    auto r = std::make_shared<TConsHorarioParam>();
    r->SetOrigem(p.origem);
    r->SetDestino(p.destino);
    r->SetEmbarque(p.origem);
    r->SetDesembarque(p.destino);
    r->SetDataViagem(rtl::EncodeDate(2027, 3, 1));
    r->SetSessao(Sessao(7, p.agencia, p.codigo));
    r->SetMostrarTarifa(true);
    const rtl::Variant pacote = horarios.CarregarHorariosParam(r);
    if (pacote.IsEmpty())
        throw std::runtime_error("empty result");
    return Linhas(pacote);
}

TEST(HorarioBuscaConcorrencia, SixteenSessionsEachGetTheirOwnPacket)
{
    ExecRaw(kRedeConexao);
    std::vector<Pedido> pedidos;
    for (int i = 0; i < 16; ++i)
        pedidos.push_back({i % 2 ? "0002" : "0003", "0004", i % 4 < 2 ? 2 : 3, i % 4 < 2 ? "0002" : "0003"});
    std::vector<std::vector<Linha>> sozinho;
    for (const Pedido& p : pedidos)
        sozinho.push_back(Perguntar(p));
    // Legs and agencies differ where it shows: the rows, and PIX, loyalty and cash-back at 0002 only.
    ASSERT_NE(sozinho[0], sozinho[1]);
    ASSERT_NE(sozinho[1], sozinho[3]);

    std::vector<std::vector<Linha>> juntos(pedidos.size());
    std::vector<std::string> erros(pedidos.size());
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < pedidos.size(); ++i)
        threads.emplace_back([&, i] {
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
