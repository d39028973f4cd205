// The category fares of a schedule row, seen in the rows of the connection legs packet: categories
// without a fare, the outside pricing (its suggestion, an error and silence), the cheapest seat of
// another category, rows without seat lists, and the ";"-lists cut at their field size.
#include "common/ZuHorario.h"
#include "common/uTipo/Tarifa.h"
#include "modules/horarios/LayoutConexao.h"
#include "modules/horarios/LinhaHorario.h"
#include "modules/precificacao/uSMPrecificacaoVedidIrir.h"
#include "tests/db/horarioconexao/ConexaoTeste.h"
#include "tests/fakes/FakePrecificacao.h"

#include <gtest/gtest.h>

using namespace korvane::test;
using rtl::Currency;

namespace {

class TarifaCategoria : public ConexaoTeste {
protected:
    // The rows of connection 2's second generation: 0 is leg 1 (category 02), 1 the double deck,
    // 2 the schedule of two fares (02 then 04).
    std::vector<Linha> Trechos(const char* conexao = "2")
    {
        rtl::Variant totais;
        return Linhas(horarios.CarregarHorariosConexao_V2(conexao, "0003", "0004", "", "", Sessao(), totais));
    }
};

TEST_F(TarifaCategoria, ACategoryWithoutAFareShowsNothingOfTheOneBefore)
{
    struct Caso {
        const char* semTarifa; // vehicle type whose fare is removed
        const char* lista;
        const char* texto;
        const char* tarifa;
    };
    for (const Caso& c : {Caso{"4", "02=113,00;04=0,00", "113,00 | 0,00", "0,00"},
                          Caso{"2", "02=0,00;04=163,00", "0,00 | 163,00", "163,00"}}) {
        SCOPED_TRACE(c.semTarifa);
        ExecRaw(std::string("UPDATE Tarifa SET Linha_Id = -Linha_Id WHERE Linha_Id = 2 AND TipoVeiculo_Id = ") + c.semTarifa);
        const auto linhas = Trechos();
        ExecRaw("UPDATE Tarifa SET Linha_Id = -Linha_Id WHERE Linha_Id = -2");
        ASSERT_EQ(linhas.size(), 3u);
        const Linha& l = linhas[2];
        EXPECT_EQ(l.at("ListaTarifaCategoria"), c.lista);
        EXPECT_EQ(l.at("TarifaVisualizar"), c.texto);
        EXPECT_EQ(l.at("Tarifa"), c.tarifa);
    }
}

TEST_F(TarifaCategoria, TheCheapestSeatOfAnotherCategoryAlreadyHoldsTheCharges)
{
    // A 10 % seat discount on seat 3, which the mixed map gives to category 04: pricing category 02,
    // the cheapest seat's price (110.00 - 11.00 + 3.00) is taken as it is.
    ExecRaw("INSERT INTO ViagemDescontoPoltrona (Id, Viagem_Id, Poltrona, Percentagem) VALUES (1, 221, 3, 10)");
    const auto linhas = Trechos();
    ExecRaw("DELETE FROM ViagemDescontoPoltrona");
    ASSERT_EQ(linhas.size(), 3u);
    EXPECT_EQ(linhas[2].at("TarifaVisualizar"), "102,00 | 147,00");
}

TEST_F(TarifaCategoria, ARowWithoutSeatListsIsNotPriced)
{
    auto busca = horarios.BuscarHorariosTrecho("0002", "0004", rtl::EncodeDate(2027, 3, 1), "6402", "Ida",
                                               rtl::EncodeTime(16, 0, 0, 0), "0002");
    ASSERT_FALSE(busca->Horarios().empty());
    TZuHorario& h = *busca->Horarios()[0];
    h.ListaPoltronasAndar1.clear();
    h.ListaPoltronasAndar2.clear();
    data::TClientDataSet cds;
    horarios::DefinirCamposConexaoV2(cds.FieldDefs());
    cds.CreateDataSet();
    cds.Append();
    horarios::PreencherCamposHorario(cds, h, rtl::EncodeDate(2027, 3, 1));
    horarios::TContextoTarifa contexto;
    contexto.Sessao = Sessao();
    contexto.DataViagem = rtl::EncodeDate(2027, 3, 1);
    auto tarifa = std::make_shared<TTarifaV1>();
    horarios::TValoresCategoria valores;
    EXPECT_EQ(horarios.PrecificarCategorias(h, contexto, tarifa, cds, valores), Currency());
    EXPECT_EQ(cds.FieldByName("TarifaVisualizar").AsString(), "");
    EXPECT_TRUE(cds.FieldByName("ListaTarifaCategoria").IsNull());
    cds.Post();
}

class TarifaForaDoServico : public TarifaCategoria {
protected:
    static void SetUpTestSuite()
    {
        TarifaCategoria::SetUpTestSuite();
        TSMPrecificacaoVedidIrir::DefinirTempos(2000, 300);
    }
    static void TearDownTestSuite()
    {
        TSMPrecificacaoVedidIrir::DefinirTempos(60000, 60000);
        ExecRaw("DELETE FROM Precificacao.Precificacao; DELETE FROM Parametro WHERE Nome = 'PrecificacaoVedidIrirURL'");
        TarifaCategoria::TearDownTestSuite();
    }
    void SetUp() override
    {
        ExecRaw("DELETE FROM Parametro WHERE Nome = 'PrecificacaoVedidIrirURL';"
                "INSERT INTO Parametro (Nome, Valor) VALUES ('PrecificacaoVedidIrirURL', " + QuotedRaw(fake.UrlBase()) + ");"
                "DELETE FROM Precificacao.Precificacao;"
                "INSERT INTO Precificacao.Precificacao (Id, Descricao, Tipo, Forma, Horario_Id) VALUES"
                " (1, 'Fora', 'VedidIrir', 'Acréscimo', 22)");
    }
    fakes::FakePrecificacao fake;
};

TEST_F(TarifaForaDoServico, TheSuggestionOnTwoCategoriesMarksTheDescriptionOnce)
{
    fake.ResponderPrecos({{"Convencional", "90,00"}, {"Leito Conjugado", "140,00"}});
    const auto linhas = Trechos();
    ASSERT_EQ(linhas.size(), 3u);
    const Linha& l = linhas[2];
    const std::string descricao = l.at("Descricao");
    const auto primeira = descricao.find(" | *VedidIrir* ");
    ASSERT_NE(primeira, std::string::npos) << descricao;
    EXPECT_EQ(descricao.find("*VedidIrir*", primeira + 5), std::string::npos) << descricao;
    // The service's prices plus the 3.00 fee; the list of the last category priced.
    EXPECT_EQ(l.at("ListaTarifaCategoria"), "02=93,00;04=143,00");
    EXPECT_EQ(l.at("Tarifa"), "143,00");
    EXPECT_NE(l.at("ListaPrecificacaoVedidIrir"), "");
    EXPECT_EQ(l.at("ListaPrecificacaoVedidIrir").find("02="), std::string::npos) << l.at("ListaPrecificacaoVedidIrir");
    // The other schedule of the leg has no outside rule.
    EXPECT_EQ(linhas[1].at("Descricao").find("*VedidIrir*"), std::string::npos);
}

TEST_F(TarifaForaDoServico, AnErrorOrSilenceOfTheServicePricesAgainWithoutIt)
{
    struct Caso {
        const char* nome;
        std::function<void(fakes::FakePrecificacao&)> responder;
    };
    for (const Caso& c : {Caso{"error", [](fakes::FakePrecificacao& f) { f.ResponderCorpo("falha", 500); }},
                          Caso{"silence", [](fakes::FakePrecificacao& f) { f.Silenciar(1500); }},
                          Caso{"no price", [](fakes::FakePrecificacao& f) { f.ResponderCorpo("[]"); }}}) {
        SCOPED_TRACE(c.nome);
        c.responder(fake);
        const auto linhas = Trechos();
        ASSERT_EQ(linhas.size(), 3u);
        EXPECT_EQ(linhas[2].at("ListaTarifaCategoria"), "02=113,00;04=163,00");
        EXPECT_EQ(linhas[2].at("Descricao").find("*VedidIrir*"), std::string::npos);
    }
}

} // namespace
