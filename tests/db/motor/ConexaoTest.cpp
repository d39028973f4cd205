// A seat of a connection (schedule data with Conexao_Id 75001): the connection rule comes from a fare
// run with the exclusive-connection switch; the leg that grants the discount gets it on its fare to
// record, the other leg the engine's own columns; HabilitaPrecificacaoConexao skips the rule's run; the
// senior club leaves the discount columns alone.
#include "tests/db/motor/ConfirmacaoTeste.h"

#include <gtest/gtest.h>

#include <string>

using namespace motorconf;
using korvane::test::ExecRaw;
using korvane::test::PacoteAberto;
using rtl::Currency;

namespace {

Currency C(double v) { return Currency(v); }

class Conexao : public ConfirmacaoTeste {
protected:
    static void SetUpTestSuite()
    {
        ConfirmacaoTeste::SetUpTestSuite();
        // The stand-in answers a rule to the exclusive-connection run only, or to every run.
        std::string substituto = motortest::kSubstitutoRegra;
        const std::string de = "FROM MotorEco.Resposta WHERE Falha = 0;";
        substituto.replace(substituto.find(de), de.size(),
                           "FROM MotorEco.Resposta WHERE Falha = 0 AND (Exclusivo IS NULL OR Exclusivo = pExclusivoConexao);");
        ExecRaw("ALTER TABLE MotorEco.Resposta ADD COLUMN Exclusivo TINYINT NULL");
        ExecRaw(substituto);
    }
    void SetUp() override
    {
        ConfirmacaoTeste::SetUp();
        ExecRaw("UPDATE HorarioConexaoTrecho SET EmitirDescto = 0;"
                " UPDATE Parametro SET Valor = '0' WHERE Nome = 'HabilitaPrecificacaoConexao'");
    }

    // The rule of the connection run (exclusivo 1: id 9) or of the seat's own run (exclusivo 0: id 8).
    static void RegraDaConexao(double percentagem, const char* tipo, int exclusivo = 1)
    {
        ExecRaw(std::string("INSERT INTO MotorEco.Resposta (Falha, Desconto_Id, Desconto_Descricao, Desconto_Percentagem,"
                            " Desconto_TipoTarifa, Desconto_MsgPassagem, Desconto_MsgVigencia, Desconto_ValorLiquido,"
                            " Desconto_ValorCheio, Desconto_ValorTarifa, Desconto_Progressivo, Exclusivo) VALUES"
                            " (0, ") +
                (exclusivo ? "9" : "8") + ", 'Conexão', " + std::to_string(percentagem) + ", '" + tipo +
                "', '', '', 0, 0, 0, 0, " + std::to_string(exclusivo) + ")");
    }

    static void TrechoComDesconto(int viagem)
    {
        ExecRaw("UPDATE HorarioConexaoTrecho SET EmitirDescto = 1 WHERE Viagem_Id = " + std::to_string(viagem));
    }

    static Pedido PedidoDeConexao()
    {
        auto p = PedidoPadrao();
        p->DadosHorario->Conexao_Id = 75001;
        p->ConexaoOrigem_Codigo = p->ConexaoEmbarque_Codigo = "0002";
        p->ConexaoDestino_Codigo = p->ConexaoDesembarque_Codigo = "0005";
        return p;
    }
};

TEST_F(Conexao, TheGrantingLegGetsTheDiscountOnItsFareToRecord)
{
    // The seat's own run finds a full-fare rule: the connection discount comes off the fare to record.
    RegraDaConexao(10, "Líquida");
    RegraDaConexao(0, "Cheia", 0);
    TrechoComDesconto(100);
    PacoteAberto r(Confirmar(PedidoDeConexao()));
    EXPECT_EQ(r["Desconto_Id"].AsInteger(), 8);
    EXPECT_EQ(r["TarifaReal"].AsCurrency(), C(90));
    EXPECT_EQ(r["TarifaPromocional"].AsCurrency(), C(90));
    EXPECT_EQ(r["TarifaTipo"].AsString(), "Líquida");
    EXPECT_EQ(r["DescontoValor"].AsCurrency(), C(10));
    EXPECT_EQ(r["DescontoPercentagem"].AsFloat(), 10.0);
    EXPECT_EQ(r["TarifaTela"].AsCurrency(), C(90));
    EXPECT_EQ(r["TarifaPadrao"].AsCurrency(), C(90));
    EXPECT_DOUBLE_EQ(r["ICMS"].AsFloat(), 10.8);  // on the fare after the discount
    EXPECT_DOUBLE_EQ(r["Outros"].AsFloat(), 4.05);
    EXPECT_EQ(r["Tipo"].AsString(), "9");
}

TEST_F(Conexao, BothRulesNetTheDiscountShowsButTheFareToRecordStays)
{
    // No rule of its own: the seat's run keeps the connection rule in the call's fare object and the
    // engine prices 90.00; the connection discount (10 % of it) shows in the columns only.
    RegraDaConexao(10, "Líquida");
    TrechoComDesconto(100);
    PacoteAberto r(Confirmar(PedidoDeConexao()));
    EXPECT_EQ(r["TarifaReal"].AsCurrency(), C(81));
    EXPECT_EQ(r["TarifaPromocional"].AsCurrency(), C(81));
    EXPECT_EQ(r["DescontoValor"].AsCurrency(), C(9));
    EXPECT_EQ(r["TarifaTela"].AsCurrency(), C(90));
    EXPECT_DOUBLE_EQ(r["ICMS"].AsFloat(), 10.8);
}

TEST_F(Conexao, ARuleOfAnotherTypeLeavesTheFareAndShowsTheDiscount)
{
    RegraDaConexao(10, "Cheia");
    TrechoComDesconto(100);
    PacoteAberto r(Confirmar(PedidoDeConexao()));
    EXPECT_EQ(r["TarifaReal"].AsCurrency(), C(100));
    EXPECT_EQ(r["TarifaPromocional"].AsCurrency(), C(100));
    EXPECT_EQ(r["DescontoValor"].AsCurrency(), C(10));
    EXPECT_EQ(r["TarifaTela"].AsCurrency(), C(100));
}

TEST_F(Conexao, TheOtherLegOrTheSettingOrTheSeniorClubGetTheEnginesColumns)
{
    struct {
        const char* nome;
        int trechoComDesconto;
        bool habilita;
        bool melhorIdade;
        double tela;
    } casos[] = {
        {"outro trecho", 101, false, false, 100},
        {"HabilitaPrecificacaoConexao", 100, true, false, 100},
        {"MelhorIdade", 100, false, true, 55}, // the engine's senior price: half of the reference fare
    };
    for (const auto& c : casos) {
        ExecRaw("DELETE FROM MotorEco.Resposta; UPDATE HorarioConexaoTrecho SET EmitirDescto = 0");
        RegraDaConexao(10, "Líquida");
        RegraDaConexao(0, "Cheia", 0);
        TrechoComDesconto(c.trechoComDesconto);
        ExecRaw(std::string("UPDATE Parametro SET Valor = '") + (c.habilita ? "1" : "0") +
                "' WHERE Nome = 'HabilitaPrecificacaoConexao'");
        auto p = PedidoDeConexao();
        p->MelhorIdade = c.melhorIdade;
        PacoteAberto r(Confirmar(p));
        EXPECT_EQ(r["TarifaTela"].AsCurrency(), C(c.tela)) << c.nome;
        EXPECT_EQ(r["Tipo"].AsString(), "9") << c.nome;
        if (c.melhorIdade) {
            EXPECT_TRUE(r.Nulo("TarifaReal")) << c.nome;
            EXPECT_TRUE(r.Nulo("DescontoValor")) << c.nome;
        } else {
            EXPECT_EQ(r["TarifaReal"].AsCurrency(), C(100)) << c.nome;
            EXPECT_EQ(r["TarifaPromocional"].AsCurrency(), C(100)) << c.nome;
            EXPECT_EQ(r["TarifaTipo"].AsString(), "Líquida") << c.nome;
        }
    }
}

TEST_F(Conexao, TheOtherLegWithoutARuleOfItsOwnIsPricedWithoutTheConnectionRule)
{
    // Only the connection run finds a rule, and the connection's other leg grants the discount: this
    // leg's own run must not price the seat by the rule the call's fare object kept from that run.
    RegraDaConexao(10, "Líquida");
    TrechoComDesconto(101);
    PacoteAberto r(Confirmar(PedidoDeConexao()));
    EXPECT_EQ(r["Desconto_Id"].AsInteger(), 0);
    EXPECT_EQ(r["TarifaReal"].AsCurrency(), C(100));
    EXPECT_EQ(r["TarifaPromocional"].AsCurrency(), C(100));
    EXPECT_EQ(r["DescontoValor"].AsCurrency(), C(0));
    EXPECT_EQ(r["DescontoPercentagem"].AsFloat(), 0.0);
    EXPECT_EQ(r["TarifaTela"].AsCurrency(), C(100));
    EXPECT_DOUBLE_EQ(r["ICMS"].AsFloat(), 12);
}

TEST_F(Conexao, WomensSpaceWinsOverTheConnectionType)
{
    auto p = PedidoDeConexao();
    p->Aproveitamento = "mlEspacoMulher";
    PacoteAberto r(Confirmar(p));
    EXPECT_EQ(r["Tipo"].AsString(), "3");
}

} // namespace
