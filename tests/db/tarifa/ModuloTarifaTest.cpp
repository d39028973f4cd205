// The fare module's fare methods on a test session: the leg fare (BuscarTarifa), the fare with its
// discount in both generations and the discounted fare of a given discount, on the small fare network
// (RedeTarifa.h) with a dynamic-pricing rule on 0002 x 0005 (75.00) and the line's 10 % "Cheia" rule.
// The split of a line-resource discount is checked against a stand-in of the leg fare routine that
// answers the fare, the fare before the resource and its type from a table.
#include "common/ZuDesconto.h"
#include "common/uTipo/Tarifa.h"
#include "modules/tarifa/uSMTarifa.h"
#include "platform/rpc/Out.h"
#include "platform/rtl/DateTime.h"
#include "tests/db/desconto/DescontoTeste.h"
#include "tests/db/tarifa/RedeTarifa.h"
#include "tests/db/tarifa/RegraDinamica.h"
#include "tests/support/ErrorMessage.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace korvane::test;
using rtl::Currency;

namespace {

// Vehicle types 3 (category 01, its own fare 95.00 on 0002 x 0005) and 4 (category 04, none); the
// line's effective discount rule.
const char* const kModulo = R"SQL(
INSERT INTO TipoVeiculo (Id, Descricao_Empresa, CategoriaSAT) VALUES (3, 'Convencional', '01'), (4, 'Leito', '04');
INSERT INTO Tarifa (Linha_Id, Seccionamento_Id_Origem, Seccionamento_Id_Destino, TipoVeiculo_Id, Vigencia_Id, Valor)
  VALUES (1, 2, 5, 3, 1, 95.00);
DELETE FROM DescontoRegra; DELETE FROM DescontoRegraLinha;
INSERT INTO DescontoRegra (Id, Tipo, Descricao, Percentagem, TipoTarifa, MsgPassagem, MsgVigencia, Canal) VALUES
  (1, 'Efetivo', 'Desconto linha 1001', 10, 'Cheia', 'Desconto de 10%', '', 'Todos');
INSERT INTO DescontoRegraLinha (Id, DescontoRegra_Id, Linha_Id) VALUES (1, 1, 1);
)SQL";
const char* const kModuloFim = "DELETE FROM DescontoRegra; DELETE FROM DescontoRegraLinha;";

rtl::TDateTime Dia(int ano, int mes, int dia) { return rtl::EncodeDate(ano, mes, dia); }

// A request on line 1001 (trip 0002 x 0005) sold on 2027-03-01 at agency 0002, without the
// intra-state line search.
template <class P>
std::shared_ptr<P> Pedido(const char* embarque, const char* desembarque)
{
    auto p = std::make_shared<P>();
    p->Linha_Codigo = "1001";
    p->Origem_Codigo = "0002";
    p->Destino_Codigo = "0005";
    p->Embarque_Codigo = embarque;
    p->Desembarque_Codigo = desembarque;
    p->DataVenda = rtl::TDateTime(Dia(2027, 3, 1).Value + 9.0 / 24);
    p->DataSaida = Dia(2027, 3, 2);
    p->HoraSaida = rtl::EncodeTime(8, 0, 0, 0);
    p->MostrarMsgErro = true;
    p->DescontoBusca->Agencia_Codigo = "0002";
    return p;
}

class ModuloTarifa : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ServicoDeTeste();
        ExecRaw(kRedeTarifa);
        ExecRaw(kRegraDinamica);
        ExecRaw(kModulo);
    }
    static void TearDownTestSuite()
    {
        ExecRaw(kRedeTarifaFim);
        ExecRaw(kRegraDinamicaFim);
        ExecRaw(kModuloFim);
    }
    // Every test starts without rules by date, whatever the previous one left.
    void SetUp() override { ExecRaw("DELETE FROM RegrasPorData; DELETE FROM RegrasPorDataVigencia;"); }
    SessaoDeTeste sessao;
    TSMTarifa tarifa;
};

std::shared_ptr<TTarifaClass> Trecho(const char* categoria, std::int32_t tipo)
{
    auto in = std::make_shared<TTarifaClass>();
    in->FLinha = "1001";
    in->FOrigem = in->FEmbarque = "0002";
    in->FDestino = in->FDesembarque = "0005";
    in->FCategoria = categoria;
    in->FTipoVeiculo = tipo;
    in->FDataOperacao = Dia(2027, 3, 1);
    return in;
}

TEST_F(ModuloTarifa, BuscarTarifaCopiaOsComponentesDoTrecho)
{
    auto in = Trecho("", 0);
    in->FBuscarAdicionalLista = true;
    rpc::Out<std::shared_ptr<TTarifaClass>> out;
    ASSERT_TRUE(tarifa.BuscarTarifa(in, out));
    ASSERT_TRUE(*out);
    EXPECT_NE(out->get(), in.get()); // a new object
    const TTarifaClass& t = **out;
    EXPECT_EQ(t.FTarifa, Currency(100));
    EXPECT_EQ(t.FTarifaCalc, Currency(100));
    EXPECT_EQ(t.FSeguro, Currency(3.60));
    EXPECT_EQ(t.FTaxaEmbarque, Currency(5.25));
    EXPECT_EQ(t.FAdicional, Currency(1.50));
    EXPECT_EQ(t.FPedagio, Currency(5));
    EXPECT_EQ(t.FKmTotal, Currency(585));
    EXPECT_EQ(t.FLinhaTarifa, "1001");
    EXPECT_EQ(t.FMsgErro, "");
    ASSERT_EQ(t.FAdicionalLista->Count(), 1);
    EXPECT_EQ((*t.FAdicionalLista)[0]->FId, 1);
    EXPECT_EQ((*t.FAdicionalLista)[0]->FDescricao, "Conveniência");
    EXPECT_EQ((*t.FAdicionalLista)[0]->FValor, Currency(1.50));
}

// The vehicle-type id, when given, decides over the category code.
TEST_F(ModuloTarifa, BuscarTarifaPeloTipoDeVeiculo)
{
    const struct {
        const char* categoria;
        std::int32_t tipo;
        double esperada;
    } casos[] = {
        {"04", 3, 95.00},  // category 04 with a type of category 01: 01's fare
        {"04", 0, 100.00}, // category 04 alone: no fare of its own, the fare for every type
        {"", 2, 120.00},   // the id alone
        {"01", 0, 95.00},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.categoria) + " / " + std::to_string(c.tipo));
        rpc::Out<std::shared_ptr<TTarifaClass>> out;
        ASSERT_TRUE(tarifa.BuscarTarifa(Trecho(c.categoria, c.tipo), out));
        EXPECT_EQ((*out)->FTarifa, Currency(c.esperada));
    }
}

// Whatever fails, the answer is false and a new, empty result without a message.
TEST_F(ModuloTarifa, BuscarTarifaFalhaSemResultado)
{
    const struct {
        const char* nome;
        std::function<std::shared_ptr<TTarifaClass>()> pedido;
        const char* antes;
        const char* depois;
    } casos[] = {
        {"category not registered", [] { return Trecho("99", 0); }, "", ""},
        {"vehicle type not registered", [] { return Trecho("", 77); }, "", ""},
        {"no fare for the leg", [] { auto t = Trecho("", 0); t->FDesembarque = "0042"; t->FEmbarque = "0003"; return t; },
         "", ""},
        {"no request", [] { return std::shared_ptr<TTarifaClass>(); }, "", ""},
        {"setting not configured", [] { return Trecho("", 0); },
         "DELETE FROM Parametro WHERE Nome = 'PedagioAdicionalIntegrado'",
         "INSERT INTO Parametro (Nome, Valor) VALUES ('PedagioAdicionalIntegrado', 'N')"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        if (*c.antes) ExecRaw(c.antes);
        rpc::Out<std::shared_ptr<TTarifaClass>> out;
        EXPECT_FALSE(tarifa.BuscarTarifa(c.pedido(), out));
        if (*c.depois) ExecRaw(c.depois);
        ASSERT_TRUE(*out);
        EXPECT_EQ((*out)->FTarifa, Currency());
        EXPECT_EQ((*out)->FMsgErro, "");
        EXPECT_EQ((*out)->FAdicionalLista->Count(), 0);
    }
}

// The discount methods price by the sale date, or by the travel date while a rule by date of type 2
// is in force on it. Sale 2027-03-01: 100.00; travel 2027-07-01 (a later period): 104.00.
TEST_F(ModuloTarifa, DataDeOperacaoPelaRegraPorData)
{
    const char* const limpar = "DELETE FROM RegrasPorData; DELETE FROM RegrasPorDataVigencia; DELETE FROM Vigencia WHERE Id = 10;"
                               "DELETE FROM VigenciaCancel WHERE Vigencia_Id = 10;";
    const struct {
        const char* nome;
        const char* regra; // the rule's type, period and cancellation, "" for no rule
        bool comViagem;
        double esperada;
    } casos[] = {
        {"no rule: the sale date", "", true, 100},
        {"a rule of type 2 in force on the travel date", "2, '2027-06-15', NULL, 0", true, 104},
        {"travel date 0: always the sale date", "2, NULL, NULL, 0", false, 100},
        {"the rule is of another type", "6, NULL, NULL, 0", true, 100},
        {"the rule's period starts after the travel date", "2, '2027-07-02', NULL, 0", true, 100},
        {"the rule's period ended before it", "2, NULL, '2027-06-30', 0", true, 100},
        {"the rule's period was cancelled", "2, NULL, NULL, 1", true, 100},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ExecRaw(limpar);
        if (*c.regra) {
            ExecRaw(std::string("CREATE TEMPORARY TABLE R (T INT, I DATE, F DATE, C INT);"
                                "INSERT INTO R VALUES (") + c.regra + ");"
                    "INSERT INTO Vigencia (Id, DataInicial, DataFinal) SELECT 10, I, F FROM R;"
                    "INSERT INTO VigenciaCancel (Vigencia_Id) SELECT 10 FROM R WHERE C = 1;"
                    "INSERT INTO RegrasPorData (Id, Descricao, Tipo, TipoBloqueio) SELECT 1, 'Por viagem', T, 0 FROM R;"
                    "INSERT INTO RegrasPorDataVigencia (RegrasPorData_Id, Vigencia_Id) VALUES (1, 10);"
                    "DROP TEMPORARY TABLE R;");
        }
        // Without the discount steps (a partial senior marking), the fare is the one looked up.
        auto v1 = Pedido<TTarifaDesconto>("0002", "0005");
        auto v2 = Pedido<TTarifaDesconto_v2>("0002", "0005");
        if (c.comViagem) v1->DataViagem = v2->DataViagem = Dia(2027, 7, 1);
        v1->MarcacaoIdosoParcial = v2->MarcacaoIdosoParcial = true;
        ASSERT_TRUE(tarifa.BuscarTarifaDesconto(v1));
        ASSERT_TRUE(tarifa.BuscarTarifaDesconto_v2(v2));
        EXPECT_EQ(v1->Tarifa, Currency(c.esperada));
        EXPECT_EQ(v2->Tarifa, Currency(c.esperada));
        EXPECT_EQ(v2->TarifaReal, Currency(c.esperada));
    }
    ExecRaw(limpar);
}

// The second generation's search answers a pricing rule: its price replaces the fare only when above
// 0 (a leg without a dynamic rule keeps its fare), and the discount computation does not run.
TEST_F(ModuloTarifa, PrecificacaoComESemRegraDinamica)
{
    const struct {
        const char* nome;
        const char *embarque, *desembarque;
        double tarifa, real, preco;
    } casos[] = {
        {"a dynamic rule on the leg", "0002", "0005", 75.00, 100.00, 75.00},
        {"no dynamic rule: the fare stays", "0002", "0003", 32.00, 32.00, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto p = Pedido<TTarifaDesconto_v2>(c.embarque, c.desembarque);
        ASSERT_TRUE(tarifa.BuscarTarifaDesconto_v2(p));
        EXPECT_EQ(p->DescontoBusca->Efetivo->TipoTarifa(), "Precificação");
        EXPECT_EQ(p->DescontoBusca->Efetivo->ValorTarifa(), Currency(c.preco));
        EXPECT_EQ(p->DescontoBusca->Tarifa, Currency(c.real)); // the fare less the resource discount
        EXPECT_EQ(p->Tarifa, Currency(c.tarifa));
        EXPECT_EQ(p->TarifaReal, Currency(c.real));
        EXPECT_EQ(p->TipoTarifa, "");
        EXPECT_EQ(p->Descto_TipoTarifa, "");
        EXPECT_EQ(p->DescontoProgressivo->Tarifa, Currency(c.real)); // set, but nothing computed
        EXPECT_EQ(p->DescontoProgressivo->DesctoEfetivo->TipoTarifa, "");
    }
}

// A connection leg: no fare look-up (the line need not exist); the search runs on the connection's
// ends as trip ends and stops, for connection rules only; no discount computation without a senior.
TEST_F(ModuloTarifa, TrechoDeConexao)
{
    auto p = Pedido<TTarifaDesconto_v2>("0003", "0042");
    p->Linha_Codigo = "9999";
    p->TemConexao = true;
    p->Conexao_Origem = "0002";
    p->Conexao_Destino = "0005";
    EXPECT_TRUE(tarifa.BuscarTarifaDesconto_v2(p));
    const TDescontoBusca& b = *p->DescontoBusca;
    EXPECT_EQ(b.Origem_Codigo, "0002");
    EXPECT_EQ(b.Embarque_Codigo, "0002");
    EXPECT_EQ(b.Destino_Codigo, "0005");
    EXPECT_EQ(b.Desembarque_Codigo, "0005");
    EXPECT_TRUE(b.ExclusivoConexao);
    EXPECT_EQ(b.Linha_Codigo, "9999");
    EXPECT_EQ(p->Tarifa, Currency(75)); // the connection's priced fare
    EXPECT_EQ(p->TarifaReal, Currency());
    EXPECT_EQ(p->DescontoProgressivo->Tarifa, Currency());

    // With a senior passenger the computation runs too, on the priced leg.
    auto idoso = Pedido<TTarifaDesconto_v2>("0003", "0042");
    idoso->Linha_Codigo = "9999";
    idoso->TemConexao = idoso->MelhorIdade = true;
    idoso->Conexao_Origem = "0002";
    idoso->Conexao_Destino = "0005";
    idoso->Tarifa = Currency(40.125);
    EXPECT_TRUE(tarifa.BuscarTarifaDesconto_v2(idoso));
    EXPECT_EQ(idoso->DescontoProgressivo->Tarifa, Currency(40.13));
}

// A leg with a line resource is not searched; the computation still takes the fare and resource
// discount, and applies a rule only when the request already holds one. 1001's own fare on
// 0042 x 0005 is 80.00 with a 10 % resource (8.00).
TEST_F(ModuloTarifa, TrechoComRecursoNaoBuscaDesconto)
{
    const struct {
        const char* nome;
        const char* tipo; // the rule the request holds, "" for none
        const char* msg;
        double tarifa, real, promocional, valor, efetivo, percentual;
        const char* tipoTarifa;
        const char* mensagem;
    } casos[] = {
        {"no rule held: the resource split alone", "", "", 80.00, 80.00, 80.00, 0, 0, 0, "Líquida", "TARIFA PROMOCIONAL"},
        {"a \"Cheia\" rule: discount apart, no message", "Cheia", "Dez", 72.00, 72.00, 64.80, 7.20, 7.20, 10, "Cheia", ""},
        {"a \"Líquida\" rule: the net fare and its message", "Líquida", "Dez", 64.80, 72.00, 64.80, 7.20, 0, 10,
         "Líquida", "Dez"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto p = Pedido<TTarifaDesconto_v2>("0042", "0005");
        if (*c.tipo) {
            p->DescontoBusca->Efetivo->SetTipoTarifa(c.tipo);
            p->DescontoBusca->Efetivo->SetPercentagem(Currency(10));
            p->DescontoBusca->Efetivo->SetMsgPassagem(c.msg);
        }
        ASSERT_TRUE(tarifa.BuscarTarifaDesconto_v2(p));
        EXPECT_EQ(p->KmRecurso, Currency(355));
        EXPECT_EQ(p->DescontoBusca->Efetivo->TipoTarifa(), c.tipo); // not searched
        EXPECT_EQ(p->DescontoProgressivo->Tarifa, Currency(c.tarifa));
        EXPECT_EQ(p->DescontoProgressivo->DescRecurso, Currency(8));
        EXPECT_EQ(p->Tarifa, Currency(c.tarifa));
        EXPECT_EQ(p->TarifaReal, Currency(c.real));
        EXPECT_EQ(p->TarifaPromocional, Currency(c.promocional));
        EXPECT_EQ(p->DescontoValor, Currency(c.valor));
        EXPECT_EQ(p->DescontoEfetivo, Currency(c.efetivo));
        EXPECT_EQ(p->DescontoPercentagem, Currency(c.percentual));
        EXPECT_EQ(p->TipoTarifa, c.tipoTarifa);
        EXPECT_EQ(p->DescontoMsgPassagem, c.mensagem);
        EXPECT_EQ(p->Descto_TipoTarifa, c.tipo);
    }
}

// The first generation: the line's rule found (any type, "Precificação" included), computed, and
// left in the discount fields; the fare itself is not replaced.
TEST_F(ModuloTarifa, PrimeiraGeracaoDeixaODescontoAParte)
{
    auto p = Pedido<TTarifaDesconto>("0002", "0005");
    p->DescontoBusca->Tipos = "dtEfetivo";
    ASSERT_TRUE(tarifa.BuscarTarifaDesconto(p));
    EXPECT_EQ(p->Tarifa, Currency(100));
    EXPECT_EQ(p->TarifaReferencial, Currency()); // not copied by this generation
    EXPECT_EQ(p->Descto_TipoTarifa, "Cheia");
    EXPECT_EQ(p->Descto_Percentagem, Currency(10));
    EXPECT_EQ(p->DescontoProgressivo->Tarifa, Currency(100));
    EXPECT_EQ(p->DescontoProgressivo->DescEfetivo, Currency(10));
}

// A fare not found is raised with the component's message, or answered false with steps 2 to 4
// still run when the request does not want messages.
TEST_F(ModuloTarifa, TarifaNaoEncontrada)
{
    const std::string semTarifa = "Tarifa não disponível para origem x destino.";
    auto v2 = Pedido<TTarifaDesconto_v2>("0003", "0042");
    EXPECT_EQ(ErrorMessage([&] { tarifa.BuscarTarifaDesconto_v2(v2); }), semTarifa);
    auto v1 = Pedido<TTarifaDesconto>("0003", "0042");
    EXPECT_EQ(ErrorMessage([&] { tarifa.BuscarTarifaDesconto(v1); }), semTarifa);
    auto categoria = Pedido<TTarifaDesconto_v2>("0002", "0005");
    categoria->Categoria_Codigo = "99";
    EXPECT_EQ(ErrorMessage([&] { tarifa.BuscarTarifaDesconto_v2(categoria); }), "Categoria não cadastrada: 99");

    auto quieto = Pedido<TTarifaDesconto_v2>("0003", "0042");
    quieto->MostrarMsgErro = false;
    EXPECT_FALSE(tarifa.BuscarTarifaDesconto_v2(quieto));
    EXPECT_EQ(quieto->DescontoBusca->Efetivo->TipoTarifa(), "Precificação"); // the search still ran
    EXPECT_EQ(quieto->Tarifa, Currency());

    std::shared_ptr<TTarifaDesconto_v2> nenhum;
    EXPECT_EQ(ErrorMessage([&] { tarifa.BuscarTarifaDesconto_v2(nenhum); }),
              "Parâmetro não informado: pTarifaDesconto");
}

TEST_F(ModuloTarifa, CalcularTarifaDesconto)
{
    auto d = std::make_shared<TDesctoProgressivo>();
    d->Tarifa = Currency(100);
    d->DescRecurso = Currency(10);
    d->DesctoEfetivo->TipoTarifa = "Cheia";
    d->DesctoEfetivo->Percentagem = Currency(12.5);
    tarifa.CalcularTarifaDesconto(d);
    EXPECT_EQ(d->Tarifa, Currency(90));
    EXPECT_EQ(d->DescEfetivo, Currency(11.25));
}

// ---- The resource split, on a stand-in of the leg fare routine ------------------------------------

const char* const kEco = R"SQL(
DROP DATABASE IF EXISTS TarifaModuloEco; CREATE DATABASE TarifaModuloEco;
CREATE TABLE TarifaModuloEco.Resposta (Tarifa DECIMAL(18,4), DescontoRecurso DECIMAL(18,4), KmRecurso DECIMAL(18,4),
  TarifaAntesDoRecurso DECIMAL(18,4), TipoRecurso VARCHAR(20));
DROP PROCEDURE IF EXISTS Proc_ConsTarifaDS;
CREATE PROCEDURE Proc_ConsTarifaDS(pLinha VARCHAR(10), pOrigem VARCHAR(10), pDestino VARCHAR(10),
  pEmbarque VARCHAR(10), pDesembarque VARCHAR(10), pTipoVeiculo INT, pDataOperacao DATE,
  pBuscarLinhaEstadual INT, pBuscarTarifaAdicional INT)
BEGIN
  SELECT 'OK' AS Mensagem, pLinha AS Linha, Tarifa AS TarifaCalc, Tarifa, Tarifa AS TarifaReferencial,
         0 AS Seguro, 0 AS TaxaEmbarque, 0 AS Adicional, 0 AS Pedagio, 0 AS Balsa, DescontoRecurso,
         100 AS KmTotal, KmRecurso, TarifaAntesDoRecurso, TipoRecurso
    FROM TarifaModuloEco.Resposta;
END;
)SQL";

class DivisaoDoRecurso : public ModuloTarifa {
protected:
    static void SetUpTestSuite()
    {
        ModuloTarifa::SetUpTestSuite();
        ExecRaw(kEco);
    }
    static void TearDownTestSuite()
    {
        descontotest::RecarregarRotina("Proc_ConsTarifaDS");
        ExecRaw("DROP DATABASE IF EXISTS TarifaModuloEco");
        ModuloTarifa::TearDownTestSuite();
    }
};

TEST_F(DivisaoDoRecurso, TarifaRealPromocionalEPercentual)
{
    const struct {
        const char* nome;
        double tarifa, antes, recurso;
        const char* tipo;
        double real, promocional, valor;
        double percentual;
        const char* mensagem;
    } casos[] = {
        {"net fare", 80.00, 100.00, 0, "Líquida", 100.00, 80.00, 20.00, 20, "TARIFA PROMOCIONAL"},
        {"net fare, type in other case", 80.00, 100.00, 0, "líquida", 100.00, 80.00, 20.00, 20, "TARIFA PROMOCIONAL"},
        {"a share that is not exact in binary (93.72999... before the cut)", 6.27, 100.00, 0, "Líquida", 100.00,
         6.27, 93.73, 93.73, "TARIFA PROMOCIONAL"},
        {"net fare without a fare before it: no percentage", 80.00, 0, 0, "Líquida", 0, 80.00, -80.00, 0,
         "TARIFA PROMOCIONAL"},
        {"full fare: cut, not rounded", 90.00, 90.00, 60.00, "Cheia", 90.00, 0, 60.00, 66.666, ""},
        {"full fare, the same noisy share", 100.00, 100.00, 93.73, "CHEIA", 100.00, 0, 93.73, 93.73, ""},
        {"full fare of 0: no percentage", 0, 0, 5.00, "Cheia", 0, 0, 5.00, 0, ""},
        {"another type: the fare alone", 50.00, 50.00, 5.00, "Outra", 50.00, 0, 0, 0, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ExecRaw("DELETE FROM TarifaModuloEco.Resposta; INSERT INTO TarifaModuloEco.Resposta VALUES (" +
                std::to_string(c.tarifa) + ", " + std::to_string(c.recurso) + ", 100, " + std::to_string(c.antes) +
                ", " + QuotedRaw(c.tipo) + ")");
        auto p = Pedido<TTarifaDesconto_v2>("0002", "0005");
        ASSERT_TRUE(tarifa.BuscarTarifaDesconto_v2(p));
        EXPECT_EQ(p->Tarifa, Currency(c.tarifa));
        EXPECT_EQ(p->TipoRecurso, c.tipo);
        EXPECT_EQ(p->TipoTarifa, c.tipo);
        EXPECT_EQ(p->TarifaReal, Currency(c.real));
        EXPECT_EQ(p->TarifaPromocional, Currency(c.promocional));
        EXPECT_EQ(p->DescontoValor, Currency(c.valor));
        EXPECT_EQ(p->DescontoPercentagem, Currency(c.percentual));
        EXPECT_EQ(p->DescontoMsgPassagem, c.mensagem);
        EXPECT_EQ(p->DescontoBusca->Efetivo->TipoTarifa(), ""); // a resource leg is not searched
    }
}

} // namespace
