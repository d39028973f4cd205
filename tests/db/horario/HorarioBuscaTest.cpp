// The schedule search of a leg and day on the small test network: which schedules and trips come
// back, and what each row is enriched with.
#include "common/ZuHorario.h"
#include "platform/rtl/DateTime.h"
#include "tests/db/horario/RedeTeste.h"
#include "tests/support/DbConnection.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <memory>
#include <string>
#include <vector>

using namespace korvane::test;

namespace {

const rtl::TDateTime kDia = rtl::EncodeDate(2027, 3, 1);

// "schedule/trip" of each row, in order, with "/cN" for a connection row.
std::vector<std::string> Ids(TZuHorarioBusca& busca)
{
    busca.Executar();
    std::vector<std::string> ids;
    for (const auto& h : busca.Horarios())
        ids.push_back(std::to_string(h->Id) + "/" + std::to_string(h->Viagem_Id) +
                      (h->Conexao_Id ? "/c" + std::to_string(h->Conexao_Id) : ""));
    return ids;
}

const TZuHorario& Linha(const TZuHorarioBusca& busca, int horario, int viagem)
{
    for (const auto& h : busca.Horarios())
        if (h->Id == horario && h->Viagem_Id == viagem)
            return *h;
    throw std::runtime_error("no row " + std::to_string(horario) + "/" + std::to_string(viagem));
}

std::string Hora(double t)
{
    int a, m, d, h, n, s, ms;
    rtl::DecodeDateTime(rtl::TDateTime(t + 0.5 / rtl::MSecsPerDay), a, m, d, h, n, s, ms);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d", a, m, d, h, n);
    return buf;
}

std::string Texto(const rtl::TStringList& l) { return l.Text(); }

class HorarioBusca : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ExecRaw(kRede); }
    void SetUp() override { conexao = OpenTestConnection(); }

    // A search of the day's leg 0002 x 0005 on the test connection.
    std::unique_ptr<TZuHorarioBusca> Busca(const char* origem = "0002", const char* destino = "0005")
    {
        auto b = std::make_unique<TZuHorarioBusca>();
        b->Connection = conexao.get();
        b->Origem = origem;
        b->Destino = destino;
        b->DataViagem = kDia;
        return b;
    }

    std::unique_ptr<db::Connection> conexao;
};

using Lista = std::vector<std::string>;

TEST_F(HorarioBusca, WhichSchedulesComeBackForEachValidation)
{
    struct Caso {
        const char* nome;
        TZuHorarioValidacaoLista validacao;
        Lista esperado;
    };
    const Caso casos[] = {
        // Cancelled schedule 5 and schedule 7, which does not run on Mondays, are left out.
        {"default", {hvCancelamento, hvFrequencia}, {"1/11", "2/0", "3/13", "4/14", "4/15", "6/16"}},
        {"empty", {}, {"1/11", "2/0", "3/13", "4/14", "4/15", "5/0", "6/16", "7/0"}},
        {"paralysed out", {hvParalisacao}, {"1/11", "2/0", "3/13", "4/15", "5/0", "7/0"}},
        // A block for the agencies leaves the regular trip out, not the extra one nor an Internet block.
        {"blocked out", {hvBloqueio}, {"1/11", "2/0", "3/13", "4/15", "5/0", "6/16", "7/0"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto b = Busca();
        b->Validacao = c.validacao;
        EXPECT_EQ(Ids(*b), c.esperado);
    }
    auto b = Busca();
    EXPECT_TRUE(b->Validacao == TZuHorarioValidacaoLista({hvCancelamento, hvFrequencia}));
    EXPECT_TRUE(std::isnan(b->HoraSaida.Value));
}

TEST_F(HorarioBusca, FiltersOfLineDirectionTimeAndLineKind)
{
    struct Caso {
        const char* nome;
        std::function<void(TZuHorarioBusca&)> ajuste;
        Lista esperado;
    };
    const Lista todos = {"1/11", "2/0", "3/13", "4/14", "4/15", "6/16"};
    const Caso casos[] = {
        {"other line", [](TZuHorarioBusca& b) { b.Linha = "2001"; }, {}},
        {"the line", [](TZuHorarioBusca& b) { b.Linha = "1001"; }, todos},
        {"return direction", [](TZuHorarioBusca& b) { b.SetSentido("volta"); }, {}},
        {"outbound", [](TZuHorarioBusca& b) { b.SetSentido("IDA"); }, todos},
        {"departure time", [](TZuHorarioBusca& b) { b.HoraSaida = rtl::EncodeTime(12, 0, 0, 0); }, {"3/13"}},
        {"midnight is a time", [](TZuHorarioBusca& b) { b.HoraSaida = rtl::TDateTime(0); }, {}},
        {"charter only", [](TZuHorarioBusca& b) { b.MostrarSomenteHorarioFretamento = true; }, {"31/31"}},
        {"the return journey", [](TZuHorarioBusca& b) { std::swap(b.Origem, b.Destino); }, {"9/0"}},
        {"boarding further on", [](TZuHorarioBusca& b) { b.Embarque = "0041"; }, todos},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto b = Busca();
        c.ajuste(*b);
        EXPECT_EQ(Ids(*b), c.esperado);
    }
    auto b = Busca();
    for (const char* invalido : {"", "Norte"}) {
        try {
            b->SetSentido(invalido);
            ADD_FAILURE() << "accepted " << invalido;
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), "Valor inválido para a propriedade 'Sentido'.");
        }
    }
}

TEST_F(HorarioBusca, ARowOfATripCarriesItsLineBusSeatsViasAndRestriction)
{
    auto b = Busca();
    ASSERT_TRUE(b->Executar());
    const TZuHorario& h = Linha(*b, 1, 11);
    EXPECT_EQ(h.Conexao_Id, 0);
    EXPECT_EQ(h.Sentido(), "Ida");
    EXPECT_EQ(h.Tipo, "Normal");
    EXPECT_EQ(h.Linha().Id, 1);
    EXPECT_EQ(h.Linha().Codigo, "1001");
    EXPECT_EQ(h.Linha().Descricao, "São Paulo x Belo Horizonte");
    EXPECT_EQ(h.Linha().Recurso, 1);
    EXPECT_EQ(h.Linha_Tipo, "Rodoviário");
    EXPECT_EQ(h.Empresa().Codigo, "00001");
    EXPECT_EQ(h.Empresa().Nome, "Viação Korvane");
    EXPECT_EQ(h.TipoVeiculo().Id, 1);
    EXPECT_EQ(h.TipoVeiculo().CategoriaSAT, "06");
    EXPECT_EQ(h.TipoVeiculo().DescricaoReduzida, "DD");
    EXPECT_EQ(h.TipoVeiculo().CategoriaSAT_Lista, "06");
    EXPECT_EQ(Hora(h.DataSaidaRef + h.HoraSaidaRef), "2027-03-01 08:00");
    EXPECT_EQ(Hora(h.HoraViagem), "2027-03-01 08:00");
    EXPECT_EQ(Hora(h.DataChegada + h.HoraChegada), "2027-03-01 17:00");
    EXPECT_EQ(h.TempoViagem, 540);
    EXPECT_TRUE(h.Horario_OperacaoSimultanea);
    // Seats 1 to 3 on floor 1, 4 on floor 2; seat 5 on a third floor is ignored.
    EXPECT_EQ(h.ListaPoltronasAndar1, "01\r\n02\r\n03\r\n");
    EXPECT_EQ(h.ListaPoltronasAndar2, "04\r\n");
    // At most five vias of the schedule, in order.
    EXPECT_EQ(Texto(h.Via()), "Campinas\r\nMogi Mirim\r\nPouso Alegre\r\nTrês Corações\r\nLavras\r\n");
    EXPECT_EQ(h.Viagem_Restrita, "Atenção: venda com restrição.");
    EXPECT_EQ(h.Viagem_Situacao, "");
    EXPECT_FALSE(h.Horario_Paralisado);
    // Special seats of the trip.
    EXPECT_EQ(Texto(h.PoltronaEspecialIdoso()), "03\r\n04\r\n");
    EXPECT_EQ(Texto(h.PoltronaEspecialJovem()), "05\r\n");
    EXPECT_EQ(Texto(h.PoltronaEspecialAcaoPromocional()), "01\r\n02\r\n");
    EXPECT_EQ(Texto(h.PoltronaEspecialEspacoMulher()), "04\r\n");
    EXPECT_EQ(h.BuscarQuantidade("Idoso"), 2);
    EXPECT_EQ(h.BuscarQuantidade("idoso"), 0);
    EXPECT_EQ(h.BuscarQuantidadeAcaoPromo("qualquer"), 3);
    EXPECT_FALSE(h.CashBack_Ativo); // not asked for

    // Boarding further on: the times are those of the boarding stop.
    auto e = Busca();
    e->Embarque = "0003";
    e->Desembarque = "0041";
    ASSERT_TRUE(e->Executar());
    const TZuHorario& t = Linha(*e, 1, 11);
    EXPECT_EQ(Hora(t.DataSaidaRef + t.HoraSaidaRef), "2027-03-01 08:00");
    EXPECT_EQ(Hora(t.HoraViagem), "2027-03-01 09:30");
    EXPECT_EQ(Hora(t.DataSaidaInicial + t.HoraSaidaInicial), "2027-03-01 09:30");
    EXPECT_EQ(t.TempoViagem, 60);
}

TEST_F(HorarioBusca, SituationsSpecialSeatsAndViasOfTheOtherRows)
{
    auto b = Busca();
    ASSERT_TRUE(b->Executar());
    // A schedule without a trip: no situation, special seats and vias of the schedule and its line.
    const TZuHorario& semViagem = Linha(*b, 2, 0);
    EXPECT_EQ(semViagem.Viagem_Situacao, "");
    EXPECT_EQ(semViagem.Viagem_Restrita, "");
    EXPECT_EQ(semViagem.ListaPoltronasAndar1, "");
    EXPECT_EQ(Texto(semViagem.PoltronaEspecialIdoso()), "07\r\n08\r\n"); // kind "IDOSO", matched ignoring case
    EXPECT_EQ(semViagem.BuscarQuantidade("Idoso"), 0);                  // the quota is matched exactly
    EXPECT_EQ(semViagem.BuscarQuantidade("IDOSO"), 2);
    EXPECT_EQ(Texto(semViagem.Via()), "Mogi Mirim\r\n");

    struct Caso {
        int horario, viagem;
        const char* situacao;
        const char* tipoBloqueio;
        bool paralisado;
        const char* categorias;
    };
    const Caso casos[] = {
        {3, 13, "Bloqueada", "Internet", false, "02,04"}, // its own block, for the Internet only
        {4, 14, "Bloqueada", "Agência", true, ""},       // the schedule's block for the agencies
        {4, 15, "", "", true, ""},                       // an extra trip keeps its own situation
        {6, 16, "", "", true, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.horario) + "/" + std::to_string(c.viagem));
        const TZuHorario& h = Linha(*b, c.horario, c.viagem);
        EXPECT_EQ(h.Viagem_Situacao, c.situacao);
        EXPECT_EQ(h.Viagem_TipoBloqueio, c.tipoBloqueio);
        EXPECT_EQ(h.Horario_Paralisado, c.paralisado);
        EXPECT_EQ(h.TipoVeiculo().CategoriaSAT_Lista, c.categorias);
    }
}

TEST_F(HorarioBusca, CashBackOfTheSellingAgency)
{
    struct Caso {
        const char* agencia;
        bool ativo;
        int id;
        const char* tipo;
        double valor;
        bool vendaEmAberto;
    };
    const Caso casos[] = {
        {"0002", true, 1, "Percentual", 5, true}, // issuer "AGÊNCIA": case ignored
        {"0003", false, 0, "", 0, false},         // a rule issued for the Internet clears the fields
        {"0005", false, 0, "", 0, false},         // no rule
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.agencia);
        auto b = Busca();
        b->ConsultarCashBack = true;
        b->AgenciaEmitente = c.agencia;
        ASSERT_TRUE(b->Executar());
        const TZuHorario& h = Linha(*b, 1, 11);
        EXPECT_EQ(h.CashBack_Ativo, c.ativo);
        EXPECT_EQ(h.CashBack_Id, c.id);
        EXPECT_EQ(h.CashBack_Tipo, c.tipo);
        EXPECT_DOUBLE_EQ(static_cast<double>(h.CashBack_Valor), c.valor);
        EXPECT_EQ(h.CashBack_VendaEmAberto, c.vendaEmAberto);
        EXPECT_EQ(h.CashBack_Descricao, c.ativo ? "Cashback da agência" : "");
        EXPECT_FALSE(Linha(*b, 2, 0).CashBack_Ativo); // no trip, no cash-back
    }
}

TEST_F(HorarioBusca, AConnectionWithARestrictedLegIsDropped)
{
    auto b = Busca("0002", "0006");
    EXPECT_EQ(Ids(*b), (Lista{"1/11/c1"}));
    const TZuHorario& c = *b->Horarios().front();
    EXPECT_EQ(c.Viagem_Restrita, "");
    EXPECT_EQ(Hora(c.HoraViagem), "2027-03-01 08:00");
    EXPECT_EQ(Hora(c.DataChegada + c.HoraChegada), "2027-03-02 00:00");

    // A direct trip keeps the restriction text for the caller.
    auto d = Busca("0005", "0006");
    EXPECT_EQ(Ids(*d), (Lista{"21/21", "22/22"}));
    EXPECT_EQ(Linha(*d, 21, 21).Viagem_Restrita, "Venda bloqueada neste trecho.");
    EXPECT_EQ(Linha(*d, 22, 22).Viagem_Restrita, ""); // closed to connections only

    // A second run replaces the rows; Limpar releases them.
    EXPECT_TRUE(d->Executar());
    EXPECT_EQ(d->Horarios().size(), 2u);
    d->Limpar();
    EXPECT_TRUE(d->Horarios().empty());
    EXPECT_EQ(d->Connection, nullptr);
}

} // namespace
