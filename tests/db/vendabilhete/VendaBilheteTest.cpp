// The ticket types on sale: the sale calendar of each configuration (holidays by state, weekday flags,
// open and cancelled validities), the copy into the transfer object with its age bands, and the
// ticket-type look-ups. Rows of these tests use ids from 9_950_000 and ticket codes "Z*"; the dates
// are fixed: 2027-03-01 is a Monday (a national holiday here), 2027-03-08 a Monday that is a holiday of
// state 9950001 only, 2027-03-15 a plain Monday, 2027-03-02 a plain Tuesday.
#include "common/uTipo.h"
#include "modules/vendabilhete/uSMVendaBilhete.h"
#include "platform/rpc/Out.h"
#include "platform/rtl/DateTime.h"
#include "tests/support/HostFixture.h"
#include "tests/support/LinhasDoPacote.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"
#include "tests/db/vendabilhete/VendaBilheteFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using korvane::test::ExecRaw;
using namespace vendabilhetetest;

namespace {


rtl::TDateTime Dia(int ano, int mes, int dia) { return rtl::IncHour(rtl::EncodeDate(ano, mes, dia), 10); }

class VendaBilheteDb : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ExecRaw(kLimpar);
        ExecRaw(kFixture);
    }
    static void TearDownTestSuite() { ExecRaw(kLimpar); }

    // The codes of this file's types that the listing offers, in its order.
    std::string Oferta(int agencia, rtl::TDateTime data)
    {
        std::string codigos;
        for (const std::string& l : korvane::test::LinhasOrdenadas(
                 modulo.ListarTiposDeBilhetesParaVendaPDV(agencia, data).AsBytes(), {"Codigo"}))
            if (l.rfind("Z", 0) == 0) codigos += (codigos.empty() ? "" : ",") + l;
        return codigos;
    }

    korvane::test::SessaoDeTeste sessao;
    TSMVendaBilhete modulo;
};

TEST_F(VendaBilheteDb, TheCalendarOffersWhatTheHolidaysWeekdaysAndValiditiesAllow)
{
    const struct {
        const char* caso;
        int agencia;
        rtl::TDateTime data;
        const char* oferta;
    } casos[] = {
        // Monday 1 March is a national fixed holiday: "Excluir" drops 1, "Normal" keeps the Monday of 2
        // and 5, "Incluir" brings in Tuesday's 3.
        {"national holiday", 9950001, Dia(2027, 3, 1), "Z2,Z3,Z5"},
        {"national holiday, other state", 9950002, Dia(2027, 3, 1), "Z2,Z3,Z5"},
        // The holiday of state A only: at B's agency it is a plain Monday.
        {"state holiday at its state", 9950001, Dia(2027, 3, 8), "Z2,Z3,Z5"},
        {"state holiday elsewhere", 9950002, Dia(2027, 3, 8), "Z1,Z2,Z5"},
        {"plain Monday", 9950001, Dia(2027, 3, 15), "Z1,Z2,Z5"},
        {"plain Tuesday", 9950001, Dia(2027, 3, 2), "Z3"},
        // Years later only the open validity holds.
        {"open validity", 9950001, Dia(2030, 3, 11), "Z5"},
        {"open validity, a Tuesday", 9950001, Dia(2030, 3, 12), ""},
        // An agency that does not exist has no state: national holidays still count.
        {"no agency", 0, Dia(2027, 3, 1), "Z2,Z3,Z5"},
        {"no agency, state holiday", 0, Dia(2027, 3, 8), "Z1,Z2,Z5"},
    };
    for (const auto& c : casos) EXPECT_EQ(Oferta(c.agencia, c.data), c.oferta) << c.caso;
}

TEST_F(VendaBilheteDb, TheListingGivesTheTypeAndTheDaysFlags)
{
    const std::vector<std::string> linhas = korvane::test::LinhasOrdenadas(
        modulo.ListarTiposDeBilhetesParaVendaPDV(9950001, Dia(2027, 3, 8)).AsBytes(),
        {"Codigo", "Id", "Descricao", "Classificacao", "UF_Id_Poder", "eFeriado", "FrequenciaOk"});
    std::vector<std::string> nossas;
    for (const auto& l : linhas)
        if (l.rfind("Z", 0) == 0) nossas.push_back(l);
    EXPECT_EQ(nossas, (std::vector<std::string>{"Z2|9950002|Teste Dois|Classe Z|9950001|1|1",
                                                "Z3|9950003|Teste Três|-|9950001|1|1",
                                                "Z5|9950005|Teste Cinco|-|9950001|1|1"}));
}

TEST_F(VendaBilheteDb, ExisteVendaBilheteCopiesTheConfigurationAndItsAgeBand)
{
    ExecRaw("UPDATE VendaBilhete SET DescontoTipo = 'Percentual', DescontoValor = 25, ImprimirBilhete = 1,"
            " ImprimirBilheteMensagem = 0, IncluirTaxaEmbarque = 1, IncluirSeguro = 0, IncluirPedagio = 1, IncluirOutros = 0,"
            " PermitirAplicarDesconto = 1, PermitirDescontoFaixaEtaria = 1, ValidarIdadeMinima = 2, ValidarIdadeMaxima = 90,"
            " BilheteMensagem = 'Mensagem Z7' WHERE Id = 9950007");
    ExecRaw("DELETE FROM VendaBilheteDescontoFaixaEtaria WHERE Id BETWEEN 9950000 AND 9959999;"
            "INSERT INTO VendaBilheteDescontoFaixaEtaria (Id, VendaBilhete_Id, IdadeInicial, IdadeFinal, Percentagem) VALUES"
            " (9950001, 9950007, 0, 11, 10), (9950002, 9950007, 60, 120, 50.5)");

    std::shared_ptr<TVendaBilhete> v;
    ASSERT_TRUE(modulo.ExisteVendaBilhete("Z7", 9950001, Dia(2027, 3, 15), 30, v));
    ASSERT_TRUE(v); // created for a client that passed none
    EXPECT_EQ(v->VendaBilhete_Id(), 9950007);
    EXPECT_EQ(v->TipoBilhete_Id(), 9950007);
    EXPECT_EQ(v->Codigo(), "Z7");
    EXPECT_EQ(v->Descricao(), "Teste Sete");
    EXPECT_EQ(v->DescontoTipo(), "Percentual");
    EXPECT_EQ(v->DescontoValor(), rtl::Currency(25)); // outside every band: the configured value
    EXPECT_TRUE(v->ImprimirBilhete());
    EXPECT_FALSE(v->ImprimirBilheteMensagem());
    EXPECT_TRUE(v->IncluirTaxaEmbarque());
    EXPECT_FALSE(v->IncluirSeguro());
    EXPECT_TRUE(v->IncluirPedagio());
    EXPECT_FALSE(v->IncluirOutros());
    EXPECT_TRUE(v->HabilitarNoMenuAcaoPromocional());
    EXPECT_TRUE(v->PermitirAplicarDesconto());
    EXPECT_TRUE(v->PermitirDescontoFaixaEtaria());
    EXPECT_EQ(v->ValidarIdadeMinima(), 2);
    EXPECT_EQ(v->ValidarIdadeMaxima(), 90);
    EXPECT_EQ(v->BilheteMensagem(), "Mensagem Z7");
    EXPECT_EQ(v->UF_Id_Poder(), 9950001);
    EXPECT_FALSE(v->eFeridado());
    EXPECT_TRUE(v->FrequenciaOk());

    // The age chooses the band, both bounds included; the limits are not enforced (age 1 < minimum 2).
    const struct {
        int idade;
        rtl::Currency desconto;
    } idades[] = {{0, rtl::Currency(10)}, {1, rtl::Currency(10)}, {11, rtl::Currency(10)}, {12, rtl::Currency(25)},
                  {59, rtl::Currency(25)}, {60, rtl::Currency(50.5)}, {120, rtl::Currency(50.5)}, {121, rtl::Currency(25)}};
    for (const auto& c : idades) {
        std::shared_ptr<TVendaBilhete> o;
        ASSERT_TRUE(modulo.ExisteVendaBilhete("Z7", 9950001, Dia(2027, 3, 15), c.idade, o)) << c.idade;
        EXPECT_EQ(o->DescontoValor(), c.desconto) << c.idade;
    }
    // A configuration that does not allow the age discount keeps its value inside a band.
    ExecRaw("UPDATE VendaBilhete SET PermitirDescontoFaixaEtaria = 0 WHERE Id = 9950007");
    std::shared_ptr<TVendaBilhete> sem;
    ASSERT_TRUE(modulo.ExisteVendaBilhete("Z7", 9950001, Dia(2027, 3, 15), 5, sem));
    EXPECT_EQ(sem->DescontoValor(), rtl::Currency(25));
    EXPECT_FALSE(sem->PermitirDescontoFaixaEtaria());
    ExecRaw("UPDATE VendaBilhete SET PermitirDescontoFaixaEtaria = 1 WHERE Id = 9950007");

    // On a holiday the flags say so, and an object the client passed is filled in place.
    auto passado = std::make_shared<TVendaBilhete>();
    TVendaBilhete* antes = passado.get();
    ASSERT_TRUE(modulo.ExisteVendaBilhete("Z2", 9950001, Dia(2027, 3, 1), 30, passado));
    EXPECT_EQ(passado.get(), antes);
    EXPECT_TRUE(passado->eFeridado());
    EXPECT_FALSE(passado->HabilitarNoMenuAcaoPromocional());
}

TEST_F(VendaBilheteDb, ExisteVendaBilheteWithoutASellableConfigurationLeavesTheObjectAlone)
{
    const struct {
        const char* caso;
        const char* codigo;
        rtl::TDateTime data;
    } casos[] = {
        {"type without configuration", "Z9", Dia(2027, 3, 15)},
        {"unknown type", "ZZ", Dia(2027, 3, 15)},
        {"not confirmed", "Z6", Dia(2027, 3, 15)},
        {"cancelled validity", "Z4", Dia(2027, 3, 15)},
        {"expired validity", "Z8", Dia(2027, 3, 15)},
        {"holiday excluded", "Z1", Dia(2027, 3, 1)},
    };
    for (const auto& c : casos) {
        std::shared_ptr<TVendaBilhete> nenhum;
        EXPECT_FALSE(modulo.ExisteVendaBilhete(c.codigo, 9950001, c.data, 30, nenhum)) << c.caso;
        EXPECT_FALSE(nenhum) << c.caso << ": no object is created";
        auto passado = std::make_shared<TVendaBilhete>();
        passado->SetCodigo("antes");
        passado->SetDescontoValor(rtl::Currency(7));
        EXPECT_FALSE(modulo.ExisteVendaBilhete(c.codigo, 9950001, c.data, 30, passado)) << c.caso;
        EXPECT_EQ(passado->Codigo(), "antes") << c.caso;
        EXPECT_EQ(passado->DescontoValor(), rtl::Currency(7)) << c.caso;
    }
}

TEST_F(VendaBilheteDb, ConsultarDescontoFaixaEtariaFindsTheBandWithBothBounds)
{
    ExecRaw("DELETE FROM VendaBilheteDescontoFaixaEtaria WHERE Id BETWEEN 9950000 AND 9959999;"
            "INSERT INTO VendaBilheteDescontoFaixaEtaria (Id, VendaBilhete_Id, IdadeInicial, IdadeFinal, Percentagem) VALUES"
            " (9950011, 9950002, 5, 11, 12.3456), (9950012, 9950002, 11, 20, 99), (9950013, 9950006, 0, 99, 40)");
    const struct {
        int configuracao, idade;
        bool achou;
        rtl::Currency percentagem;
    } casos[] = {
        {9950002, 5, true, rtl::Currency(12.3456)},
        {9950002, 11, true, rtl::Currency(12.3456)}, // equal to IdadeFinal; the first band of two that hold it
        {9950002, 12, true, rtl::Currency(99)},
        {9950002, 4, false, rtl::Currency()},
        {9950002, 21, false, rtl::Currency()},
        {9950006, 30, false, rtl::Currency()}, // the configuration is not confirmed
        {9950099, 30, false, rtl::Currency()},
    };
    for (const auto& c : casos) {
        rpc::Out<rtl::Currency> percentagem;
        percentagem = rtl::Currency(1);
        EXPECT_EQ(modulo.ConsultarDescontoFaixaEtaria(c.configuracao, c.idade, percentagem), c.achou)
            << c.configuracao << " " << c.idade;
        EXPECT_EQ(percentagem.Value, c.percentagem) << c.configuracao << " " << c.idade;
    }
}

TEST_F(VendaBilheteDb, TheTypeLookUps)
{
    // Two configurations of "Teste Dois" on sale today at Z001: the higher id, with its state and the
    // categories of its vehicles; an unconfirmed one above it does not count.
    ExecRaw("INSERT INTO TipoVeiculo (Id, Descricao_Empresa, CategoriaSAT) VALUES (9950001, 'Z DD', '06'), (9950002, 'Z LEI', '04');"
            "INSERT INTO VendaBilhete (Id, TipoBilhete_Id, MenuVendaTipo, Confirmado, TipoTrecho, UFEmitente_Id) VALUES"
            " (9950021, 9950002, 'Menu como item individual', 1, 'Estadual', 9950002),"
            " (9950022, 9950002, 'Menu como item individual', 0, 'Ambos', NULL);"
            "INSERT INTO VendaBilheteCategoria (Id, VendaBilhete_Id, TipoVeiculo_Id) VALUES"
            " (9950021, 9950021, 9950002), (9950022, 9950021, 9950001)");
    EXPECT_EQ(korvane::test::LinhasDoPacote(modulo.TipoBilheteClassificacao("Teste Dois", "Z001").AsBytes()),
              (std::vector<std::string>{"Z2|Classe Z|ZB|Estadual|9950021|Teste Dois|04,06"}));
    // Without a state or categories, empty texts.
    EXPECT_EQ(korvane::test::LinhasDoPacote(modulo.TipoBilheteClassificacao("Teste Três", "Z001").AsBytes()),
              (std::vector<std::string>{"Z3||||9950003|Teste Três|"}));
    EXPECT_TRUE(korvane::test::LinhasDoPacote(modulo.TipoBilheteClassificacao("Nenhum", "Z001").AsBytes()).empty());
    ExecRaw("DELETE FROM VendaBilhete WHERE Id IN (9950021, 9950022); DELETE FROM VendaBilheteCategoria WHERE Id >= 9950021"
            " AND Id <= 9950022");

    EXPECT_EQ(modulo.TipoBilhetePorDescricao("Teste Três"), "Z3");
    EXPECT_EQ(modulo.TipoBilhetePorDescricao("Nenhum"), "");
    // Intransferivel 1 only; NULL and 0 are transferable.
    EXPECT_TRUE(modulo.TipoBilheteIntransferivel("Z1"));
    EXPECT_FALSE(modulo.TipoBilheteIntransferivel("Z2"));
    EXPECT_FALSE(modulo.TipoBilheteIntransferivel("Z3"));
    EXPECT_FALSE(modulo.TipoBilheteIntransferivel("ZZ"));
    std::vector<std::string> intransferiveis;
    for (const auto& l : korvane::test::LinhasOrdenadas(modulo.TiposBilhetesIntranferiveis().AsBytes(),
                                                        {"Codigo", "Descricao", "Intransferivel"}))
        if (l.rfind("Z", 0) == 0) intransferiveis.push_back(l);
    EXPECT_EQ(intransferiveis, (std::vector<std::string>{"Z1|Teste Um|True", "Z4|Teste Quatro|True"}));
}

} // namespace
