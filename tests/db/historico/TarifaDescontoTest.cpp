// The service's fare of one leg for one seat with its discount: the reference date of the date
// rules, the fare parts and additional fares of the fare component, the senior's half fare, and the
// discount rule applied: the discount module's own search (registered as the program registers it)
// and, for rule shapes that search does not make, a rule handed in by a stand-in search.
#include "common/ZuDesconto.h"
#include "common/uTipo/Tarifa.h"
#include "host/uSMContainer.h"
#include "modules/desconto/uSMDesconto.h"
#include "platform/db/Query.h"
#include "platform/rpc/Server.h"
#include "platform/rtl/DateTime.h"
#include "tests/db/tarifa/RedeTarifa.h"
#include "tests/support/ErrorMessage.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace korvane::test;

namespace {

// On the fare network: a fare of 55.55 from 0003 to 0005, thirteen more additional fares of 0002 x
// 0005 (fourteen in all for category 06), date rules of type 2 for July 2027 (active), August 2027
// (cancelled) and of type 1 for all of 2027, and a pricing price of 28.00 for 0002 x 0003.
const char* const kDados = R"SQL(
DELETE FROM RegrasPorData; DELETE FROM RegrasPorDataVigencia; DELETE FROM Parametro WHERE Nome = 'PedagioAdicionalIntegrado';
DELETE FROM Precificacao.Precificacao;
INSERT INTO Parametro (Id, Nome, Valor) VALUES (55001, 'PedagioAdicionalIntegrado', 'N');
INSERT INTO Tarifa (Linha_Id, Seccionamento_Id_Origem, Seccionamento_Id_Destino, TipoVeiculo_Id, Vigencia_Id, Valor) VALUES
  (1, 3, 5, NULL, 1, 55.55);
INSERT INTO TarifaAdicional (Id, Linha_Id, Seccionamento_Id_Origem, Seccionamento_Id_Destino, TipoVeiculo_Id, Descricao, Valor)
  SELECT 10 + n, 1, 2, 5, NULL, CONCAT('Adicional ', n), 0.10 * (n + 1)
    FROM (SELECT 0 n UNION SELECT 1 UNION SELECT 2 UNION SELECT 3 UNION SELECT 4 UNION SELECT 5 UNION SELECT 6
          UNION SELECT 7 UNION SELECT 8 UNION SELECT 9 UNION SELECT 10 UNION SELECT 11 UNION SELECT 12) t;
INSERT INTO Vigencia (Id, DataInicial, DataFinal) VALUES (55, '2027-07-01', '2027-07-31'), (56, '2027-08-01', '2027-08-31'),
  (57, '2027-01-01', '2027-12-31');
INSERT INTO VigenciaCancel (Vigencia_Id) VALUES (56);
INSERT INTO RegrasPorData (Id, Descricao, Tipo) VALUES (55, 'Julho', 2), (56, 'Agosto', 2), (57, 'Ano', 1);
INSERT INTO RegrasPorDataVigencia (RegrasPorData_Id, Vigencia_Id) VALUES (55, 55), (56, 56), (57, 57);
INSERT INTO Precificacao.Precificacao (Id, Descricao, Origem_Id, Destino_Id, Preco) VALUES (55001, 'Promoção', 2, 3, 28.00);
)SQL";

// What kDados adds that the fare network of other suites does not reset: the pricing price would
// lower their 0002 x 0003 fare to 28.00.
const char* const kDadosFim = "DELETE FROM Precificacao.Precificacao WHERE Id = 55001;"
                              " DELETE FROM RegrasPorDataVigencia WHERE RegrasPorData_Id IN (55, 56, 57);"
                              " DELETE FROM RegrasPorData WHERE Id IN (55, 56, 57);"
                              " DELETE FROM Parametro WHERE Id = 55001";

const rtl::TDateTime kOperacao = rtl::EncodeDate(2027, 3, 1);

rtl::Currency Reais(double v) { return rtl::Currency(v); }

// The pair is given twice, so both halves of the structure name the same two stops.
TItinerarioTarifaDesconto Trecho(const char* origem, const char* destino)
{
    return {origem, destino, origem, destino};
}

// A request that works as it stands: a leg with a fare, and a travel date in March that no date
// rule of type 2 covers. Each test changes only the fields it is about.
struct Pedido {
    TItinerarioTarifaDesconto trecho = Trecho("0002", "0005");
    TItinerarioTarifaDesconto conexao = Trecho("0002", "0005");
    std::string categoria = "06";
    rtl::TDateTime viagem = rtl::EncodeDate(2027, 3, 10);
    bool exclusivoConexao = false;
    bool idosoParcial = false;
};

TBuscaTarifaDesconto Buscar(Pedido p)
{
    return ServicoDeTeste().BuscarTarifaDesconto(p.trecho, p.conexao, "1001", p.categoria, "Ida", 4, kOperacao, p.viagem,
                                                 rtl::TDateTime(p.viagem + rtl::EncodeTime(10, 30, 0, 0)),
                                                 p.exclusivoConexao, p.idosoParcial, 0);
}

class TarifaDesconto : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ExecRaw(kRedeTarifa);
        ExecRaw(kDados);
    }
    // Goes in the reverse order of the set-up: the suite's own additions are removed first, then
    // the network is closed with its own script.
    static void TearDownTestSuite()
    {
        ExecRaw(kDadosFim);
        ExecRaw(kRedeTarifaFim);
    }
    // The discount module's own search, as the program's registration hands it over.
    void SetUp() override { RegistrarSMDesconto(servidor); }
    // No stand-in outlives its test.
    void TearDown() override
    {
        rpc::TDSServer outro{sessoes};
        RegistrarSMDesconto(outro);
    }

    // A stand-in search that answers `regra` and keeps what it was asked.
    void RegraDada(std::function<void(TZuDescontoRegra&)> regra)
    {
        // The search is set through a static function and not on one service object, so it also
        // serves the service that Buscar fetches later. The rule is captured by copy and outlives
        // the call to RegraDada.
        TKorvaneServidor::DefinirBuscaDescontoEfetivo([this, regra](std::shared_ptr<TDescontoBusca>& b) {
            ++buscas;
            // Copied before the answer is filled in, so the test sees the request as the service
            // made it.
            pedida = *b;
            b->Efetivo = std::make_shared<TZuDescontoRegra>();
            // The rule is cleared before the test's function sets its values. A test that passes
            // an empty function thus hands over a rule without any discount, and the fare stays as
            // found.
            b->Efetivo->Limpar();
            regra(*b->Efetivo);
        });
    }

    // The order of declaration counts: the server takes the session manager by reference, so the
    // manager must be built before it and destroyed after it.
    SessaoDeTeste sessao;
    rpc::TDSSessionManager sessoes;
    rpc::TDSServer servidor{sessoes};
    // Starts at zero for each test, as the fixture is built anew. A test can therefore also prove
    // that no search took place.
    int buscas = 0;
    TDescontoBusca pedida;
};

TEST_F(TarifaDesconto, ReferenceDateIsTheTravelDateOnlyUnderAnActiveDateRuleOfType2)
{
    // Fare 0002 x 0005: 100.00 from January 2027, 104.00 from June 2027.
    struct Caso {
        const char* nome;
        rtl::TDateTime viagem;
        double tarifa;
        rtl::TDateTime dataVenda;
    };
    // All three travel dates lie after the rise in June, so a fare of 100.00 can only come from
    // the operation date. 10 August falls under a type 2 rule whose validity is cancelled, and
    // also under the type 1 rule of the whole year; neither makes the travel date count.
    const Caso casos[] = {
        {"no travel date", rtl::TDateTime(), 100.00, kOperacao},
        {"travel date under the July rule", rtl::TDateTime(rtl::EncodeDate(2027, 7, 10)), 104.00, rtl::EncodeDate(2027, 7, 10)},
        {"travel date under the cancelled August rule", rtl::TDateTime(rtl::EncodeDate(2027, 8, 10)), 100.00, kOperacao},
        {"travel date under a rule of type 1 only", rtl::TDateTime(rtl::EncodeDate(2027, 9, 10)), 100.00, kOperacao},
    };
    RegraDada([](TZuDescontoRegra&) {});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Pedido p;
        p.viagem = c.viagem;
        const TBuscaTarifaDesconto r = Buscar(p);
        EXPECT_EQ(r.Tarifa, Reais(c.tarifa));
        // The discount search must be given the same reference date as the fare, or the two would
        // be worked out for different days.
        EXPECT_EQ(pedida.DataVenda, c.dataVenda);
    }
}

TEST_F(TarifaDesconto, FarePartsAndAtMostElevenAdditionalFares)
{
    RegraDada([](TZuDescontoRegra&) {});
    const TBuscaTarifaDesconto r = Buscar(Pedido{});
    EXPECT_EQ(r.Tarifa, Reais(100));
    EXPECT_EQ(r.TarifaReal, Reais(100));
    EXPECT_EQ(r.TaxaEmbarque, Reais(5.25));
    EXPECT_EQ(r.Seguro, Reais(3.60));
    EXPECT_EQ(r.Pedagio, Reais(5));
    EXPECT_EQ(r.Balsa, Reais(0));
    // The network's own 1.50 plus thirteen fares of 0.10, 0.20 and so on up to 1.30, which make
    // 9.10: 10.60 in all.
    EXPECT_EQ(r.Adicional, Reais(1.50 + 9.10)); // all fourteen count in the sum
    // The list has eleven places: the network's fare with id 1, then ids 10 to 19. Ids 20 to 22 do
    // not fit, so the sum cannot be rebuilt from the list.
    const std::array<std::int32_t, 11> ids = {1, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    EXPECT_EQ(r.AdicionalListaId, ids);
    EXPECT_EQ(r.AdicionalListaValor[0], Reais(1.50));
    // The last place holds id 19, that is n = 9: 0.10 * (9 + 1) = 1.00.
    EXPECT_EQ(r.AdicionalListaValor[10], Reais(1.00));
}

TEST_F(TarifaDesconto, WhatTheDiscountSearchIsAskedFor)
{
    RegraDada([](TZuDescontoRegra&) {});
    Pedido p;
    // The connection journey starts at another stop than the leg, which shows where each code
    // comes from: the origin of the search is taken from the connection, the agency from the leg.
    p.conexao = Trecho("0042", "0005");
    p.exclusivoConexao = true;
    Buscar(p);
    // Stops the test if the search did not run once, since the checks below would then read a
    // request that was never filled in.
    ASSERT_EQ(buscas, 1);
    EXPECT_EQ(pedida.Tipos, "dtEfetivo");
    EXPECT_EQ(pedida.Origem_Codigo, "0042");
    EXPECT_EQ(pedida.Desembarque_Codigo, "0005");
    EXPECT_EQ(pedida.Agencia_Codigo, "0002"); // the origin of the leg itself
    EXPECT_EQ(pedida.Linha_Codigo, "1001");
    EXPECT_EQ(pedida.Horario_Sentido, "Ida");
    EXPECT_EQ(pedida.Poltrona, 4);
    EXPECT_EQ(pedida.DataSaida, rtl::EncodeDate(2027, 3, 10));
    // The date part has been taken off again. Adding a time to a date and separating them loses
    // some digits of the fraction, hence a tolerance of 1e-9 of a day, under a tenth of a
    // millisecond.
    EXPECT_NEAR(pedida.HoraSaida, rtl::EncodeTime(10, 30, 0, 0), 1e-9);
    EXPECT_EQ(pedida.Tarifa, Reais(100));
    EXPECT_EQ(pedida.TipoVeiculo_Id, 1);
    EXPECT_TRUE(pedida.ExclusivoConexao);
}

TEST_F(TarifaDesconto, ASeniorWithPartialGratuityPaysHalfWithoutDiscount)
{
    // A rule of 10 % stands ready, so its effect would be seen if the half fare and a discount
    // were ever combined.
    RegraDada([](TZuDescontoRegra& r) { r.SetPercentagem(10); });
    Pedido p;
    p.idosoParcial = true;
    const TBuscaTarifaDesconto r = Buscar(p);
    EXPECT_EQ(r.Tarifa, Reais(50));
    EXPECT_EQ(r.TarifaReal, Reais(100));
    EXPECT_EQ(r.TipoDesconto, "");
    EXPECT_EQ(r.DescontoEfetivo, Reais(0));
    // The search is left out altogether; its result is not merely ignored.
    EXPECT_EQ(buscas, 0);
}

TEST_F(TarifaDesconto, RulesAppliedToAFareOf5555)
{
    struct Caso {
        const char* nome;
        double percentagem, valorTarifa;
        const char* tipoTarifa;
        double tarifa, tarifaReal, desconto;
        const char* tipoDesconto;
        const char* tipoResultado;
    };
    // Ten per cent of 55.55 is 5.555, rounded to 5.56, and 55.55 - 5.56 = 49.99. Under "Líquida"
    // the real fare drops to that amount, while under "Cheia" it stays at 55.55 and the discount
    // is only reported. With a fixed fare the roles differ: "Cheia" reports 55.55 - 50.00 = 5.55,
    // "Líquida" replaces the fare and reports no discount at all.
    const Caso casos[] = {
        {"10 % Líquida", 10, 0, "Líquida", 55.55, 49.99, 5.56, "Efetivo", "Líquida"},
        {"10 % Cheia", 10, 0, "Cheia", 55.55, 55.55, 5.56, "Efetivo", "Cheia"},
        {"fare 50.00 Cheia: the discount printed apart", 0, 50, "Cheia", 55.55, 50.00, 5.55, "Efetivo", "Cheia"},
        {"fare 50.00 Líquida: the fare itself lowered", 0, 50, "Líquida", 50.00, 50.00, 0, "", ""},
        {"fare 50.00 without fare type: kept as found", 0, 50, "", 55.55, 55.55, 0, "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        RegraDada([&c](TZuDescontoRegra& r) {
            r.SetPercentagem(rtl::Currency(c.percentagem));
            r.SetValorTarifa(rtl::Currency(c.valorTarifa));
            r.SetTipoTarifa(c.tipoTarifa);
            r.SetMsgPassagem("Promoção");
        });
        Pedido p;
        // This is the leg that kDados gives the fare of 55.55, an amount chosen from the table so
        // that ten per cent needs rounding.
        p.trecho = Trecho("0003", "0005");
        const TBuscaTarifaDesconto r = Buscar(p);
        EXPECT_EQ(r.Tarifa, Reais(c.tarifa));
        EXPECT_EQ(r.TarifaReal, Reais(c.tarifaReal));
        EXPECT_EQ(r.DescontoEfetivo, Reais(c.desconto));
        EXPECT_EQ(r.TipoDesconto, c.tipoDesconto);
        EXPECT_EQ(r.TipoTarifa, c.tipoResultado);
    }
}

TEST_F(TarifaDesconto, TheDiscountModulesPricingRule)
{
    // 0002 x 0003 (32.00) has a pricing price of 28.00: 4.00 off, printed apart.
    Pedido p;
    p.trecho = Trecho("0002", "0003");
    TBuscaTarifaDesconto r = Buscar(p);
    EXPECT_EQ(r.Tarifa, Reais(32));
    EXPECT_EQ(r.TarifaReal, Reais(28));
    EXPECT_EQ(r.DescontoEfetivo, Reais(4));
    EXPECT_EQ(r.TipoDesconto, "Efetivo");
    EXPECT_EQ(r.TipoTarifa, "Cheia");

    // 0002 x 0005 has none: the fare as found.
    r = Buscar(Pedido{});
    // The second request shows that the price belongs to its own pair of stops and does not spill
    // over to another leg of the same line.
    EXPECT_EQ(r.Tarifa, Reais(100));
    EXPECT_EQ(r.TarifaReal, Reais(100));
    EXPECT_EQ(r.DescontoEfetivo, Reais(0));
}

// Both refusals reach the caller as exceptions, and their exact texts are checked. The second one
// ends with the category code that was asked for.
TEST_F(TarifaDesconto, FareComponentRefusals)
{
    Pedido semTarifa;
    semTarifa.trecho = Trecho("0003", "0007");
    EXPECT_EQ(ErrorMessage([&] { Buscar(semTarifa); }), "Tarifa não disponível para origem x destino.");
    Pedido semCategoria;
    semCategoria.categoria = "99";
    EXPECT_EQ(ErrorMessage([&] { Buscar(semCategoria); }), "Categoria não cadastrada: 99");
}

TEST_F(TarifaDesconto, BothNamesOfTheDiscountedFareRoutineAnswerAlike)
{
    // Proc_ConsTarifaDesconto fills its table; Proc_ConsTarifaDesconto_DS answers the same row.
    const char* const casos[] = {
        "100, 0, 'Cheia', 10, 0, 0, 0",   "100, 0, 'Líquida', 10, 0, 0, 0", "55.55, 1.10, 'Líquida', 12.5, 0, 0, 0",
        "100, 0, 'Cheia', 0, 80, 0, 0",   "100, 0, 'Líquida', 0, 0, 70, 0", "100, 0, '', -5, 0, 0, 90",
        "10, 0, 'Cheia', 0, 20, 0, 0",
    };
    // The values are compared as text, so a different number of decimals between the two routines
    // would fail as well as a different amount.
    const char* const colunas[] = {"Tarifa", "DesctoEfetivoRecibo", "TarifaReal", "TarifaPromocional", "DesctoEfetivoValor"};
    // One query object runs both routines, so the table is filled and read over the same
    // connection.
    auto q = ServicoDeTeste().CriarADQueryGravacao();
    for (const char* c : casos) {
        SCOPED_TRACE(c);
        q->Open(std::string("CALL Proc_ConsTarifaDesconto_DS(") + c + ")");
        std::vector<std::string> ds;
        for (const char* col : colunas) ds.push_back(q->FieldByName(col).AsString());
        q->Close();
        q->ExecSQL(std::string("CALL Proc_ConsTarifaDesconto(") + c + ")");
        // Only the first row is read, so a row left over from an earlier case and found first
        // would show up as a difference.
        q->Open("SELECT * FROM Proc_ConsTarifaDesconto");
        std::vector<std::string> tabela;
        for (const char* col : colunas) tabela.push_back(q->FieldByName(col).AsString());
        // TarifaLiquida is not among the compared columns; in the table it must repeat
        // TarifaPromocional.
        EXPECT_EQ(q->FieldByName("TarifaLiquida").AsString(), q->FieldByName("TarifaPromocional").AsString());
        q->Close();
        EXPECT_EQ(tabela, ds);
    }
}

} // namespace
