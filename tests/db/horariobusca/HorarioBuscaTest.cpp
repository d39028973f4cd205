// The schedule search packet on a session, on the connection network (tests/db/horarioconexao/
// RedeConexao.h): direct rows priced by the category fares, connection rows priced by the connection
// search, the state rule, the line resource, restrictions and the fare-hiding permission, revenue per
// km, loyalty, and the failures that answer an unassigned result.
#include "common/uTipo/Horario.h"
#include "tests/db/horarioconexao/ConexaoTeste.h"

#include <gtest/gtest.h>

#include <functional>

using namespace korvane::test;

namespace {

std::shared_ptr<TConsHorarioParam> Pedido(const char* origem, const char* destino, std::shared_ptr<TSessao> s = Sessao(),
                                          bool mostrarTarifa = true)
{
    auto p = std::make_shared<TConsHorarioParam>();
    p->SetOrigem(origem);
    p->SetDestino(destino);
    p->SetEmbarque(origem);
    p->SetDesembarque(destino);
    p->SetDataViagem(rtl::TDateTime(rtl::EncodeDate(2027, 3, 1).Value + 0.75)); // the time part is not used
    p->SetSessao(std::move(s));
    p->SetMostrarTarifa(mostrarTarifa);
    return p;
}

class HorarioBusca : public ConexaoTeste {
protected:
    void TearDown() override
    {
        // Whatever a test switched, back to the network's values.
        Parametro("HabilitaPrecificacaoConexao", "S");
        Parametro("HabilitarBuscaTarifaConsultaDeHorario", "S");
        Parametro("DesabilitarBuscaTarifaConsultaDeHorarioEstadualRO", "N");
        Parametro("DesabilitarHorarioDeLinhaSemRecursoCadastrado", "N");
        ExecRaw("UPDATE UF SET Sigla = 'SP' WHERE Id = 1; UPDATE Seccionamento SET Localidade_Id = 3 WHERE Id = 4;"
                " UPDATE LinhaRecurso SET Ativo = 1; DELETE FROM ViagemRestricaoVenda;"
                " DELETE FROM Permissoes WHERE ObjName = 'actConsultarTarifaHorarioRestrito'");
    }
    // The search on a module created now, so that it reads the switches as the test set them.
    static rtl::Variant Buscar(const std::shared_ptr<TConsHorarioParam>& p)
    {
        TSMHorarios modulo;
        return modulo.CarregarHorariosParam(p);
    }
};

TEST_F(HorarioBusca, NoScheduleGivesTheFieldsAndNoRecord)
{
    const rtl::Variant r = Buscar(Pedido("0004", "0006"));
    ASSERT_FALSE(r.IsEmpty());
    data::TClientDataSet cds;
    cds.SetData(r.AsBytes());
    EXPECT_EQ(cds.FieldCount(), 115);
    EXPECT_EQ(cds.RecordCount(), 0);
    EXPECT_EQ(cds.Fields(0).FieldName(), "Horario_Id");
    EXPECT_EQ(cds.Fields(114).FieldName(), "Horario_OperacaoSimultanea");
}

TEST_F(HorarioBusca, DirectRowsCarryTheCategoryFaresLoyaltyPixCashBackAndFareClass)
{
    const auto linhas = Linhas(Buscar(Pedido("0002", "0004")));
    ASSERT_EQ(linhas.size(), 2u);
    // The double deck of one category is priced on each floor; the mixed map by category.
    struct Caso {
        const char* horario;
        const char* lista;
        const char* texto;
        const char* tarifa;
        const char* categoria;
    };
    const Caso casos[] = {{"21", "06=123,00;06=123,00", "123,00", "123,00", "DD"},
                          {"22", "02=113,00;04=163,00", "113,00 | 163,00", "163,00", "EXE,LEI"}};
    for (std::size_t i = 0; i < 2; ++i) {
        const Caso& c = casos[i];
        const Linha& l = linhas[i];
        SCOPED_TRACE(c.horario);
        EXPECT_EQ(l.at("Horario_Id"), c.horario);
        EXPECT_EQ(l.at("Conexao_Id"), "0");
        EXPECT_EQ(l.at("ListaTarifaCategoria"), c.lista);
        EXPECT_EQ(l.at("TarifaVisualizar"), c.texto);
        EXPECT_EQ(l.at("Tarifa"), c.tarifa);
        EXPECT_EQ(l.at("CategVisualizar"), c.categoria);
        EXPECT_EQ(l.at("Fidelidade_Ativo"), "True");
        EXPECT_EQ(l.at("Fidelidade_Id"), "1");
        EXPECT_EQ(l.at("Fidelidade_Percentual"), "10,00");
        EXPECT_EQ(l.at("CashBack_Ativo"), "True");
        EXPECT_EQ(l.at("CashBack_Descricao"), "Cashback Rio");
        EXPECT_EQ(l.at("ClasseTarifaria_Descricao"), "Classe Rio");
        EXPECT_EQ(l.at("ClasseTarifaria_PercentualPremium"), "30,00");
        EXPECT_EQ(l.at("ReceitaEncomendas"), "0,00");
        EXPECT_EQ(l.at("KmTotal"), "430,00");
        EXPECT_EQ(l.at("DataViagem"), "01/03/2027");
    }
    // 5 % less by PIX at 0002; 10 % loyalty on the fare without the 3.00 fee.
    EXPECT_EQ(linhas[0].at("DescontoForma_Pix"), "116,85");
    EXPECT_EQ(linhas[0].at("Fidelidade_TarifaVisualizar"), "111,00");
    // Trip 211 took 246.00 over 430 km.
    EXPECT_EQ(linhas[0].at("ReceitaTotal"), "246,00");
    EXPECT_EQ(linhas[0].at("ReceitaKm"), "0,5721");
}

TEST_F(HorarioBusca, ConnectionRowsShowTheWholeFareOncePerLegCategory)
{
    struct Caso {
        const char* precificacaoConexao;
        const char* texto1;
        const char* lista1;
        const char* texto2;
        const char* lista2;
    };
    for (const Caso& c : {Caso{"S", "228,00", "02=228,00;06=228,00;04=228,00", "268,00", "02=268,00;06=268,00;04=268,00"},
                          Caso{"N", "218,00", "02=218,00;06=218,00", "258,00", "02=258,00;04=258,00"}}) {
        SCOPED_TRACE(c.precificacaoConexao);
        Parametro("HabilitaPrecificacaoConexao", c.precificacaoConexao);
        const auto linhas = Linhas(Buscar(Pedido("0003", "0004")));
        ASSERT_EQ(linhas.size(), 2u);
        EXPECT_EQ(linhas[0].at("Conexao_Id"), "1");
        EXPECT_EQ(linhas[0].at("TarifaVisualizar"), c.texto1);
        EXPECT_EQ(linhas[0].at("ListaTarifaCategoria"), c.lista1);
        EXPECT_EQ(linhas[1].at("Conexao_Id"), "2");
        EXPECT_EQ(linhas[1].at("TarifaVisualizar"), c.texto2);
        EXPECT_EQ(linhas[1].at("ListaTarifaCategoria"), c.lista2);
        for (const Linha& l : linhas)
            EXPECT_EQ(l.at("Tarifa"), "0,00");
    }
}

TEST_F(HorarioBusca, AConnectionWhoseLegsAreNotFoundShowsNoEarlierTotals)
{
    // Connection 2's legs name stops their schedules do not serve (Novo Rio on line 6401, Campinas on
    // 6402): the connection search finds no leg, while the schedule search, which reads only the
    // journey's ends, still lists the connection.
    ExecRaw("UPDATE HorarioConexaoTrecho SET Seccionamento_Id_Final = 4 WHERE Id = 3;"
            " UPDATE HorarioConexaoTrecho SET Seccionamento_Id_Inicial = 3 WHERE Id = 4");
    const auto linhas = Linhas(Buscar(Pedido("0003", "0004")));
    ExecRaw("UPDATE HorarioConexaoTrecho SET Seccionamento_Id_Final = 2 WHERE Id = 3;"
            " UPDATE HorarioConexaoTrecho SET Seccionamento_Id_Inicial = 2 WHERE Id = 4");
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[0].at("TarifaVisualizar"), "228,00");
    EXPECT_EQ(linhas[1].at("TarifaVisualizar"), "");
    EXPECT_EQ(linhas[1].at("ListaTarifaCategoria"), "");
}

TEST_F(HorarioBusca, TheStateRuleHidesFaresInsideRondoniaUnlessTheClientAsks)
{
    struct Caso {
        const char* regraRO;
        bool mostrarTarifa;
        const char* texto; // of the double deck
        const char* tarifa;
        const char* categoria; // of the two-category schedule
    };
    // Novo Rio moved into the state of Tietê, which becomes Rondônia.
    ExecRaw("UPDATE UF SET Sigla = 'RO' WHERE Id = 1; UPDATE Seccionamento SET Localidade_Id = 1 WHERE Id = 4");
    for (const Caso& c : {Caso{"S", false, "0.00", "0,00", "EXE,LEI"}, Caso{"S", true, "123,00", "123,00", "EXE,LEI"},
                          Caso{"N", false, "", "0,00", ""}}) {
        SCOPED_TRACE(std::string(c.regraRO) + (c.mostrarTarifa ? " shown" : " hidden"));
        Parametro("DesabilitarBuscaTarifaConsultaDeHorarioEstadualRO", c.regraRO);
        const auto linhas = Linhas(Buscar(Pedido("0002", "0004", Sessao(), c.mostrarTarifa)));
        ASSERT_EQ(linhas.size(), 2u);
        EXPECT_EQ(linhas[0].at("TarifaVisualizar"), c.texto);
        EXPECT_EQ(linhas[0].at("Tarifa"), c.tarifa);
        EXPECT_EQ(linhas[1].at("CategVisualizar"), c.categoria);
    }
    // The module's fare switch off: no fare anywhere, the zero text and the category text.
    Parametro("DesabilitarBuscaTarifaConsultaDeHorarioEstadualRO", "N");
    Parametro("HabilitarBuscaTarifaConsultaDeHorario", "N");
    for (const char* origem : {"0002", "0003"}) {
        SCOPED_TRACE(origem);
        const auto linhas = Linhas(Buscar(Pedido(origem, "0004")));
        ASSERT_EQ(linhas.size(), 2u);
        for (const Linha& l : linhas) {
            EXPECT_EQ(l.at("TarifaVisualizar"), "0.00");
            EXPECT_EQ(l.at("Tarifa"), "0,00");
            EXPECT_EQ(l.at("ListaTarifaCategoria"), "");
            EXPECT_NE(l.at("CategVisualizar"), "");
        }
    }
    Parametro("HabilitarBuscaTarifaConsultaDeHorario", "S");

    // Outside Rondônia the rule leaves the fares alone.
    ExecRaw("UPDATE UF SET Sigla = 'SP' WHERE Id = 1");
    Parametro("DesabilitarBuscaTarifaConsultaDeHorarioEstadualRO", "S");
    EXPECT_EQ(Linhas(Buscar(Pedido("0002", "0004", Sessao(), false)))[0].at("TarifaVisualizar"), "");
}

TEST_F(HorarioBusca, AResourceLineKeepsOrDropsItsRowsByTheResourceAndTheSwitch)
{
    // 0005 -> 0004 lies inside the resource 0002 x 0004 of line 6402. Boarding elsewhere than at the
    // origin uses the requested stops; without a resource found the drop switch leaves the row out.
    struct Caso {
        const char* nome;
        const char* embarque;
        int recursoAtivo;
        const char* descartar;
        std::size_t linhas;
    };
    for (const Caso& c : {Caso{"boarding at the origin", "0005", 1, "S", 2}, Caso{"boarding elsewhere", "0002", 1, "S", 2},
                          Caso{"no resource, boarding at the origin", "0005", 0, "S", 2},
                          Caso{"no resource, kept", "0002", 0, "N", 2},
                          Caso{"no resource, dropped", "0002", 0, "S", 0}}) {
        SCOPED_TRACE(c.nome);
        ExecRaw("UPDATE LinhaRecurso SET Ativo = " + std::to_string(c.recursoAtivo));
        Parametro("DesabilitarHorarioDeLinhaSemRecursoCadastrado", c.descartar);
        auto p = Pedido("0005", "0004");
        p->SetEmbarque(c.embarque);
        const auto linhas = Linhas(Buscar(p));
        ASSERT_EQ(linhas.size(), c.linhas);
        for (const Linha& l : linhas)
            EXPECT_EQ(l.at("Linha_Recurso"), c.recursoAtivo ? "1" : "0");
    }
}

TEST_F(HorarioBusca, ARestrictedTripHasNoFareUnlessTheUserMayConsultIt)
{
    ExecRaw("INSERT INTO ViagemRestricaoVenda (Viagem_Id, TipoVenda, TipoTrecho, BloquearAproveitamento, Mensagem)"
            " VALUES (211, 'Ambos', 'Ambos', 0, 'Venda restrita')");
    auto linhas = Linhas(Buscar(Pedido("0002", "0004")));
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[0].at("Viagem_Restricao"), "Venda restrita");
    EXPECT_EQ(linhas[0].at("Tarifa"), "0,00");
    EXPECT_EQ(linhas[0].at("TarifaVisualizar"), "");
    EXPECT_EQ(linhas[0].at("ListaTarifaCategoria"), "");
    EXPECT_EQ(linhas[1].at("Tarifa"), "163,00");

    ExecRaw("INSERT INTO Permissoes (IdUser, Modulo, ObjName, Bloqueio) VALUES"
            " (70, 'SISPDV', 'actConsultarTarifaHorarioRestrito', 0)");
    linhas = Linhas(Buscar(Pedido("0002", "0004")));
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[0].at("Tarifa"), "123,00");
    EXPECT_EQ(linhas[0].at("TarifaVisualizar"), "123,00");
}

TEST_F(HorarioBusca, AUserBlockedFromFaresSeesZeroButTheFaresStay)
{
    const auto linhas = Linhas(Buscar(Pedido("0002", "0004", Sessao(9))));
    ASSERT_EQ(linhas.size(), 2u);
    for (const Linha& l : linhas)
        EXPECT_EQ(l.at("TarifaVisualizar"), "0,00");
    EXPECT_EQ(linhas[0].at("Tarifa"), "123,00");
    EXPECT_EQ(linhas[1].at("ListaTarifaCategoria"), "02=113,00;04=163,00");
}

TEST_F(HorarioBusca, ScheduleWithoutTripAndAgencyWithoutLoyaltyRule)
{
    // The next day has no trips: no kilometres, so no revenue per km (null, not 0).
    auto p = Pedido("0002", "0004");
    p->SetDataViagem(rtl::EncodeDate(2027, 3, 2));
    auto linhas = Linhas(Buscar(p));
    ASSERT_FALSE(linhas.empty());
    EXPECT_EQ(linhas[0].at("Viagem_Id"), "0");
    EXPECT_EQ(linhas[0].at("KmTotal"), "0,00");
    EXPECT_EQ(linhas[0].at("ReceitaKm"), "");

    // Loyalty on, no rule for agency 0003: inactive and the rest of the loyalty fields empty.
    linhas = Linhas(Buscar(Pedido("0002", "0004", Sessao(7, 3, "0003"))));
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[0].at("Fidelidade_Ativo"), "False");
    EXPECT_EQ(linhas[0].at("Fidelidade_Id"), "");
    EXPECT_EQ(linhas[0].at("Fidelidade_Percentual"), "");
    EXPECT_EQ(linhas[0].at("Fidelidade_TarifaVisualizar"), "");
}

TEST_F(HorarioBusca, DirectionFilterAndFailuresThatEmptyTheResult)
{
    // Any case of the two directions is accepted.
    for (const char* sentido : {"Ida", "IDA", "volta"}) {
        auto p = Pedido("0002", "0004");
        p->SetHorario_Sentido(sentido);
        EXPECT_FALSE(Buscar(p).IsEmpty()) << sentido;
    }
    struct Caso {
        const char* nome;
        std::function<void(TConsHorarioParam&)> pedido;
        const char* antes;
        const char* depois;
    };
    const Caso casos[] = {
        {"invalid direction", [](TConsHorarioParam& p) { p.SetHorario_Sentido("Subida"); }, "", ""},
        {"user without profile", [](TConsHorarioParam& p) { p.SetSessao(Sessao(8)); }, "", ""},
        {"missing cash-back switch", [](TConsHorarioParam&) {},
         "DELETE FROM Parametro WHERE Nome = 'HabilitaCashback'",
         "INSERT INTO Parametro (Nome, Valor) VALUES ('HabilitaCashback', 'S')"},
        {"database error", [](TConsHorarioParam&) {}, "RENAME TABLE ClasseTarifaria TO ClasseTarifariaFora",
         "RENAME TABLE ClasseTarifariaFora TO ClasseTarifaria"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto p = Pedido("0002", "0004");
        c.pedido(*p);
        if (*c.antes)
            ExecRaw(c.antes);
        const rtl::Variant r = Buscar(p);
        if (*c.depois)
            ExecRaw(c.depois);
        EXPECT_TRUE(r.IsEmpty());
    }
    TSMHorarios modulo;
    EXPECT_TRUE(modulo.CarregarHorariosParam(nullptr).IsEmpty());
}

} // namespace
