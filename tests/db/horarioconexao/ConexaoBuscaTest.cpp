// The connection search on a session: the legs of both generations and of the list, their totals,
// the connection discount, the leg stop resolution, the switches of the second generation and the
// failures that reach the caller whole.
#include "tests/db/horarioconexao/ConexaoTeste.h"
#include "tests/support/ErrorMessage.h"
#include "tests/support/RastroComandos.h"

#include <gtest/gtest.h>

using namespace korvane::test;

namespace {

struct Resposta {
    std::vector<Linha> trechos;
    std::vector<Linha> totais;
};

class ConexaoBusca : public ConexaoTeste {
protected:
    Resposta V1(const char* conexao, const char* origem = "0003", const char* destino = "0004")
    {
        rtl::Variant totais;
        rtl::Variant trechos = horarios.CarregarHorariosConexao(conexao, origem, destino, "", "", "0002", totais);
        return {Linhas(trechos), Linhas(totais)};
    }
    Resposta V2(const char* conexao, std::shared_ptr<TSessao> s = Sessao(), const char* origem = "0003",
                const char* destino = "0004")
    {
        rtl::Variant totais;
        rtl::Variant trechos = horarios.CarregarHorariosConexao_V2(conexao, origem, destino, "", "", s, totais);
        return {Linhas(trechos), Linhas(totais)};
    }
};

TEST_F(ConexaoBusca, FirstGenerationPricesEachLegAndGivesTheIssuingLegTheJourneyDiscount)
{
    const Resposta r = V1("1");
    ASSERT_EQ(r.trechos.size(), 2u);
    // 100.00 less 10 % for the whole journey plus the 5.00 boarding fee at Campinas.
    const Linha& primeiro = r.trechos[0];
    EXPECT_EQ(primeiro.at("Ordem"), "1");
    EXPECT_EQ(primeiro.at("Viagem_Id"), "111");
    EXPECT_EQ(primeiro.at("Tarifa"), "95,00");
    EXPECT_EQ(primeiro.at("ListaTarifaCategoria"), "02=95,00");
    EXPECT_EQ(primeiro.at("TarifaVisualizar"), "95,00");
    EXPECT_EQ(primeiro.at("CategVisualizar"), "EXE");
    EXPECT_EQ(primeiro.at("Descricao"), "Campinas x Rio via Tietê");
    EXPECT_EQ(primeiro.at("TempoViagem"), "90");
    EXPECT_EQ(primeiro.at("PoltronaEspecialIdoso"), "2");
    EXPECT_EQ(primeiro.at("PoltronaEspecialJovem"), "1");
    EXPECT_EQ(primeiro.at("PoltronaEspecialIdosoIdent"), "01\r\n02\r\n");
    EXPECT_EQ(primeiro.at("PoltronaEspecialJovemIdent"), "03\r\n");
    // The second leg keeps its own rules: 120.00 plus the 3.00 fee at Tietê.
    const Linha& segundo = r.trechos[1];
    EXPECT_EQ(segundo.at("Ordem"), "2");
    EXPECT_EQ(segundo.at("Tarifa"), "123,00");
    EXPECT_EQ(segundo.at("ListaTarifaCategoria"), "06=123,00");
    EXPECT_EQ(segundo.at("ReceitaTotal"), "246,00");
    EXPECT_EQ(segundo.at("KmTotal"), "430,00");
    // The fare class is looked up for the connection's ends on the leg's line.
    EXPECT_EQ(segundo.at("ClasseTarifaria_Descricao"), "Classe Rio");
    EXPECT_EQ(primeiro.at("ClasseTarifaria_Id"), "0");

    ASSERT_EQ(r.totais.size(), 1u);
    EXPECT_EQ(r.totais[0].at("TarifaConexao"), "218,00");
    EXPECT_EQ(r.totais[0].at("TempoTotalConexao"), "450");
    EXPECT_EQ(r.totais[0].at("ReceitaTotalConexao"), "246,00");
    EXPECT_EQ(r.totais[0].at("KmTotalConexao"), "525,00");
    EXPECT_EQ(r.totais[0].at("ReceitaKmConexao"), "0,4686");
}

TEST_F(ConexaoBusca, FirstGenerationLegOfTwoCategoriesListsBothAndKeepsTheLast)
{
    const Resposta r = V1("2");
    ASSERT_EQ(r.trechos.size(), 2u);
    const Linha& l = r.trechos[1];
    EXPECT_EQ(l.at("CategoriaSAT_Lista"), "02,04");
    EXPECT_EQ(l.at("ListaTarifaCategoria"), "02=113,00;04=163,00");
    EXPECT_EQ(l.at("TarifaVisualizar"), "113,00 | 163,00");
    EXPECT_EQ(l.at("Tarifa"), "163,00");
    EXPECT_EQ(l.at("CategVisualizar"), "EXE,LEI");
    EXPECT_EQ(r.totais[0].at("TarifaConexao"), "258,00");
}

TEST_F(ConexaoBusca, SecondGenerationRowsEveryScheduleFoundButCountsEachLegOnce)
{
    // The second leg's search finds schedules 21 and 22 (both 16:00 on line 6402): two rows, and the
    // totals take the one the leg names.
    struct Caso {
        const char* conexao;
        const char* tarifaSegundoTrecho;
        const char* tarifaConexao;
    };
    for (const Caso& c : {Caso{"1", "123,00", "228,00"}, Caso{"2", "163,00", "268,00"}}) {
        SCOPED_TRACE(c.conexao);
        const Resposta r = V2(c.conexao);
        ASSERT_EQ(r.trechos.size(), 3u);
        EXPECT_EQ(r.trechos[0].at("Horario_Id"), "11");
        EXPECT_EQ(r.trechos[0].at("Tarifa"), "105,00");
        EXPECT_EQ(r.trechos[1].at("Horario_Id"), "21");
        EXPECT_EQ(r.trechos[2].at("Horario_Id"), "22");
        const Linha& contado = r.trechos[std::string(c.conexao) == "1" ? 1 : 2];
        EXPECT_EQ(contado.at("Tarifa"), c.tarifaSegundoTrecho);
        for (const Linha& l : r.trechos)
            EXPECT_EQ(l.at("Conexao_Id"), c.conexao);
        ASSERT_EQ(r.totais.size(), 1u);
        EXPECT_EQ(r.totais[0].at("TarifaConexao"), c.tarifaConexao);
        EXPECT_EQ(r.totais[0].at("TempoTotalConexao"), "450");
        EXPECT_EQ(r.totais[0].at("KmTotalConexao"), "525,00");
    }
}

TEST_F(ConexaoBusca, SecondGenerationDoubleDeckPricesBothFloorsAndTwoFaresByIndex)
{
    const Resposta r = V2("1");
    ASSERT_EQ(r.trechos.size(), 3u);
    // Double deck, one category: priced on floor 0 and again on floor 1.
    EXPECT_EQ(r.trechos[1].at("ListaTarifaCategoria"), "06=123,00;06=123,00");
    EXPECT_EQ(r.trechos[1].at("TarifaVisualizar"), "123,00");
    EXPECT_EQ(r.trechos[1].at("CategVisualizar"), "DD");
    // A schedule that sells several fares: each category by its index.
    EXPECT_EQ(r.trechos[2].at("ListaTarifaCategoria"), "02=113,00;04=163,00");
    EXPECT_EQ(r.trechos[2].at("TarifaVisualizar"), "113,00 | 163,00");
    EXPECT_EQ(r.trechos[2].at("CategVisualizar"), "EXE,LEI");
}

TEST_F(ConexaoBusca, SecondGenerationCashBackLoyaltyPixAndFareClass)
{
    const Resposta r = V2("1");
    const Linha& l = r.trechos[1];
    EXPECT_EQ(l.at("CashBack_Ativo"), "True");
    EXPECT_EQ(l.at("CashBack_Id"), "1");
    EXPECT_EQ(l.at("CashBack_Descricao"), "Cashback Rio");
    EXPECT_EQ(l.at("Fidelidade_Ativo"), "True");
    EXPECT_EQ(l.at("Fidelidade_Percentual"), "10,00");
    // 123.00 less 10 % of the fare without its 3.00 fee: 111.00; less 5 % PIX too: 105.45.
    EXPECT_EQ(l.at("Fidelidade_TarifaVisualizar"), "111,00");
    EXPECT_EQ(l.at("DescontoForma_FidelidadeComPix"), "105,45");
    EXPECT_EQ(l.at("DescontoForma_Pix"), "116,85");
    EXPECT_EQ(l.at("ClasseTarifaria_Id"), "1");
    EXPECT_EQ(l.at("ClasseTarifaria_Descricao"), "Classe Rio");
    EXPECT_EQ(l.at("ClasseTarifaria_PercentualPremium"), "30,00");
    EXPECT_EQ(r.trechos[0].at("ClasseTarifaria_Id"), "0");
    // Line 6401 has no loyalty rule at the agency.
    EXPECT_EQ(r.trechos[0].at("Fidelidade_Ativo"), "False");
    EXPECT_EQ(r.trechos[0].at("Fidelidade_TarifaVisualizar"), "");

    // Without a PIX form nor loyalty: the three texts stay empty.
    ExecRaw("UPDATE FormaPagamento SET Ativo = 0 WHERE Forma = 'PIX'");
    Parametro("HabilitarProgramaFidelidade", "N");
    const Resposta sem = V2("1");
    ExecRaw("UPDATE FormaPagamento SET Ativo = 1 WHERE Forma = 'PIX'");
    Parametro("HabilitarProgramaFidelidade", "S");
    EXPECT_EQ(sem.trechos[1].at("DescontoForma_Pix"), "");
    EXPECT_EQ(sem.trechos[1].at("Fidelidade_TarifaVisualizar"), "");
    EXPECT_EQ(sem.trechos[1].at("DescontoForma_FidelidadeComPix"), "");
    EXPECT_EQ(sem.trechos[1].at("TarifaVisualizar"), "123,00");
}

// The second generation reads its settings in one statement, and the fare engine's stop ids of all
// its legs in at most one, whatever the legs (each leg has stops of its own).
TEST_F(ConexaoBusca, SecondGenerationReadsItsSettingsAndTheLegsStopIdsOnce)
{
    V2("1"); // the session's connections opened outside the count
    std::size_t linhas = 0;
    const auto comandos = ComandosDe([&] { linhas = V2("1").trechos.size(); });
    ASSERT_GE(linhas, 2u);
    EXPECT_EQ(Quantos(comandos, "FROM Parametro P"), 1) << Listar(comandos);
    EXPECT_LE(Quantos(comandos, "FROM Seccionamento WHERE Codigo = ? LIMIT 1"), 1) << Listar(comandos);
}

TEST_F(ConexaoBusca, SecondGenerationSwitchesAndTheUserWhoMayNotSeeFares)
{
    // A user who holds "actBloquearVisualizarTarifa" sees zero money; the fare itself stays.
    const Resposta bloqueado = V2("1", Sessao(9));
    EXPECT_EQ(bloqueado.trechos[0].at("TarifaVisualizar"), "0,00");
    EXPECT_EQ(bloqueado.trechos[0].at("Tarifa"), "105,00");
    EXPECT_EQ(bloqueado.totais[0].at("TarifaConexao"), "228,00");

    // Fare switch off (read when the module is created): no prices and zero totals.
    Parametro("HabilitarBuscaTarifaConsultaDeHorario", "N");
    TSMHorarios semTarifa;
    Parametro("HabilitarBuscaTarifaConsultaDeHorario", "S");
    rtl::Variant totais;
    const auto linhas = Linhas(semTarifa.CarregarHorariosConexao_V2("1", "0003", "0004", "", "", Sessao(), totais));
    ASSERT_EQ(linhas.size(), 3u);
    for (const Linha& l : linhas) {
        EXPECT_EQ(l.at("TarifaVisualizar"), "0.00");
        EXPECT_EQ(l.at("Tarifa"), "0,00");
    }
    EXPECT_EQ(linhas[1].at("ReceitaTotal"), "246,00");
    const auto t = Linhas(totais);
    for (const char* campo : {"ReceitaTotalConexao", "KmTotalConexao", "ReceitaKmConexao", "TarifaConexao", "TempoTotalConexao"})
        EXPECT_EQ(t[0].at(campo), std::string(campo) == "TempoTotalConexao" ? "0" : "0,00") << campo;

    // A user without a profile cannot be asked for the action; nor can a call without a session object.
    for (const auto& s : {Sessao(8), std::shared_ptr<TSessao>()})
        EXPECT_EQ(ErrorMessage([&] { V2("1", s); }),
                  "não foi possível determinar o perfil do Usuário!\rTente novamente por favor.");
}

TEST_F(ConexaoBusca, WithoutKilometresTheRevenuePerKilometreIsZero)
{
    ExecRaw("UPDATE LinhaKmTempo SET KmPercurso = 0");
    const Resposta v1 = V1("1");
    const Resposta v2 = V2("1");
    ExecRaw(kRedeConexao);
    for (const Resposta* r : {&v1, &v2}) {
        ASSERT_EQ(r->totais.size(), 1u);
        EXPECT_EQ(r->totais[0].at("KmTotalConexao"), "0,00");
        EXPECT_EQ(r->totais[0].at("ReceitaKmConexao"), "0,00");
        EXPECT_EQ(r->totais[0].at("ReceitaTotalConexao"), "246,00");
    }
}

TEST_F(ConexaoBusca, NoLegsAnswersEmptyAndLeavesTheTotalsAsTheyCame)
{
    struct Caso {
        const char* conexao;
        const char* origem;
        const char* destino;
    };
    for (const Caso& c : {Caso{"1", "0003", "0006"}, Caso{"1", "9999", "0004"}, Caso{"99", "0003", "0004"},
                          Caso{"0", "0003", "0004"}, Caso{"1", "0004", "0003"}}) {
        SCOPED_TRACE(std::string(c.conexao) + " " + c.origem + " " + c.destino);
        rtl::Variant t1(42), t2(43);
        EXPECT_TRUE(horarios.CarregarHorariosConexao(c.conexao, c.origem, c.destino, "", "", "0002", t1).IsEmpty());
        EXPECT_TRUE(horarios.CarregarHorariosConexao_V2(c.conexao, c.origem, c.destino, "", "", Sessao(), t2).IsEmpty());
        EXPECT_TRUE(horarios.CarregarListaHorariosConexao(c.conexao, c.origem, c.destino, "", "").IsEmpty());
        EXPECT_EQ(t1.AsInteger(), 42);
        EXPECT_EQ(t2.AsInteger(), 43);
    }
    EXPECT_TRUE(horarios.CarregarHorarios("0003", "0004", "0003", "0004", rtl::EncodeDate(2027, 3, 1), true).IsEmpty());
}

TEST_F(ConexaoBusca, ANonNumericConnectionIdRaisesTheConversionErrorEverywhere)
{
    rtl::Variant t(42);
    const std::string esperado = "'1a' is not a valid integer value";
    EXPECT_EQ(ErrorMessage([&] { horarios.CarregarHorariosConexao("1a", "0003", "0004", "", "", "0002", t); }), esperado);
    EXPECT_EQ(ErrorMessage([&] { horarios.CarregarHorariosConexao_V2("1a", "0003", "0004", "", "", Sessao(), t); }), esperado);
    EXPECT_EQ(ErrorMessage([&] { horarios.CarregarListaHorariosConexao("1a", "0003", "0004", "", ""); }), esperado);
    EXPECT_EQ(t.AsInteger(), 42);
}

TEST_F(ConexaoBusca, AMissingSettingEndsTheCallWithoutAPacket)
{
    ExecRaw("DELETE FROM Parametro WHERE Nome = 'HabilitaCashback'");
    rtl::Variant t(42);
    rtl::Variant r(7);
    EXPECT_EQ(ErrorMessage([&] { r = horarios.CarregarHorariosConexao_V2("1", "0003", "0004", "", "", Sessao(), t); }),
              "Parametro não configurado: HabilitaCashback");
    ExecRaw("INSERT INTO Parametro (Nome, Valor) VALUES ('HabilitaCashback', 'S')");
    EXPECT_EQ(r.AsInteger(), 7);
    EXPECT_EQ(t.AsInteger(), 42);
}

TEST_F(ConexaoBusca, TheListGivesTheLegsWithTheirStopsAndNoPrices)
{
    const auto legs = Linhas(horarios.CarregarListaHorariosConexao("1", "0003", "0004", "", ""));
    ASSERT_EQ(legs.size(), 2u);
    EXPECT_EQ(legs[0].at("Categoria_Codigo"), "02");
    EXPECT_EQ(legs[1].at("Categoria_Codigo"), "06");
    EXPECT_EQ(legs[1].at("Tarifa"), "0,00");
    EXPECT_EQ(legs[1].at("ReceitaTotal"), "0,00");

    // Stop resolution: a leg inside the resource 0002 x 0004 keeps the resource's ends as origin and
    // destination (swapped on the way back) and its own stops as boarding and alighting.
    struct Caso {
        const char* conexao;
        const char* origem;
        const char* destino;
        const char* esperado; // origin destination boarding alighting
    };
    for (const Caso& c : {Caso{"1", "0003", "0004", "0003 0002 0003 0002"}, Caso{"3", "0002", "0005", "0002 0004 0002 0005"},
                          Caso{"4", "0005", "0002", "0004 0002 0005 0002"}}) {
        const auto l = Linhas(horarios.CarregarListaHorariosConexao(c.conexao, c.origem, c.destino, "", ""));
        ASSERT_FALSE(l.empty()) << c.conexao;
        EXPECT_EQ(l[0].at("Origem_Codigo") + " " + l[0].at("Destino_Codigo") + " " + l[0].at("Embarque_Codigo") + " " +
                      l[0].at("Desembarque_Codigo"),
                  c.esperado)
            << c.conexao;
    }
}

} // namespace
