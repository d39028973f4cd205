// Sixteen sessions pricing seats and the whole trip of one trip at once, on the own rule and on the
// discount rules, each get the answer the same request gets when priced alone.
#include "tests/db/motortarifa/MotorTarifaTeste.h"

#include <gtest/gtest.h>

#include <atomic>
#include <sstream>
#include <thread>
#include <vector>

using namespace motortest;
using korvane::test::ExecRaw;

namespace {

class MotorConcorrencia : public MotorTeste {
protected:
    // The rows of rule 80 go in during the second round and stay until this point; left behind,
    // they could put later suites on the own rule for schedule 10.
    static void TearDownTestSuite()
    {
        ExecRaw("DELETE FROM Precificacao.Precificacao; DELETE FROM Precificacao.PrecificacaoAproveitamento;"
                " DELETE FROM Precificacao.PrecificacaoPoltrona;");
        MotorTeste::TearDownTestSuite();
    }
};

// Joins the raw amounts and the lists into one string, so a single comparison covers the seat
// prices and the whole-trip results without formatting hiding a small difference.
std::string Resposta(const TTarifaV1& t)
{
    std::ostringstream o;
    o << t.Tarifa().Raw() << '|' << t.TarifaPagar().Raw() << '|' << t.TarifaCalculada()->TarifaGravar().Raw() << '|'
      << t.TarifaPromocional().Raw() << '|' << t.TarifaMenorPreco().Raw() << '|' << t.MenorPoltrona() << '|'
      << t.ListaTarifaPoltrona() << '|' << t.DescontoPoltrona() << '|' << t.ListaAcrescimoDescontoPoltronaPrecificacao()
      << '|' << t.ListaTarifaCategoria() << '|' << t.ListaPrecoApBom();
    return o.str();
}

// Builds a new request on each call, because pricing the same one again appends to its seat and
// category lists and would change the answer.
std::shared_ptr<TTarifaV1> Pedido(int poltrona)
{
    auto t = Trecho();
    t->SetPoltrona(poltrona);
    t->SetTipoAproveitamento("mlAprovBom");
    t->SetListaPoltronasAndar1("01\n02\n03\n04\n05\n06");
    return t;
}

TEST_F(MotorConcorrencia, SixteenSessionsGetTheAnswersEachGetsAlone)
{
    Responder({61, "Líquida", 12.5});
    DescontosPoltrona({{1, 10}, {2, 5.5}, {5, -3}});
    // The discount rules must come first: the rule inserted for the second round is not removed
    // between the rounds.
    for (const bool regra : {false, true}) {
        SCOPED_TRACE(regra ? "own rule" : "discount rules");
        if (regra)
            ExecRaw("INSERT INTO Precificacao.Precificacao (Id, Descricao, Tipo, Forma, Horario_Id, Preco) VALUES"
                    " (80, 'Concorrência', 'Própria', 'Acréscimo', 10, 90.1234);"
                    " INSERT INTO Precificacao.PrecificacaoAproveitamento (Precificacao_Id, Tipo, Preco) VALUES (80, 'Bom', 7.5);"
                    " INSERT INTO Precificacao.PrecificacaoPoltrona (Precificacao_Id, Poltrona, Percentagem, Ativo) VALUES"
                    " (80, 1, -10, 1), (80, 3, 4.25, 1), (80, 6, 12, 1);");
        std::vector<std::string> sozinho(7);
        for (int p = 0; p <= 6; ++p) {
            auto t = Pedido(p);
            ASSERT_TRUE(Precificar(t));
            // Shows that the round took the path it is named for; otherwise both rounds could run
            // on one path and still agree.
            ASSERT_EQ(t->ePrecificacao(), regra);
            sozinho[p] = Resposta(*t);
        }
        std::atomic<int> diferentes{0}, falhas{0};
        std::vector<std::thread> sessoes;
        // s is captured by value because the loop changes it while the threads run; sozinho is
        // shared by reference and only read from here on.
        for (int s = 0; s < 16; ++s)
            sessoes.emplace_back([&, s] {
                try {
                    korvane::test::SessaoDeTeste propria("concorrencia-" + std::to_string(s));
                    TSMPrecificacao precificacao;
                    for (int i = 0; i < 6; ++i) {
                        // Neighbouring sessions start on different seats: session 5 prices 5, 6,
                        // 0, 1, 2, 3.
                        const int p = (s + i) % 7; // seat 0 prices the whole trip
                        auto t = Pedido(p);
                        if (!precificacao.BuscarTarifaDescontoV1(t, true) || Resposta(*t) != sozinho[p]) ++diferentes;
                    }
                } catch (...) {
                    // An exception leaving a thread function would end the whole process, so it is
                    // counted and checked after the join.
                    ++falhas;
                }
            });
        for (auto& th : sessoes) th.join();
        EXPECT_EQ(diferentes.load(), 0);
        EXPECT_EQ(falhas.load(), 0);
    }
}

} // namespace
