// The two dynamic paths of the fare engine, called in process on a session with the request as the
// engine leaves it after the leg fare and the rule checks: the own rule of trip 100 (rule 1: base
// 100.00, bands Ótimo 20 / Bom 10 / Médio 5 / Mínimo -5, spaces panoramic 25 / comfort 15 / economy -10 /
// women 8 / none 0, seat 1 +10 %) and the outside service on trip 200 (rule 4: seat 5 and a "Mínimo"
// band). Seats of the six-seat map: 1 panoramic, 2 comfort, 6 economy, 3 and 4 women's on schedule 10,
// the rest normal. Benefits are off, so the prices are those the paths set.
#include "common/ZuListaPreco.h"
#include "common/uTipo/Tarifa.h"
#include "modules/precificacao/PrecificacaoDinamica.h"
#include "modules/precificacao/uSMPrecificacao.h"
#include "modules/precificacao/uSMPrecificacaoVedidIrir.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"
#include "tests/db/precificacao/PrecificacaoTeste.h"
#include "tests/fakes/FakePrecificacao.h"
#include "tests/support/Cenario.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <regex>

using namespace korvane::test;

namespace {

rtl::Currency C(double v) { return rtl::Currency(v); }

// The route of trip 200 (stops 5101..5107 at positions 0..6) and its driver's beds: seat 2 from 5101
// to 5104 (positions 0-3), seat 3 from 5103 to 5106 (2-5).
std::string Paradas()
{
    Cenario c;
    for (int i = 1; i <= 7; ++i) c.Agencia(51000 + i, "510" + std::to_string(i), "Parada " + std::to_string(i));
    return c.Sql();
}

const std::string kRotaEBeliches = R"SQL(
DELETE FROM ItinerarioLinhaRota WHERE Id = 51001; DELETE FROM ComplementoRota WHERE Id BETWEEN 51001 AND 51007;
DELETE FROM LinhaKmTempo WHERE ItinerarioLinhaRota_Id = 51001; DELETE FROM ViagemItem WHERE Viagem_Id = 200;
DELETE FROM ViagemCamaMotorista WHERE Viagem_Id = 200; DELETE FROM ViagemCamaMotoristaTrecho WHERE Id IN (51001, 51002);
DELETE FROM MapaPoltronaTipoVeiculo WHERE MapaPoltrona_Id = 1;
)SQL" + Paradas() + R"SQL(
INSERT INTO ItinerarioLinhaRota (Id, Linha_Id) VALUES (51001, 2);
INSERT INTO ComplementoRota (Id, Seccionamento_Id) SELECT 51000 + seq, 51000 + seq FROM seq_1_to_7;
INSERT INTO LinhaKmTempo (ItinerarioLinhaRota_Id, ComplementoRota_Id, Sentido, KmPercurso)
  SELECT 51001, 51000 + seq, 'Ida', (seq - 1) * 10 FROM seq_1_to_7;
INSERT INTO ViagemItem (Id, Viagem_Id, ComplementoRota_Id, TempoTotal)
  SELECT 51000 + seq, 200, 51008 - seq, seq * 30 FROM seq_1_to_7;
INSERT INTO ViagemCamaMotorista (Id, Viagem_Id, Poltrona) VALUES (51001, 200, 2), (51002, 200, 3);
INSERT INTO ViagemCamaMotoristaTrecho (Id, ViagemCamaMotorista_Id, Embarque_Id, Desembarque_Id) VALUES
  (51001, 51001, 51001, 51004), (51002, 51002, 51003, 51006);
)SQL";

class CaminhoDinamico : public PrecificacaoTeste {
protected:
    static void SetUpTestSuite()
    {
        PrecificacaoTeste::SetUpTestSuite();
        ExecRaw(kRotaEBeliches);
        TSMPrecificacaoVedidIrir::DefinirTempos(2000, 2000);
    }
    static void TearDownTestSuite() { TSMPrecificacaoVedidIrir::DefinirTempos(60000, 60000); }

    void SetUp() override { DefinirParametro("PrecificacaoVedidIrirURL", fake.UrlBase()); }

    // The leg São Paulo - Belo Horizonte of trip 100 (own rule) after the leg fare: 100.00 and no parts.
    static std::shared_ptr<TTarifaV1> Requisicao(std::int32_t poltrona, const char* aproveitamento,
                                                 std::int32_t viagem = 100, std::int32_t horario = 10,
                                                 std::int32_t linha = 1)
    {
        auto t = std::make_shared<TTarifaV1>();
        t->SetLinha_Codigo(linha == 1 ? "1001" : "2002");
        t->SetLinha_Id(linha);
        t->SetHorario_Id(horario);
        t->SetViagem_Id(viagem);
        t->SetOrigem_Codigo("0002");
        t->SetDestino_Codigo("0005");
        t->SetEmbarque_Codigo("0002");
        t->SetDesembarque_Codigo("0005");
        t->SetCategoria_Codigo("02");
        t->SetDataVenda(rtl::EncodeDateTime(2027, 3, 1, 9, 15, 0, 0));
        t->SetDataViagem(rtl::EncodeDateTime(2027, 3, 10, 0, 0, 0, 0));
        t->SetDataSaida(rtl::EncodeDateTime(2027, 3, 10, 0, 0, 0, 0));
        t->SetTarifa(C(100));
        t->SetTarifaCalc(C(100));
        t->SetTarifaReferencial(C(100));
        t->SetPoltrona(poltrona);
        t->SetTipoAproveitamento(aproveitamento);
        t->Sessao()->Seccionamento_Id = 2;
        t->Sessao()->Seccionamento_Codigo = "0002";
        return t;
    }

    // The pricing request as the engine's second step leaves it.
    static std::shared_ptr<TConsPrecificacaoV2> PedidoDo(const TTarifaV1& t)
    {
        auto c = std::make_shared<TConsPrecificacaoV2>();
        c->SetVendaData(t.DataVenda());
        c->SetViagemData(t.DataViagem());
        c->SetAgencia_Id(2);
        c->SetLinha_Id(t.Linha_Id());
        c->SetHorario_Id(t.Horario_Id());
        c->SetViagem_Id(t.Viagem_Id());
        c->SetOrigem_Codigo(t.Origem_Codigo());
        c->SetDestino_Codigo(t.Destino_Codigo());
        c->SetEmbarque_Codigo(t.Embarque_Codigo());
        c->SetDesembarque_Codigo(t.Desembarque_Codigo());
        return c;
    }

    bool Propria(TTarifaV1& t)
    {
        auto c = PedidoDo(t);
        return precificacao::PrecificarRegraPropria(modulo, t, c);
    }

    // The outside path on trip 200 for rule 4 with the flags the rule check sets.
    bool VedidIrir(TTarifaV1& t, bool regraPoltrona, bool regraAproveitamento)
    {
        auto c = PedidoDo(t);
        c->SetPrecificacao_Id(4);
        c->SetRegraPoltrona(regraPoltrona);
        c->SetRegraAproveitamento(regraAproveitamento);
        return precificacao::PrecificarVedidIrir(modulo, t, c);
    }

    fakes::FakePrecificacao fake;
    TSMPrecificacao modulo;
};

// ---- Own rule ------------------------------------------------------------------------------------------

TEST_F(CaminhoDinamico, OwnRuleOneSeatIsBasePlusBandPlusItsSpace)
{
    struct Caso {
        std::int32_t poltrona;
        const char* aproveitamento;
        double taxa, gravar, pagar;
    } casos[] = {
        {2, "mlAprovBom", 0, 125, 125},     // comfort
        {2, "mlAprovBom", 4, 125, 129},     // with the boarding fee
        {2, "MLAPROVBOM", 0, 125, 125},     // the class ignoring case
        {5, "mlAprovBom", 0, 110, 110},     // a normal seat takes the term of no space
        {3, "mlAprovOtimo", 0, 128, 128},   // a women's seat of the schedule
        {6, "mlLivre", 0, 90, 90},          // no band, economy
        {5, "mlAprovMinimo", 1.5, 95, 96.5},
    };
    for (const Caso& caso : casos) {
        auto t = Requisicao(caso.poltrona, caso.aproveitamento);
        t->SetTaxaEmbarque(C(caso.taxa));
        ASSERT_TRUE(Propria(*t));
        const std::string nome = std::to_string(caso.poltrona) + " " + caso.aproveitamento;
        EXPECT_EQ(t->TarifaCalculada()->TarifaGravar(), C(caso.gravar)) << nome;
        EXPECT_EQ(t->TarifaCalculada()->TarifaReal(), C(caso.gravar)) << nome;
        EXPECT_EQ(t->TarifaPagar(), C(caso.pagar)) << nome;
        EXPECT_EQ(t->TarifaPrecificada(), C(100)) << nome;
        EXPECT_EQ(t->Precificacao_Id(), 1) << nome;
        EXPECT_TRUE(t->ePrecificacao()) << nome;
        EXPECT_FALSE(t->ePrecificacaoVedidIrir()) << nome;
    }
}

TEST_F(CaminhoDinamico, OwnRuleWritesItsTermsAndOneEntryPerListAndKeepsTheSeatDiscounts)
{
    auto t = Requisicao(2, "mlAprovBom");
    t->SetDescontoPoltrona("09=1,00&1,00");
    t->SetListaTarifaCategoria("01=50,00");
    t->SetListaPrecoApBom("01=7,00");
    ASSERT_TRUE(Propria(*t));
    const TTarifaCalculadaV1& tc = *t->TarifaCalculada();
    EXPECT_EQ(tc.PrecoApOtimo(), C(20));
    EXPECT_EQ(tc.PrecoApMinimo(), C(-5));
    EXPECT_EQ(tc.PrecoEspacoEconomico(), C(-10));
    EXPECT_EQ(tc.PrecoEspacoMulher(), C(8));
    EXPECT_EQ(t->ListaPrecoApBom(), "02=10,00");
    EXPECT_EQ(t->ListaPrecoApMinimo(), "02=-5,00");
    EXPECT_EQ(t->ListaPrecoEspacoPanoramico(), "02=25,00");
    EXPECT_EQ(t->ListaPrecoEspacoNenhum(), "02=0,00");
    EXPECT_EQ(t->ListaTarifaPrecificada(), "02=100,00");
    EXPECT_EQ(t->ListaTarifaCategoria(), "");
    // The rule's one active seat row (seat 1, +10 %) is listed; seat 2 itself has none.
    EXPECT_EQ(t->ListaTarifaPoltrona(), "01=125,00");
    EXPECT_EQ(t->DescontoPoltrona(), "09=1,00&1,00;01=125,00&10,00");
    EXPECT_EQ(t->ListaAcrescimoDescontoPoltronaPrecificacao(), "01=10,00");
    EXPECT_EQ(t->PoltronaPercentagem(), C(10));
    EXPECT_EQ(tc.TarifaGravar(), C(125));

    // The calculation text only on request.
    EXPECT_EQ(t->MemoriaDeCalculo(), "");
    t = Requisicao(2, "mlAprovBom");
    t->SeteMemoriaDeCalculo(true);
    t->SetTarifa(C(97.5));
    ASSERT_TRUE(Propria(*t));
    EXPECT_NE(t->MemoriaDeCalculo(), "");
    EXPECT_EQ(t->TarifaPraticada(), C(97.5)); // the leg fare before dynamic pricing
}

TEST_F(CaminhoDinamico, OwnRuleSeatPercentagesOfOneSeatAndOfTheDeck)
{
    ExecRaw("INSERT INTO Precificacao.PrecificacaoPoltrona (Precificacao_Id, Poltrona, Percentagem, Ativo) VALUES"
            " (1, 5, -10, 1), (1, 30, -50, 1)");
    // One seat: 110.00 on seat 5 less 10 %.
    auto t = Requisicao(5, "mlAprovBom");
    t->SetTaxaEmbarque(C(2));
    ASSERT_TRUE(Propria(*t));
    EXPECT_EQ(t->TarifaCalculada()->TarifaGravar(), C(99));
    EXPECT_EQ(t->TarifaCalculada()->TarifaReal(), C(100)); // the leg fare
    EXPECT_EQ(t->TarifaPromocional(), C(99));
    EXPECT_EQ(t->DescontoValor(), C(1));
    EXPECT_EQ(t->TarifaPagar(), C(112)); // not changed by the percentages
    EXPECT_EQ(t->ListaTarifaPoltrona(), "01=112,00;05=112,00;30=112,00");
    EXPECT_EQ(t->ListaAcrescimoDescontoPoltronaPrecificacao(), "01=10,00;05=-10,00;30=-50,00");
    EXPECT_EQ(t->PoltronaPercentagem(), C(-50)); // the last row's

    // The whole trip, deck 1 listing seats 1 and 5: 30 is skipped; the lowest seat total is paid.
    // Band Médio, strictly cheapest space economy: 100 + 5 - 10 = 95.
    struct Caso {
        const char *andar1, *andar2;
        std::int32_t iAndar;
        double pagar;
        const char* lista;
    } casos[] = {
        {"01\r\n05", "30", 0, 87.5, "01=97,00;05=97,00"}, // seat 5: 95 - 9.50 + 2
        {"01", "30", 0, 97, "01=97,00"},                   // seat 1 only: 95 + 9.50 is dearer
        {"01\n05", "30", 1, 49.5, "30=97,00"},             // deck 2: seat 30, 95 - 47.50 + 2
        {"1\n5", "", 0, 97, ""},                           // lines must match the two-digit seat
    };
    for (const Caso& caso : casos) {
        t = Requisicao(0, "mlAprovMedio");
        t->SetTaxaEmbarque(C(2));
        t->SetListaPoltronasAndar1(caso.andar1);
        t->SetListaPoltronasAndar2(caso.andar2);
        t->SetiAndar(caso.iAndar);
        ASSERT_TRUE(Propria(*t));
        EXPECT_EQ(t->TarifaCalculada()->TarifaGravar(), C(95)) << caso.andar1;
        EXPECT_EQ(t->TarifaPagar(), C(caso.pagar)) << caso.andar1;
        EXPECT_EQ(t->ListaTarifaPoltrona(), caso.lista) << caso.andar1;
        EXPECT_TRUE(t->eTarifaPromocional()) << caso.andar1;
    }
    ExecRaw("DELETE FROM Precificacao.PrecificacaoPoltrona WHERE Precificacao_Id = 1 AND Poltrona IN (5, 30)");
}

TEST_F(CaminhoDinamico, OwnRuleWholeTripTakesTheStrictlyCheapestSpaceOnTheTrip)
{
    struct Caso {
        const char* nome;
        double panoramico, confort, economico, mulher, nenhum;
        bool semEconomico;
        double gravar;
    } casos[] = {
        {"none strictly cheapest", 20, 15, 10, 10, 5, false, 105},
        {"a tie falls to none", 20, 15, 10, 10, 12, false, 112},
        {"economy strictly cheapest", 20, 15, 3, 10, 12, false, 103},
        {"economy cheapest but not on the trip", 20, 15, 3, 10, 12, true, 112},
        {"a cheapest term of 0 counts as none chosen", 20, 15, 0, 10, 12, false, 112},
        {"a negative panoramic term", -5, 15, 10, 10, 5, false, 95},
    };
    for (const Caso& caso : casos) {
        ExecRaw("UPDATE Precificacao.Precificacao SET PrecoEspacoPanoramico = " + std::to_string(caso.panoramico) +
                ", PrecoEspacoConfort = " + std::to_string(caso.confort) +
                ", PrecoEspacoEconomico = " + std::to_string(caso.economico) +
                ", PrecoEspacoMulher = " + std::to_string(caso.mulher) +
                ", PrecoEspacoNenhum = " + std::to_string(caso.nenhum) + " WHERE Id = 1");
        if (caso.semEconomico) ExecRaw("DELETE FROM MapaPoltronaEspaco WHERE MapaPoltrona_Id = 1 AND Poltrona = 6");
        auto t = Requisicao(0, "");
        ASSERT_TRUE(Propria(*t));
        EXPECT_EQ(t->TarifaCalculada()->TarifaGravar(), C(caso.gravar)) << caso.nome;
        if (caso.semEconomico)
            ExecRaw("INSERT INTO MapaPoltronaEspaco (MapaPoltrona_Id, Poltrona, Tipo) VALUES (1, 6, 'Espaço econômico')");
    }
    ExecRaw("UPDATE Precificacao.Precificacao SET PrecoEspacoPanoramico = 25, PrecoEspacoConfort = 15,"
            " PrecoEspacoEconomico = -10, PrecoEspacoMulher = 8, PrecoEspacoNenhum = 0 WHERE Id = 1");
}

TEST_F(CaminhoDinamico, OwnRuleWithoutAUsableRuleLeavesTheLegToTheDiscountPath)
{
    const std::string pasta = HomeDeTeste() + "LogPrecificacao";
    std::filesystem::remove_all(pasta);

    // The rule look-up fails (a setting it reads is missing): logged, the request untouched.
    ExecRaw("DELETE FROM Parametro WHERE Nome = 'HabilitaLogErrorFormatacao'");
    auto t = Requisicao(2, "mlAprovBom");
    t->TarifaCalculada()->SetTarifaGravar(C(1));
    t->SetListaPrecoApBom("02=3,00");
    EXPECT_FALSE(Propria(*t));
    DefinirParametro("HabilitaLogErrorFormatacao", "0");
    EXPECT_FALSE(t->ePrecificacao());
    EXPECT_EQ(t->TarifaCalculada()->TarifaGravar(), C(1));
    EXPECT_EQ(t->ListaPrecoApBom(), "02=3,00");
    EXPECT_EQ(t->Precificacao_Id(), 0);
    std::string log;
    for (const auto& f : std::filesystem::directory_iterator(pasta)) log += LerArquivo("LogPrecificacao/" + f.path().filename().string());
    EXPECT_NE(log.find("BuscarRegraPrecificacao: Parametro não configurado: HabilitaLogErrorFormatacao"), std::string::npos)
        << log;

    // The look-up finds no rule for the leg.
    t = Requisicao(2, "mlAprovBom", 0, 0, 2);
    EXPECT_FALSE(Propria(*t));
    EXPECT_FALSE(t->ePrecificacao());
    EXPECT_EQ(t->TarifaCalculada()->TarifaGravar(), C(0));
}

// ---- Outside service -----------------------------------------------------------------------------------

const fakes::FakePrecificacao::Parametros kPrecos = {
    {"Convencional", "80,00"}, {"Executivo", "85,00"},        {"Espaço Panorâmico", "120,00"},
    {"Espaço Confort", "110,00"}, {"Econômico", "70,00"}, {"Espaço Mulher", "90,00"}};

TEST_F(CaminhoDinamico, OutsidePriceOfOneSeatOrTheWholeTripByTheSeatRule)
{
    // Rule 4 covers seat 5 only; the trip's seats, in the order read: comfort 2, economy 6, panoramic 1,
    // then the normal 3, 4 and 5.
    struct Caso {
        std::int32_t poltrona;
        const char* categoria;
        double tarifa;
        const char* listaPoltrona;
    } casos[] = {
        {5, "02", 80, ""},  // covered, a normal seat: the category price
        {5, "07", 85, ""},  // the executive price for category 07
        {1, "02", 100, ""}, // not covered: the leg's own fare
        {0, "02", 80, "02=103,00;06=103,00;01=103,00;03=103,00;04=103,00;05=83,00"},
        {0, "99", 100, "02=103,00;06=103,00;01=103,00;03=103,00;04=103,00"}, // no price for seat 5
    };
    for (const Caso& caso : casos) {
        fake.ResponderPrecos(kPrecos);
        auto t = Requisicao(caso.poltrona, "mlAprovBom", 200, 20, 2);
        t->SetCategoria_Codigo(caso.categoria);
        t->SetTaxaEmbarque(C(3));
        ASSERT_TRUE(VedidIrir(*t, true, false)) << caso.poltrona;
        const std::string nome = std::to_string(caso.poltrona) + " " + caso.categoria;
        EXPECT_EQ(t->Tarifa(), C(caso.tarifa)) << nome;
        EXPECT_EQ(t->TarifaCalculada()->TarifaGravar(), C(caso.tarifa)) << nome;
        EXPECT_EQ(t->TarifaCalculada()->TarifaReal(), C(caso.tarifa)) << nome;
        EXPECT_EQ(t->TarifaPagar(), C(caso.tarifa + 3)) << nome;
        EXPECT_EQ(t->ListaPoltrona(), caso.listaPoltrona) << nome;
        EXPECT_TRUE(t->ePrecificacaoVedidIrir()) << nome;
        // One entry of the additions per seat row of the trip.
        const std::string chave = ListaPrecoChaveCategoria(caso.categoria) + "=3,00";
        EXPECT_EQ(t->ListaTarifaPrecificada(),
                  chave + ";" + chave + ";" + chave + ";" + chave + ";" + chave + ";" + chave) << nome;
    }
}

TEST_F(CaminhoDinamico, OutsideServiceSpacePricesAndListsGoToTheRequest)
{
    fake.ResponderPrecos(kPrecos);
    auto t = Requisicao(1, "mlAprovBom", 200, 20, 2);
    t->SetListaTarifaCategoria("01=50,00");
    t->SetDescontoPoltrona("01=1,00&1,00");
    ASSERT_TRUE(VedidIrir(*t, false, false)); // no flag: every seat is covered
    const TTarifaCalculadaV1& tc = *t->TarifaCalculada();
    EXPECT_EQ(t->Tarifa(), C(120)); // seat 1 is panoramic
    EXPECT_EQ(tc.PrecoEspacoPanoramico(), C(120));
    EXPECT_EQ(tc.PrecoEspacoEconomico(), C(70));
    EXPECT_EQ(tc.PrecoCategoriaConvencional(), C(80));
    EXPECT_EQ(tc.PrecoCategoriaExecutivo(), C(85));
    EXPECT_EQ(t->ListaPrecoEspacoConfort(), "02=110,00");
    EXPECT_EQ(t->ListaPrecoEspacoNenhum(), "02=0,00");
    EXPECT_EQ(t->ListaTarifaCategoria(), "");
    EXPECT_EQ(t->DescontoPoltrona(), "");
    EXPECT_EQ(t->ListaPrecoApBom(), "");
}

TEST_F(CaminhoDinamico, OutsideBandRuleCoversTheSeatsOfItsBandAndFreeDriversBeds)
{
    // One seat: the trip's own class decides (rule 4 has a "Mínimo" band only).
    for (const auto& [aproveitamento, tarifa] : {std::pair{"mlAprovMinimo", 120.0}, std::pair{"mlAprovBom", 100.0}}) {
        fake.ResponderPrecos(kPrecos);
        auto t = Requisicao(1, aproveitamento, 200, 20, 2);
        ASSERT_TRUE(VedidIrir(*t, false, true));
        EXPECT_EQ(t->Tarifa(), C(tarifa)) << aproveitamento;
    }
    // The whole trip on the leg 5105-5107 (positions 4-6): every seat is free on the leg, so no band;
    // seat 2's bed (0-3) leaves the seat to the leg and the "Mínimo" band prices it, seat 3's bed (2-5)
    // holds it.
    fake.ResponderPrecos(kPrecos);
    auto t = Requisicao(0, "", 200, 20, 2);
    t->SetEmbarque_Codigo("5105");
    t->SetDesembarque_Codigo("5107");
    ASSERT_TRUE(VedidIrir(*t, false, true));
    EXPECT_EQ(t->ListaPoltrona(), "02=110,00;06=100,00;01=100,00;03=100,00;04=100,00;05=100,00");
    EXPECT_EQ(t->Tarifa(), C(100));

    // Without the "Mínimo" band the free bed is not priced either.
    ExecRaw("UPDATE Precificacao.PrecificacaoAproveitamento SET Tipo = 'Médio' WHERE Precificacao_Id = 4");
    fake.ResponderPrecos(kPrecos);
    t = Requisicao(0, "", 200, 20, 2);
    t->SetEmbarque_Codigo("5105");
    t->SetDesembarque_Codigo("5107");
    ASSERT_TRUE(VedidIrir(*t, false, true));
    ExecRaw("UPDATE Precificacao.PrecificacaoAproveitamento SET Tipo = 'Mínimo' WHERE Precificacao_Id = 4");
    EXPECT_EQ(t->ListaPoltrona(), "02=100,00;06=100,00;01=100,00;03=100,00;04=100,00;05=100,00");
}

TEST_F(CaminhoDinamico, NoUsableOutsidePriceZeroesTheFareForAPriceWithoutTheService)
{
    struct Caso {
        const char* nome;
        std::function<void(fakes::FakePrecificacao&)> resposta;
        std::int32_t poltrona;
        const char* categoria;
    } casos[] = {
        {"the service fails", [](fakes::FakePrecificacao& f) { f.ResponderCorpo("falhou", 500); }, 0, "02"},
        {"the service answers zeros", [](fakes::FakePrecificacao& f) { f.ResponderPrecos({{"Convencional", "0"}}); }, 0,
         "02"},
        {"no seat of the walk has a price", [](fakes::FakePrecificacao& f) { f.ResponderPrecos(kPrecos); }, 5, "99"},
        {"the seat is not on the trip", [](fakes::FakePrecificacao& f) { f.ResponderPrecos(kPrecos); }, 40, "02"},
    };
    for (const Caso& caso : casos) {
        caso.resposta(fake);
        auto t = Requisicao(caso.poltrona, "mlAprovBom", 200, 20, 2);
        t->SetCategoria_Codigo(caso.categoria);
        t->SetTarifaPrecificada(C(7));
        t->SetListaPrecoEspacoConfort("07=1,00");
        t->TarifaCalculada()->SetPrecoCategoriaLeito(C(3));
        EXPECT_FALSE(VedidIrir(*t, true, false)) << caso.nome;
        // Nothing of the service's answer stays for the price without it.
        EXPECT_FALSE(t->ePrecificacaoVedidIrir()) << caso.nome;
        EXPECT_EQ(t->ListaPrecoEspacoConfort(), "07=1,00") << caso.nome;
        EXPECT_EQ(t->TarifaCalculada()->PrecoCategoriaLeito(), C(3)) << caso.nome;
        EXPECT_EQ(t->ListaTarifaPrecificada(), "") << caso.nome;
        EXPECT_EQ(t->Tarifa(), C(0)) << caso.nome;
        EXPECT_EQ(t->TarifaCalc(), C(0)) << caso.nome;
        EXPECT_EQ(t->TarifaReferencial(), C(0)) << caso.nome;
        EXPECT_EQ(t->TarifaPrecificada(), C(0)) << caso.nome;
        EXPECT_NE(t->TarifaCalculada()->TarifaGravar(), C(9999)) << caso.nome;
    }
}

} // namespace
