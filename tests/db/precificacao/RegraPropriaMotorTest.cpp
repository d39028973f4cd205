// The own rule through the fare engine, as a point of sale's call runs it: the leg fare, the rule checks,
// the path and the benefit adjustment; a rule look-up that fails hands the leg to the discount rules;
// sixteen sessions pricing seats and the whole of one trip at once get the answers each request gets
// alone.
#include "common/uTipo/Tarifa.h"
#include "modules/precificacao/uSMPrecificacao.h"
#include "tests/db/motortarifa/MotorTarifaTeste.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using namespace korvane::test;

namespace {

// The own rule of schedule 10 (trip 100, 0002 x 0005 at 100.00 with a 5.00 boarding fee) over a
// twelve-seat map with three seat spaces, fractional bands and a percentage on every seat.
const char* const kRegraDaViagem = R"SQL(
DELETE FROM MapaPoltrona WHERE Id = 51001; DELETE FROM MapaPoltronaItem WHERE MapaPoltrona_Id = 51001;
DELETE FROM MapaPoltronaEspaco WHERE MapaPoltrona_Id = 51001; DELETE FROM MapaPoltronaTipoVeiculo WHERE MapaPoltrona_Id = 51001;
DELETE FROM HorarioPoltronaEspecial WHERE Horario_Id = 10; DELETE FROM ViagemPoltronaEspecial WHERE Viagem_Id = 100;
INSERT INTO MapaPoltrona (Id, Descricao) VALUES (51001, 'Doze');
INSERT INTO MapaPoltronaItem (MapaPoltrona_Id, Numero, Linha, Coluna, Andar)
  SELECT 51001, seq, (seq - 1) DIV 4 + 1, (seq - 1) MOD 4 + 1, 1 FROM seq_1_to_12;
INSERT INTO MapaPoltronaEspaco (MapaPoltrona_Id, Poltrona, Tipo) VALUES
  (51001, 1, 'Espaço panorâmico'), (51001, 2, 'Espaço confort'), (51001, 12, 'Espaço econômico');
UPDATE Viagem SET MapaPoltrona_Id = 51001 WHERE Id = 100;
INSERT INTO Precificacao.Precificacao (Id, Descricao, Tipo, Forma, Horario_Id, TarifaTipo, Preco, PrecoApNenhum,
  PrecoEspacoPanoramico, PrecoEspacoConfort, PrecoEspacoEconomico, PrecoEspacoMulher, PrecoEspacoNenhum) VALUES
  (51001, 'Concorrência', 'Própria', 'Acréscimo', 10, NULL, 120.3333, 0, 20, 12.5, -8.25, 6, 0);
INSERT INTO Precificacao.PrecificacaoAproveitamento (Precificacao_Id, Tipo, Preco) VALUES
  (51001, 'Ótimo', 15), (51001, 'Bom', 7.5), (51001, 'Médio', 2.2575), (51001, 'Mínimo', -6.125);
INSERT INTO Precificacao.PrecificacaoPoltrona (Precificacao_Id, Poltrona, Percentagem, Ativo)
  SELECT 51001, seq, (CAST(seq AS SIGNED) - 6) * 1.75, 1 FROM seq_1_to_12;
)SQL";

class RegraPropriaMotor : public motortest::MotorTeste {
protected:
    static void SetUpTestSuite()
    {
        MotorTeste::SetUpTestSuite();
        ExecRaw(kRegraDaViagem);
    }
    static void TearDownTestSuite()
    {
        ExecRaw("UPDATE Viagem SET MapaPoltrona_Id = NULL WHERE Id = 100");
        MotorTeste::TearDownTestSuite();
    }
};

struct Pedido {
    std::int32_t poltrona;
    const char* aproveitamento;
    bool jovem;
};

// What a caller reads back, as one text.
std::string Resposta(const TTarifaV1& t)
{
    const TTarifaCalculadaV1& tc = *t.TarifaCalculada();
    auto v = [](rtl::Currency c) { return std::to_string(c.Raw()); };
    return v(t.Tarifa()) + "|" + v(tc.TarifaGravar()) + "|" + v(tc.TarifaReal()) + "|" + v(t.TarifaPagar()) + "|" +
           v(t.TarifaPromocional()) + "|" + v(t.DescontoValor()) + "|" + std::to_string(t.Precificacao_Id()) + "|" +
           t.ListaTarifaPoltrona() + "|" + t.DescontoPoltrona() + "|" + t.ListaAcrescimoDescontoPoltronaPrecificacao() +
           "|" + t.ListaPrecoApBom() + "|" + t.ListaTarifaPrecificada();
}

std::string PrecificarSozinho(TSMPrecificacao& modulo, const Pedido& p)
{
    auto t = motortest::Trecho();
    t->SetPoltrona(p.poltrona);
    t->SetTipoAproveitamento(p.aproveitamento);
    t->SetListaPoltronasAndar1("01\n02\n03\n04\n05\n06\n07\n08\n09\n10\n11\n12");
    t->SeteJovemParcial(p.jovem);
    if (!modulo.BuscarTarifaDescontoV1(t, false)) return "sem tarifa: " + t->MsgErro();
    return Resposta(*t);
}

TEST_F(RegraPropriaMotor, TheOwnRuleThroughTheEngine)
{
    // Base 120.3333, bands and spaces of the rule, seat n's percentage (n - 6) x 1.75, boarding fee 5.00.
    struct Caso {
        std::int32_t poltrona;
        const char* aproveitamento;
        bool jovem;
        double gravar, real, pagar;
    } casos[] = {
        // 120.3333 + 7.50 + 12.50 = 140.3333, seat 2 -7 %: -9.82; recorded to the cent
        {2, "mlAprovBom", false, 130.51, 130.51, 145.3333},
        // 120.3333 - 6.125 - 8.25 = 105.9583, seat 12 +10.5 %: +11.13; half, to the even cent
        {12, "mlAprovMinimo", true, 58.54, 100, 110.9583}, // the seat row records the leg fare as real
        // the whole trip: 120.3333 + 2.2575 - 8.25 (economy, strictly cheapest); the lowest seat total
        // is seat 1's, -8.75 %: 114.3408 - 10.00 + 5.00
        {0, "mlAprovMedio", false, 114.34, 114.34, 109.3408},
    };
    for (const Caso& c : casos) {
        auto t = motortest::Trecho();
        t->SetPoltrona(c.poltrona);
        t->SetTipoAproveitamento(c.aproveitamento);
        t->SetListaPoltronasAndar1("01\n02\n03\n04\n05\n06\n07\n08\n09\n10\n11\n12");
        t->SeteJovemParcial(c.jovem);
        ASSERT_TRUE(Precificar(t, false));
        const std::string nome = std::to_string(c.poltrona) + " " + c.aproveitamento;
        EXPECT_TRUE(t->ePrecificacao()) << nome;
        EXPECT_EQ(t->Precificacao_Id(), 51001) << nome;
        EXPECT_EQ(t->TarifaCalculada()->TarifaGravar(), rtl::Currency(c.gravar)) << nome;
        EXPECT_EQ(t->TarifaCalculada()->TarifaReal(), rtl::Currency(c.real)) << nome;
        EXPECT_EQ(t->TarifaPagar(), rtl::Currency(c.pagar)) << nome;
        EXPECT_EQ(t->Tarifa(), rtl::Currency(100)) << nome; // the leg fare stays
    }
}

TEST_F(RegraPropriaMotor, ARuleLookUpThatFailsPricesTheLegOnTheDiscountRules)
{
    ExecRaw("DELETE FROM Parametro WHERE Nome = 'HabilitaLogErrorFormatacao'");
    auto t = motortest::Trecho();
    t->SetPoltrona(2);
    t->SetTipoAproveitamento("mlAprovBom");
    const bool encontrada = Precificar(t, false);
    ExecRaw("INSERT INTO Parametro (Nome, Valor) VALUES ('HabilitaLogErrorFormatacao', '0')");
    ASSERT_TRUE(encontrada);
    EXPECT_FALSE(t->ePrecificacao());
    EXPECT_EQ(t->Precificacao_Id(), 0);
    EXPECT_EQ(t->TarifaPagar(), rtl::Currency(105)); // the leg fare and its boarding fee
    EXPECT_EQ(t->TarifaCalculada()->TarifaGravar(), rtl::Currency(100)); // never 0 beside a fare of 100.00
    EXPECT_EQ(t->ListaPrecoApBom(), "");
    EXPECT_EQ(motortest::Chamadas().size(), 1u); // the discount rules were asked
}

TEST_F(RegraPropriaMotor, SixteenSessionsPricingOneTripGetTheirOwnAnswers)
{
    const std::vector<Pedido> pedidos = {
        {0, "mlAprovBom", false}, {1, "mlAprovOtimo", false}, {2, "mlAprovMedio", true}, {5, "", false},
        {12, "mlAprovMinimo", false}, {0, "mlAprovMinimo", true}, {7, "mlAprovBom", true}, {0, "", false},
    };
    std::vector<std::string> sozinho;
    for (const Pedido& p : pedidos) sozinho.push_back(PrecificarSozinho(modulo, p));
    // The requests differ from one another, and each is priced by the own rule.
    for (std::size_t i = 0; i < sozinho.size(); ++i) {
        EXPECT_NE(sozinho[i].find("|51001|"), std::string::npos) << sozinho[i];
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(sozinho[i], sozinho[j]) << i << " " << j;
    }

    constexpr int kSessoes = 16;
    constexpr int kVoltas = 3;
    std::atomic<int> diferentes{0};
    std::atomic<int> falhas{0};
    std::vector<std::thread> threads;
    for (int s = 0; s < kSessoes; ++s)
        threads.emplace_back([&, s] {
            SessaoDeTeste propria("concorrencia-" + std::to_string(s));
            TSMPrecificacao m;
            for (int volta = 0; volta < kVoltas; ++volta)
                for (std::size_t k = 0; k < pedidos.size(); ++k) {
                    const std::size_t i = (k + s) % pedidos.size(); // each session in its own order
                    try {
                        if (PrecificarSozinho(m, pedidos[i]) != sozinho[i]) ++diferentes;
                    } catch (...) {
                        ++falhas;
                    }
                }
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(falhas.load(), 0);
    EXPECT_EQ(diferentes.load(), 0);
}

} // namespace
