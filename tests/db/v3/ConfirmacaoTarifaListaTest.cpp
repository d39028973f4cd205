// The list confirmation priced by the fare module, on a test session: the markings of the list
// fixture (trip 100 of line 1001, 0002 Tietê (SP) x 0005 Belo Horizonte (MG), printed forms 00001
// RODOV A from 1000) priced on the fare module's network (fare 100.00, reference 110.00; 0002 x 0003
// Campinas (SP) 32.00, here with a reference of 35.00), with the senior schedule and settings of the
// single-seat tests (senior percentage 40 %, other taxes 5 %).
#include "common/uTipo/Horario.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/data/ClientDataSet.h"
#include "platform/json/Marshal.h"
#include "platform/rpc/Out.h"
#include "platform/rtl/Currency.h"
#include "tests/db/fast/FastTeste.h"
#include "tests/db/horarios/HorariosTeste.h"
#include "tests/db/lista/ListaTeste.h"
#include "tests/db/tarifa/RedeTarifa.h"
#include "tests/support/HostFixture.h"
#include "tests/support/PacotePassagem.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace korvane::test;
using namespace listatest;
using rtl::Currency;

namespace {

class ConfirmacaoTarifaLista : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ServicoDeTeste();
        ExecRaw(kRedeTarifa);
        // No pricing price: one left by another suite would change the leg fares below.
        ExecRaw("DELETE FROM Precificacao.Precificacao");
        // The settings that the sale's rows insert, left by any suite before.
        ExecRaw("DELETE FROM Parametro WHERE Nome IN ('HabilitaPrecificacaoConexao', 'MotivoViagemObrigatorio',"
                " 'OutrosTributos', 'QtdMaxPasseLivreNormal', 'HabilitarBuscaTarifaConsultaDeHorario',"
                " 'DesabilitarHorarioDeLinhaSemRecursoCadastrado', 'DesabilitarBuscaTarifaConsultaDeHorarioEstadualRO')");
        ExecRaw(kRedeVenda);
        ExecRaw(fasttest::kConfirmacao);
        ExecRaw(kParametrosHorarios);
        ExecRaw("UPDATE Tarifa SET ValorReferencial = 35.00 WHERE Linha_Id = 1 AND Seccionamento_Id_Origem = 2"
                " AND Seccionamento_Id_Destino = 3");
    }
    static void TearDownTestSuite() { ExecRaw(kRedeTarifaFim); }
    void SetUp() override
    {
        ReiniciarEstoque();
        ExecRaw("UPDATE Parametro SET Valor = 'N' WHERE Nome = 'IdosoParcialConexaoEstadual'");
    }

    struct Resposta {
        rtl::Variant passagem, nova, conexao;
        std::string msg;
    };

    // The markings packet of the list fixture on this network: category 06 (vehicle type 1, whose
    // fares are the line's general ones) and the destination given.
    static rtl::Variant Marcacoes(const std::vector<Marcacao>& m, const std::string& destino = "0005")
    {
        data::TClientDataSet d;
        d.SetData(PacoteMarcacoes(m).AsBytes());
        for (d.First(); !d.Eof(); d.Next()) {
            d.Edit();
            d.FieldByName("Categoria_Codigo").SetAsString("06");
            d.FieldByName("Destino_Codigo").SetAsString(destino);
            d.FieldByName("Desembarque_Codigo").SetAsString(destino);
            d.Post();
        }
        return rtl::Variant(d.Data());
    }

    Resposta Lista(const std::shared_ptr<THorarioConfirmar>& p, const rtl::Variant& marcacoes)
    {
        Resposta r{PacotePassagem(), marcacoes, PacoteMarcacoes({}), {}};
        boost::json::value pedido = json::Marshal(p);
        rpc::Out<std::string> msg;
        EXPECT_TRUE(vendas.ConfirmarMarcacaoPoltrona_v3(pedido, r.passagem, r.nova, r.conexao, msg, false, false));
        return r;
    }

    SessaoDeTeste sessao;
    TSMVendas vendas;
};

using Textos = std::vector<std::string>;

const std::vector<Marcacao> kTres = {
    {"Nova", "Volta", 2}, {"Reservada", "Ida", 1}, {"Nova", "Ida", 10}, {"Nova", "Ida", 3},
};

} // namespace

TEST_F(ConfirmacaoTarifaLista, NumbersTheNewMarkingsInIndexOrderFromTheInitialTicket)
{
    Resposta r = Lista(Pedido(), Marcacoes(kTres));
    EXPECT_EQ(Coluna(r.passagem, "Poltrona"), (Textos{"3", "10", "2"}));
    EXPECT_EQ(Coluna(r.passagem, "Marcacao_Sentido"), (Textos{"Ida", "Ida", "Volta"}));
    EXPECT_EQ(Coluna(r.passagem, "Bilhete_Numero"), (Textos{"1000", "1001", "1002"}));
    EXPECT_EQ(Coluna(r.passagem, "Semaforo_Id"), (Textos{"76503", "76510", "76502"}));
    PacoteAberto a(r.passagem);
    for (int i = 0; i < a.Linhas(); ++i) {
        a.Linha(i);
        EXPECT_EQ(a["TarifaTela"].AsCurrency(), Currency(100));
        EXPECT_EQ(a["TarifaPadrao"].AsCurrency(), Currency(100));
        EXPECT_DOUBLE_EQ(a["ICMS"].AsFloat(), 12.0);
        EXPECT_DOUBLE_EQ(a["Outros"].AsFloat(), 5.0);
        EXPECT_EQ(a["Origem_Nome"].AsString(), "0002 - Tietê");
        EXPECT_EQ(a["Prefixo"].AsString(), "SP-BH");
        EXPECT_TRUE(a.Nulo("eOperacaoSimultanea"));
    }
    // The markings come back as sent.
    EXPECT_EQ(Coluna(r.nova, "Poltrona"), (Textos{"2", "1", "10", "3"}));

    // No new marking: an empty answer.
    r = Lista(Pedido(), Marcacoes({{"Reservada", "Ida", 1}}));
    EXPECT_EQ(PacoteAberto(r.passagem).Linhas(), 0);
}

// A partial disabled pass with a companion: the holder travels on the first and third rows, the
// companion on the second; each row is half the reference fare, and TarifaPromocional stays the
// fare's own.
TEST_F(ConfirmacaoTarifaLista, TheSecondRowCarriesTheCompanionOfAPartialPass)
{
    auto p = Pedido();
    p->PasseDeficienteParcial = true;
    p->DadosPasseLivre->Pessoa_Id = 77001;
    p->DadosPasseLivre->Pessoa_Nome = "Titular do Passe";
    p->DadosPasseLivre->Pessoa_RG = "12345";
    p->DadosPasseLivre->Pessoa_Telefone = "1199";
    p->DadosPasseLivre->Pessoa_Acompanhante = "Acompanhante do Titular";
    Resposta r = Lista(p, Marcacoes({{"Nova", "Ida", 1}, {"Nova", "Ida", 2}, {"Nova", "Ida", 3}}));
    EXPECT_EQ(Coluna(r.passagem, "Passageiro_Nome"),
              (Textos{"Titular do Passe", "Acompanhante do Titular", "Titular do Passe"}));
    EXPECT_EQ(Coluna(r.passagem, "Passageiro_RG"), (Textos{"12345", "", "12345"}));
    EXPECT_EQ(Coluna(r.passagem, "Passageiro_Telefone"), (Textos{"1199", "", "1199"}));
    EXPECT_EQ(Coluna(r.passagem, "MotivoViagem"), (Textos{"", "Acompanhante", ""}));
    PacoteAberto a(r.passagem);
    for (int i = 0; i < a.Linhas(); ++i) {
        a.Linha(i);
        EXPECT_EQ(a["TarifaReal"].AsCurrency(), Currency(110)) << i;
        EXPECT_EQ(a["TarifaPromocional"].AsCurrency(), Currency()) << i;
        EXPECT_EQ(a["TarifaTela"].AsCurrency(), Currency(55)) << i;
        EXPECT_DOUBLE_EQ(a["ICMS"].AsFloat(), 6.6) << i;
        EXPECT_DOUBLE_EQ(a["Outros"].AsFloat(), 2.75) << i;
    }
}

// The senior and partial-senior fares of the list form, across states (0002 x 0005) and within one
// (0002 x 0003), with IdosoParcialConexaoEstadual on or off.
TEST_F(ConfirmacaoTarifaLista, SeniorAndPartialSeniorFares)
{
    struct Caso {
        const char* nome;
        bool idosoParcial, melhorIdade, estadual;
        const char* destino;
        double tela, icms, outros, valor, percentagem;
        const char* tipo;
    } casos[] = {
        // The senior rule: 40 % off the fare.
        {"senior across states", true, true, true, "0005", 60, 7.2, 3, 40, 40, "5"},
        // Same state with the setting on: the whole reference fare, no percentage taken.
        {"senior in one state, setting on", true, true, true, "0003", 35, 0, 1.75, 0, 40, "5"},
        {"senior in one state, setting off", true, true, false, "0003", 19.2, 0, 0.96, 12.8, 40, "5"},
        // The senior rule runs on MelhorIdade alone in the list form.
        {"MelhorIdade alone", false, true, true, "0005", 60, 7.2, 3, 40, 40, "5"},
        // IdosoParcial without MelhorIdade: half the reference fare; in one state with the setting
        // on, the whole reference fare.
        {"partial senior across states", true, false, true, "0005", 55, 6.6, 2.75, 0, 0, ""},
        {"partial senior in one state", true, false, true, "0003", 35, 0, 1.75, 0, 0, ""},
        {"partial senior in one state, setting off", true, false, false, "0003", 17.5, 0, 0.88, 0, 0, ""},
    };
    for (const Caso& c : casos) {
        ExecRaw(std::string("UPDATE Parametro SET Valor = '") + (c.estadual ? "S" : "N") +
                "' WHERE Nome = 'IdosoParcialConexaoEstadual'");
        auto p = Pedido();
        p->IdosoParcial = c.idosoParcial;
        p->MelhorIdade = c.melhorIdade;
        Resposta r = Lista(p, Marcacoes({{"Nova", "Ida", 4}}, c.destino));
        PacoteAberto a(r.passagem);
        ASSERT_EQ(a.Linhas(), 1) << c.nome;
        EXPECT_EQ(a["TarifaTela"].AsCurrency(), Currency(c.tela)) << c.nome;
        EXPECT_DOUBLE_EQ(a["ICMS"].AsFloat(), c.icms) << c.nome;
        EXPECT_DOUBLE_EQ(a["Outros"].AsFloat(), c.outros) << c.nome;
        EXPECT_EQ(a["DescontoValor"].AsCurrency(), Currency(c.valor)) << c.nome;
        EXPECT_EQ(a["DescontoPercentagem"].AsCurrency(), Currency(c.percentagem)) << c.nome;
        EXPECT_EQ(a["Tipo"].AsString(), c.tipo) << c.nome;
    }
}

// A refusal on the second row ends the call: no row comes back and both packets stay as sent.
TEST_F(ConfirmacaoTarifaLista, AFailureInOneRowReturnsNoRow)
{
    ExecRaw("UPDATE Produto SET ControlaEstoque = 1 WHERE Id = 76000;"
            "INSERT INTO ProdutoIndividual (Id, Produto_Id, Numero, Seccionamento_Id) VALUES"
            " (76000, 76000, 1000, 2), (76001, 76000, 1001, 2), (76002, 76000, 1002, 2);"
            "UPDATE ProdutoIndividual SET Cancelado = 1 WHERE Id = 76001");
    rtl::Variant passagem = PacotePassagem(), marcas = Marcacoes(kTres), conexao = PacoteMarcacoes({});
    const rtl::TBytes enviado = passagem.AsBytes(), marcasEnviadas = marcas.AsBytes();
    boost::json::value pedido = json::Marshal(Pedido());
    rpc::Out<std::string> msg;
    std::string erro = "(aceita)";
    try {
        vendas.ConfirmarMarcacaoPoltrona_v3(pedido, passagem, marcas, conexao, msg, false, false);
    } catch (const std::exception& e) {
        erro = e.what();
    }
    EXPECT_EQ(erro,
              "Operação não permitida porque o impresso está cancelado.\rEmpresa: 00001, Modelo: RODOV, Série: A, Número: 1001.");
    EXPECT_NE(msg.Value.find(erro), std::string::npos);
    EXPECT_EQ(passagem.AsBytes(), enviado);
    EXPECT_EQ(marcas.AsBytes(), marcasEnviadas);

    // A JSON null request is a plain error too.
    boost::json::value nulo;
    EXPECT_THROW(vendas.ConfirmarMarcacaoPoltrona_v3(nulo, passagem, marcas, conexao, msg, false, false),
                 std::exception);
    EXPECT_EQ(passagem.AsBytes(), enviado);
}

// A connection reads the connection markings, each keeping its own printed form (no stock check),
// and they come back in FcdsMarcacaoNova. A senior seat on a connection still gets Desconto_Id and
// the fare's TarifaReal.
TEST_F(ConfirmacaoTarifaLista, AConnectionPricesItsOwnMarkings)
{
    ExecRaw("UPDATE Produto SET ControlaEstoque = 1 WHERE Id = 76000"); // no stock record passes a check
    for (bool senior : {false, true}) {
        auto p = Pedido();
        p->DadosHorario->Conexao_Id = 77001;
        p->MelhorIdade = senior;
        std::vector<Marcacao> conexao = {{"Nova", "Ida", 7, 4007, 77001}, {"Nova", "Ida", 5, 4005, 77001}};
        Resposta r{PacotePassagem(), Marcacoes({{"Nova", "Ida", 1}}), Marcacoes(conexao), {}};
        boost::json::value pedido = json::Marshal(p);
        rpc::Out<std::string> msg;
        ASSERT_TRUE(vendas.ConfirmarMarcacaoPoltrona_v3(pedido, r.passagem, r.nova, r.conexao, msg, false, false));
        EXPECT_EQ(Coluna(r.passagem, "Poltrona"), (Textos{"5", "7"})) << senior;
        EXPECT_EQ(Coluna(r.passagem, "Bilhete_Numero"), (Textos{"4005", "4007"})) << senior;
        EXPECT_EQ(Coluna(r.nova, "Poltrona"), (Textos{"7", "5"})) << senior;
        EXPECT_EQ(Coluna(r.passagem, "TarifaReal"), (Textos{"100,00", "100,00"})) << senior;
        if (senior) EXPECT_EQ(Coluna(r.passagem, "TarifaTela"), (Textos{"60,00", "60,00"}));
    }
}
