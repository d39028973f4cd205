// The leg fare look-up on the small fare network: the components of a leg, the toll folded into
// the fares, the additional-fare list and its retry with the input line, the category setters and
// the failures.
#include "common/ZuTarifa.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/db/tarifa/RedeTarifa.h"
#include "tests/support/DbConnection.h"
#include "tests/support/ErrorMessage.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace korvane::test;
using rtl::Currency;

namespace {

// The tests only read the network, so it is loaded once for the suite. Each test opens its own
// connection and builds its components on it.
class Tarifa : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ExecRaw(kRedeTarifa); }
    static void TearDownTestSuite() { ExecRaw(kRedeTarifaFim); }
    void SetUp() override { conexao = OpenTestConnection(); }

    // A component on the test connection for line 1001 on 2027-03-01; the trip runs 0002 x 0005.
    std::unique_ptr<TZuTarifa> Novo(const char* embarque, const char* desembarque)
    {
        auto t = std::make_unique<TZuTarifa>();
        t->SetConnection(conexao.get());
        t->Linha = "1001";
        t->Origem = "0002";
        t->Destino = "0005";
        t->Embarque = embarque;
        t->Desembarque = desembarque;
        // Falls between the starts of period 1 (2027-01-01) and period 2 (2027-06-01), so unless a
        // case changes the date, neither the 104.00 fare nor the boarding fee of 0042 applies.
        t->DataOperacao = rtl::EncodeDate(2027, 3, 1);
        return t;
    }

    std::unique_ptr<db::Connection> conexao;
};

// Expected outputs, filled by position: the order of the fields is the order of the numbers in
// each case. Amounts are plain doubles, turned into Currency for the comparison.
struct Componentes {
    const char* linha;
    double tarifa, referencial, seguro, taxa, adicional, pedagio, balsa, descontoRecurso, km, kmRecurso;
    const char* tipoRecurso;
};

// The leg, not the trip, picks the fare: the trip stays 0002 x 0005, which crosses states, yet leg
// 0042 x 0005 inside MG takes its fare from 1002. Its distance is 585 - 230 = 355 km, which
// selects the 3.60 insurance band and leaves out the toll at km 200. The 10 % resource of 1001
// still applies to the other line's fare: 10 % of 70.00 is 7.00.
TEST_F(Tarifa, ComponentesDoTrecho)
{
    // Some values add up several rows: 1.50 + 0.80 = 2.30 of additional fares for type 2, and 5.00
    // + 1.00 = 6.00 of tolls on the way back. A fare stored without a reference value serves as
    // its own, as with 120.00 and 104.00. The ferry leg runs from km 585 to 600 and so contains km
    // 590; its 15 km take the line's own 0.90 insurance, which wins over the general 1.20.
    const struct {
        const char* nome;
        const char *embarque, *desembarque;
        std::function<void(TZuTarifa&)> ajuste;
        Componentes esperado;
    } casos[] = {
        {"category 02 takes its typed fare and the type's additional fare", "0002", "0005",
         [](TZuTarifa& t) { t.SetCategoria("02"); },
         {"1001", 120, 120, 3.60, 5.25, 2.30, 5.00, 0, 0, 585, 0, ""}},
        {"no vehicle type: the fare for every type and its reference fare", "0002", "0005", {},
         {"1001", 100, 110, 3.60, 5.25, 1.50, 5.00, 0, 0, 585, 0, ""}},
        {"a later period wins; the cancelled one never counts", "0002", "0005",
         [](TZuTarifa& t) { t.DataOperacao = rtl::EncodeDate(2027, 7, 1); },
         {"1001", 104, 104, 3.60, 5.25, 1.50, 5.00, 0, 0, 585, 0, ""}},
        {"the way back: the pair reversed, the return toll too, no fee at 0005", "0005", "0002", {},
         {"1001", 100, 110, 3.60, 0, 1.50, 6.00, 0, 0, 585, 0, ""}},
        {"exact direction first; the line's insurance band", "0002", "0003", {},
         {"1001", 32, 32, 0.90, 5.25, 0, 0, 0, 0, 95, 0, ""}},
        {"the other direction has its own row", "0003", "0002", {},
         {"1001", 30, 30, 0.90, 0, 0, 0, 0, 0, 95, 0, ""}},
        {"inside MG: the state line's fare, the resource discount of 1001", "0042", "0005", {},
         {"1002", 70, 70, 3.60, 0, 2.00, 0, 0, 7.00, 355, 355, "Líquida"}},
        {"without the state line search: 1001's own fare", "0042", "0005",
         [](TZuTarifa& t) { t.BuscarLinhaEstadual = false; },
         {"1001", 80, 80, 3.60, 0, 2.00, 0, 0, 8.00, 355, 355, "Líquida"}},
        {"the fee of a later period", "0042", "0005", [](TZuTarifa& t) { t.DataOperacao = rtl::EncodeDate(2027, 7, 1); },
         {"1002", 70, 70, 3.60, 3.00, 2.00, 0, 0, 7.00, 355, 355, "Líquida"}},
        {"a ferry inside the leg", "0005", "0007", {}, {"1001", 50, 50, 0.90, 0, 0, 0, 2.00, 0, 15, 0, ""}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto t = Novo(c.embarque, c.desembarque);
        // Cases with {} hold an empty std::function, and calling one would throw.
        if (c.ajuste)
            c.ajuste(*t);
        ASSERT_TRUE(t->Busca()) << t->MsgErro();
        const Componentes& e = c.esperado;
        EXPECT_EQ(t->LinhaTarifa(), e.linha);
        EXPECT_EQ(t->Tarifa(), Currency(e.tarifa));
        EXPECT_EQ(t->TarifaCalc(), Currency(e.tarifa));
        // The resource discount is reported apart and not taken off the fare, so 70.00 stays 70.00
        // in all three fields beside a discount of 7.00.
        EXPECT_EQ(t->TarifaAntesDoRecurso(), Currency(e.tarifa));
        EXPECT_EQ(t->TarifaReferencial(), Currency(e.referencial));
        EXPECT_EQ(t->Seguro(), Currency(e.seguro));
        EXPECT_EQ(t->TaxaEmbarque(), Currency(e.taxa));
        EXPECT_EQ(t->Adicional(), Currency(e.adicional));
        EXPECT_EQ(t->Pedagio(), Currency(e.pedagio));
        EXPECT_EQ(t->Balsa(), Currency(e.balsa));
        EXPECT_EQ(t->DescontoRecurso(), Currency(e.descontoRecurso));
        EXPECT_EQ(t->KmTotal(), Currency(e.km));
        EXPECT_EQ(t->KmRecurso(), Currency(e.kmRecurso));
        EXPECT_EQ(t->TipoRecurso(), e.tipoRecurso);
        EXPECT_EQ(t->MsgErro(), "");
        EXPECT_TRUE(t->AdicionalLista().empty()); // not asked for
    }
}

// The toll of 0002 x 0005 (5.00) goes into the three fares only with the flag and when the trip's
// origin and destination lie in different states; a town without state differs from any state.
TEST_F(Tarifa, PedagioIntegradoNosTrechosInterestaduais)
{
    // The leg stays 0002 x 0005 and only the trip's ends change, so the base amounts are the same
    // in each case. Two unknown stops, 9999 and 8888, do not count as lying in different states,
    // unlike 0007, which exists but has none.
    const struct {
        bool integrado;
        const char *origem, *destino;
        bool dobrado;
    } casos[] = {
        {true, "0002", "0005", true}, {false, "0002", "0005", false}, {true, "0002", "0003", false},
        {true, "0042", "0005", false}, {true, "0007", "0005", true}, {true, "9999", "8888", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.origem) + " x " + c.destino + (c.integrado ? " integrated" : ""));
        auto t = Novo("0002", "0005");
        t->PedagioAdicionalIntegrado = c.integrado;
        t->Origem = c.origem;
        t->Destino = c.destino;
        ASSERT_TRUE(t->Busca()) << t->MsgErro();
        const Currency acrescimo = c.dobrado ? Currency(5) : Currency();
        EXPECT_EQ(t->Tarifa(), Currency(100) + acrescimo);
        EXPECT_EQ(t->TarifaCalc(), Currency(100) + acrescimo);
        EXPECT_EQ(t->TarifaReferencial(), Currency(110) + acrescimo);
        // The toll moves and is not counted twice: 105.00 + 0.00 when folded, 100.00 + 5.00 when
        // not.
        EXPECT_EQ(t->Pedagio(), c.dobrado ? Currency() : Currency(5));
    }
}

// CurrToStr writes a decimal comma and no trailing zeros here, so 1.50 reads 1,5 and 2.00 reads 2.
// An empty list gives an empty text.
std::string Lista(const TZuTarifa& t)
{
    std::string s;
    for (const auto& a : t.AdicionalLista())
        s += std::to_string(a->Id) + " " + a->Descricao + " " + rtl::CurrToStr(a->Valor) + ";";
    return s;
}

TEST_F(Tarifa, ListaDeAdicionais)
{
    auto t = Novo("0002", "0005");
    t->SetCategoria("02");
    t->BuscarAdicionalLista = true;
    ASSERT_TRUE(t->Busca());
    EXPECT_EQ(Lista(*t), "1 Conveniência 1,5;2 Terminal 0,8;"); // in the routine's order

    // The fare comes from 1002, which has no additional fares: the list is 1001's.
    auto estadual = Novo("0042", "0005");
    estadual->BuscarAdicionalLista = true;
    ASSERT_TRUE(estadual->Busca());
    EXPECT_EQ(estadual->LinhaTarifa(), "1002");
    EXPECT_EQ(Lista(*estadual), "3 Embarque MG 2;");

    // A second look-up starts from cleared outputs and an empty list.
    estadual->Embarque = "0003";
    // No fare is stored for 0003 x 0007, so this look-up fails on a component that still holds
    // 1002, 70.00 and one list entry from the first.
    estadual->Desembarque = "0007";
    estadual->MostrarMsgErro = false;
    EXPECT_FALSE(estadual->Busca());
    EXPECT_EQ(Lista(*estadual), "");
    EXPECT_EQ(estadual->Tarifa(), Currency());
    EXPECT_EQ(estadual->LinhaTarifa(), "");
    EXPECT_EQ(estadual->Adicional(), Currency());
}

TEST_F(Tarifa, CategoriaETipoDeVeiculoSeAcompanham)
{
    TZuTarifa t;
    t.SetCategoria("");    // the current values: no query, so no connection is needed
    t.SetTipoVeiculo(0);
    // Must come before the first setter call that changes a value, since the other half of the
    // pair is read from TipoVeiculo.
    t.SetConnection(conexao.get());
    t.SetCategoria("02");
    EXPECT_EQ(t.TipoVeiculo(), 2);
    t.SetTipoVeiculo(1);
    EXPECT_EQ(t.Categoria(), "06");

    // A failed setter must leave both values as they were: the 06 and 1 checked below come from
    // the last call that succeeded.
    EXPECT_EQ(ErrorMessage([&] { t.SetCategoria("99"); }), "Categoria não cadastrada: 99");
    EXPECT_EQ(ErrorMessage([&] { t.SetTipoVeiculo(77); }), "Tipo de veículo não cadastrado: 77");
    EXPECT_EQ(t.Categoria(), "06");
    EXPECT_EQ(t.TipoVeiculo(), 1);
}

// Each failure: MsgErro and false, or the same message raised when MostrarMsgErro is set.
TEST_F(Tarifa, Falhas)
{
    // Messages are compared as prefixes because the server's text goes on after "Data too long",
    // provoked here by a line code of 40 characters. 2026-12-31 lies before the start of every
    // period, the cancelled one included, so no fare of the pair applies.
    const struct {
        const char* nome;
        std::function<void(TZuTarifa&)> ajuste;
        std::string mensagem; // a prefix for the database's own text
    } casos[] = {
        {"unknown line", [](TZuTarifa& t) { t.Linha = "9999"; }, "Linha não cadastrada: 9999"},
        {"unknown boarding stop", [](TZuTarifa& t) { t.Embarque = "0999"; },
         "Seccionamento de embarque não cadastrado: 0999"},
        {"unknown alighting stop", [](TZuTarifa& t) { t.Desembarque = "0888"; },
         "Seccionamento de desembarque não cadastrado: 0888"},
        {"no fare for the pair", [](TZuTarifa& t) { t.Embarque = "0003"; t.Desembarque = "0007"; },
         "Tarifa não disponível para origem x destino."},
        {"a fare only in a cancelled or later period",
         [](TZuTarifa& t) { t.DataOperacao = rtl::EncodeDate(2026, 12, 31); },
         "Tarifa não disponível para origem x destino."},
        {"a database error", [](TZuTarifa& t) { t.Linha = std::string(40, '1'); }, "Data too long"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto t = Novo("0002", "0005");
        c.ajuste(*t);
        t->MostrarMsgErro = false;
        EXPECT_FALSE(t->Busca());
        EXPECT_EQ(t->MsgErro().substr(0, c.mensagem.size()), c.mensagem) << t->MsgErro();
        EXPECT_EQ(t->Tarifa(), Currency());

        t->MostrarMsgErro = true;
        const std::string levantada = ErrorMessage([&] { t->Busca(); });
        EXPECT_EQ(levantada.substr(0, c.mensagem.size()), c.mensagem) << levantada;
        // Raising must not keep MsgErro from being set: the text caught and the one stored have to
        // be equal in full, not just in the prefix.
        EXPECT_EQ(t->MsgErro(), levantada);
    }
}

} // namespace
