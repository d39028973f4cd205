// The seat-map packets of the schedules module, called in process on a session: the field layouts of
// the six generations, the floor grids and seat situations, the marking rows with their gratuity
// counters and lists, the reservation expiry, the per-seat discount rows, the vehicle categories of a
// mixed map, the marked special seats, the space packet, the benefit multiplier, a call that names
// no trip or fails, and inputs left by an earlier call.
#include "modules/horarios/MapaPoltronaPacotes.h"
#include "modules/precificacao/uSMPrecificacao.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/db/mapapoltrona/MapaPoltronaTeste.h"
#include "tests/support/ErrorMessage.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace mapapoltrona_teste;
using horarios::TGeracaoMapa;
using korvane::test::ExecRaw;
using korvane::test::SessaoDeTeste;
using G = TGeracaoMapa;

namespace {

class MapaPoltronaPacotes : public ::testing::Test {
protected:
    static void SetUpTestSuite() { CarregarDados(); }

    SessaoDeTeste sessao;
    TSMHorarios horarios;
};

// The marker of a packet parameter that the call did not assign.
bool Nada(const rtl::Variant& v) { return v.VarType() == rtl::TVarType::varString && v.AsString() == "nada"; }

// "Nome Tipo" per field: I integer, S<n> text of n, B boolean, D date, T date-time, C currency.
std::string Layout(const rtl::Variant& pacote)
{
    auto cds = Abrir(pacote);
    std::string s;
    for (int i = 0; i < cds->FieldCount(); ++i) {
        const auto& f = cds->Fields(i);
        std::string tipo;
        switch (f.DataType()) {
        case data::ftInteger: tipo = "I"; break;
        case data::ftString: tipo = "S" + std::to_string(f.Size()); break;
        case data::ftBoolean: tipo = "B"; break;
        case data::ftDate: tipo = "D"; break;
        case data::ftDateTime: tipo = "T"; break;
        case data::ftCurrency: tipo = "C"; break;
        default: tipo = data::FieldTypeName(f.DataType());
        }
        s += (s.empty() ? "" : ", ") + f.FieldName() + " " + tipo;
    }
    return s;
}

std::string Juntar(std::initializer_list<const char*> partes)
{
    std::string s;
    for (const char* p : partes) s += (s.empty() ? "" : ", ") + std::string(p);
    return s;
}

// The marking field groups as the point of sale reads them.
const char* const kTipoBilhete = "TipoBilhete S2, TipoBilhete_Descricao S50";
const char* const kCurto = "Passageiro_Nome S100, Passageiro_Telefone S12, Passageiro_Identidade S15, "
                           "Passageiro_OrgaoExpedidor S6, Passageiro_RG S20";
const char* const kLongo = "Passageiro_Identidade S15, Passageiro_OrgaoExpedidor S6, Passageiro_Reserva B, "
                           "Passageiro_CPF S14, Passageiro_Nome S100, Passageiro_OrgaoExp S6, Passageiro_RG S20, "
                           "Passageiro_Celular S15, Passageiro_Telefone S15, Passageiro_Email S50, "
                           "Passageiro_DataNascimento D";
const char* const kViagem = "Empresa_Codigo S5, Linha_Codigo S5, Linha_Descricao S65, Linha_Prefixo S15, "
                            "Categoria_Codigo S2, Categoria_Id I, Sentido S5, Viagem_Id I, DataHoraSaida T, "
                            "DataHoraViagem T, Poltrona I, Poltrona_Situacao S20";
const char* const kTrecho = "Origem_Codigo S4, Destino_Codigo S4, Embarque_Codigo S4, Embarque_Nome S30, "
                            "Desembarque_Codigo S4, Desembarque_Nome S30, Agencia_Codigo S4, Agencia_Nome S30, "
                            "Codigo S5, Modelo S10, Serie S5, Bilhete S10, ExpiraReserva T, Semaforo_Id I, "
                            "Marcacao_Sentido S5";
const char* const kListas6 = "PoltronaEspecialJovem S15, PoltronaEspecialIdoso S15, PoltronaEspecialIdosoParcial S15, "
                             "PoltronaEspecialMilitar S15, PoltronaEspecialDeficiente S15, "
                             "PoltronaEspecialEspacoMulher S15";
const char* const kAcaoPromo = "PoltronaEspecialAcaoPromo S15";
const char* const kContadores =
    "QtdPoltronaMarcadaJovem I, QtdPoltronaMarcadaJovemParcial I, QtdPoltronaMarcadaEstudanteParcial I, "
    "QtdPoltronaMarcadaIdoso I, QtdPoltronaMarcadaMilitar I, QtdPoltronaMarcadaDeficiente I, "
    "QtdPoltronaMarcadaEspacoMulher I, QtdPoltronaMarcadaIdosoParcial I, QtdPoltronaMarcadaAcaoPromo I";

TEST_F(MapaPoltronaPacotes, FieldsOfEveryPacketByGeneration)
{
    const std::string original = Juntar({"Ordenacao I, TipoMarcacao S8", kTipoBilhete, kCurto, kViagem, kTrecho,
                                         "PoltronaTarifaDesconto S16", kListas6, kAcaoPromo, kContadores});
    const std::string longo = Juntar({"TipoMarcacao S8", kTipoBilhete, "Ordenacao I", kLongo, kViagem, kTrecho,
                                      "Tarifa C, PoltronaTarifaDesconto S16", kListas6, kAcaoPromo, kContadores});
    const struct {
        G geracao;
        std::string marcacao;
        std::string situacao;
    } casos[] = {
        {G::CarregarMapaPoltrona, original, "Poltrona I, Situacao S30, Categoria S2, Categoria_Id I"},
        {G::CarregarMapaPoltronaPrecificacao,
         Juntar({"Ordenacao I, TipoMarcacao S8", kTipoBilhete, kCurto, kViagem, kTrecho,
                 "Tarifa C, PoltronaTarifaDesconto S16", kListas6, kAcaoPromo, kContadores}),
         "Poltrona I, Situacao S30, Categoria S2, Categoria_Id I"},
        {G::CarregarMapaPoltronaPrecificacao_v2, longo, "Poltrona I, Situacao S30, Categoria S2, Categoria_Id I"},
        {G::CarregarMapaPoltronaOperacaoSimultanea, longo, "Poltrona I, Situacao S30, Categoria S2, Categoria_Id I"},
        {G::CarregarMapaPoltronaNew,
         Juntar({"Ordenacao I, TipoMarcacao S8", kCurto, kViagem, kTrecho, "PoltronaTarifaDesconto S16", kListas6,
                 "QtdPoltronaMarcadaJovem I, QtdPoltronaMarcadaIdoso I, QtdPoltronaMarcadaMilitar I, "
                 "QtdPoltronaMarcadaDeficiente I, QtdPoltronaMarcadaEspacoMulher I, QtdPoltronaMarcadaIdosoParcial I, "
                 "QtdPoltronaMarcadaEstudanteParcial I"}),
         "Poltrona I, Situacao S30, Categoria S2"},
        {G::CarregarMapaPoltrona_V2,
         Juntar({"Ordenacao I", kViagem, "TipoMarcacao S8", kCurto, kTrecho, "PoltronaTarifaDesconto S16", kListas6,
                 kAcaoPromo,
                 "QtdPoltronaMarcadaJovem I, QtdPoltronaMarcadaIdoso I, QtdPoltronaMarcadaMilitar I, "
                 "QtdPoltronaMarcadaDeficiente I, QtdPoltronaMarcadaEspacoMulher I, QtdPoltronaMarcadaIdosoParcial I, "
                 "QtdPoltronaMarcadaAcaoPromo I"}),
         "Poltrona I, Situacao S30, Categoria S2, Categoria_Id I"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(Nome(c.geracao));
        const TSaida s = Chamar(horarios, c.geracao);
        EXPECT_EQ(Layout(s.Marcacao), c.marcacao);
        EXPECT_EQ(Layout(s.Situacao), c.situacao);
        EXPECT_EQ(Layout(s.Andar1), "Coluna1 I, Coluna2 I, Coluna3 I, Coluna4 I");
        EXPECT_EQ(Layout(s.Andar2), "Coluna1 I, Coluna2 I, Coluna3 I, Coluna4 I");
        EXPECT_EQ(Nada(s.Marcada), c.geracao != G::CarregarMapaPoltrona_V2);
        EXPECT_EQ(Nada(s.Espaco), !horarios::Precificada(c.geracao));
        if (c.geracao == G::CarregarMapaPoltrona_V2)
            EXPECT_EQ(Layout(s.Marcada), "TipoBilh S30, QtdMarcada I, QtdDisponivel I, Gratuidade S5");
    }
}

TEST_F(MapaPoltronaPacotes, GridsAndSituationsFollowTheSeatList)
{
    const TSaida s = Chamar(horarios, G::CarregarMapaPoltrona);
    EXPECT_EQ(s.MapaPoltrona_Id, 1);
    // Floor 1: seats 1..16 four to a line; floor 2: an empty line 1, then 17..20 on line 2.
    EXPECT_EQ(Linhas(s.Andar1), (std::vector<std::string>{
                                    "Coluna1=1; Coluna2=2; Coluna3=3; Coluna4=4",
                                    "Coluna1=5; Coluna2=6; Coluna3=7; Coluna4=8",
                                    "Coluna1=9; Coluna2=10; Coluna3=11; Coluna4=12",
                                    "Coluna1=13; Coluna2=14; Coluna3=15; Coluna4=16",
                                }));
    EXPECT_EQ(Linhas(s.Andar2), (std::vector<std::string>{"", "Coluna1=17; Coluna2=18; Coluna3=19; Coluna4=20"}));

    // One row per seat, in the map's order (by line, then number), the third floor's seat 105 too; a
    // free seat has no situation name.
    std::map<int, std::string> situacao;
    auto cds = Abrir(s.Situacao);
    std::vector<int> ordem;
    for (cds->First(); !cds->Eof(); cds->Next()) {
        ordem.push_back(cds->FieldByName("Poltrona").AsInteger());
        situacao[ordem.back()] = cds->FieldByName("Situacao").AsString();
        EXPECT_TRUE(cds->FieldByName("Categoria_Id").IsNull());
    }
    ASSERT_EQ(ordem.size(), 21u);
    EXPECT_EQ(std::vector<int>(ordem.begin(), ordem.begin() + 6), (std::vector<int>{1, 2, 3, 4, 105, 5}));
    EXPECT_EQ(situacao[1], "mlVendida");
    EXPECT_EQ(situacao[10], "mlCamaMotorista"); // the driver bed on 9001-9002
    EXPECT_EQ(situacao[15], "mlCota");          // another agency's quota
    EXPECT_EQ(situacao[16], "");                // a quota seat the agency holds itself: free
    EXPECT_EQ(situacao[105], "");
}

TEST_F(MapaPoltronaPacotes, SituationNamesAreTheEnumeratorsAndFreeIsEmpty)
{
    EXPECT_EQ(horarios::NomeSituacao(mlLivre), "");
    EXPECT_EQ(horarios::NomeSituacao(mlCota), "mlCota");
    EXPECT_EQ(horarios::NomeSituacao(mlPassAcoesPromocionais), "mlPassAcoesPromocionais");
    EXPECT_EQ(horarios::NomeSituacao(mlReservaAcaoPromocional), "mlReservaAcaoPromocional");
    EXPECT_EQ(horarios::NomeSituacao(mlPoltronaEspacoConfort), "mlPoltronaEspacoConfort");
    EXPECT_EQ(horarios::NomeSituacao(mlBloqueada), "mlBloqueada");
}

TEST_F(MapaPoltronaPacotes, GratuityCountersAndListsRunOverTheMarkings)
{
    const std::vector<std::string> campos = {
        "Poltrona", "QtdPoltronaMarcadaJovem", "QtdPoltronaMarcadaJovemParcial", "QtdPoltronaMarcadaEstudanteParcial",
        "QtdPoltronaMarcadaIdoso", "QtdPoltronaMarcadaMilitar", "QtdPoltronaMarcadaDeficiente",
        "QtdPoltronaMarcadaEspacoMulher", "QtdPoltronaMarcadaIdosoParcial", "QtdPoltronaMarcadaAcaoPromo",
        "PoltronaEspecialJovem", "PoltronaEspecialIdoso", "PoltronaEspecialIdosoParcial", "PoltronaEspecialMilitar",
        "PoltronaEspecialDeficiente", "PoltronaEspecialEspacoMulher", "PoltronaEspecialAcaoPromo"};
    // Seats 1..14 in marking order (fields in packet order); the partial youth and the student count
    // only where the generation has those counters.
    auto esperado = [](bool parciais) {
        return std::vector<std::string>{
            "Poltrona=1",
            "Poltrona=2",
            "Poltrona=3",
            "Poltrona=4",
            "Poltrona=5; PoltronaEspecialJovem=5, ; QtdPoltronaMarcadaJovem=1",
            parciais ? "Poltrona=6; QtdPoltronaMarcadaJovemParcial=1" : "Poltrona=6",
            "Poltrona=7; PoltronaEspecialIdoso=7, ; QtdPoltronaMarcadaIdoso=1",
            "Poltrona=8; PoltronaEspecialIdoso=7, 8, ; QtdPoltronaMarcadaIdoso=2",
            "Poltrona=9; PoltronaEspecialIdosoParcial=9, ; QtdPoltronaMarcadaIdosoParcial=1",
            "Poltrona=11; PoltronaEspecialMilitar=11, ; QtdPoltronaMarcadaMilitar=1",
            "Poltrona=12; PoltronaEspecialJovem=5, 12, ; QtdPoltronaMarcadaJovem=2",
            "Poltrona=13; PoltronaEspecialDeficiente=13, ; QtdPoltronaMarcadaDeficiente=1",
            parciais ? "Poltrona=14; QtdPoltronaMarcadaEstudanteParcial=1" : "Poltrona=14",
            "Poltrona=10", // the seat map's own markings: the driver bed and the other agency's quota seat
            "Poltrona=15",
        };
    };
    for (G g : kGeracoes) {
        SCOPED_TRACE(Nome(g));
        const bool parciais = g != G::CarregarMapaPoltronaNew && g != G::CarregarMapaPoltrona_V2;
        EXPECT_EQ(Linhas(Chamar(horarios, g).Marcacao, campos), esperado(parciais));
    }
}

TEST_F(MapaPoltronaPacotes, MarkingRowsCarryTheTicketAndItsStops)
{
    TEntrada e;
    e.Passagem_Id = 2002; // the ticket being edited still shows, as a sale
    const TSaida s = Chamar(horarios, G::CarregarMapaPoltrona, e);
    const std::vector<std::string> campos = {"Ordenacao", "TipoMarcacao", "TipoBilhete", "TipoBilhete_Descricao",
                                             "Passageiro_Nome", "Passageiro_RG", "Passageiro_OrgaoExpedidor",
                                             "Origem_Codigo", "Destino_Codigo", "Embarque_Codigo", "Embarque_Nome",
                                             "Desembarque_Codigo", "Desembarque_Nome", "Agencia_Codigo",
                                             "Agencia_Nome", "Codigo", "Modelo", "Serie", "Bilhete", "ExpiraReserva"};
    const auto linhas = Linhas(s.Marcacao, campos);
    ASSERT_EQ(linhas.size(), 15u); // the 13 tickets, the driver bed and the quota seat
    EXPECT_EQ(linhas[1], "Ordenacao=1; TipoMarcacao=Passagem; TipoBilhete=01; TipoBilhete_Descricao=Normal; "
                         "Passageiro_Nome=PASSAGEIRO 02; Passageiro_OrgaoExpedidor=SSP; Passageiro_RG=RG02; "
                         "Origem_Codigo=9001; Destino_Codigo=9005; Embarque_Codigo=9001; Embarque_Nome=Alfa; "
                         "Desembarque_Codigo=9005; Desembarque_Nome=Épsilon; Agencia_Codigo=9102; "
                         "Agencia_Nome=Agência Outra; Codigo=00001; Modelo=BPE; Serie=1; Bilhete=0000002002");
    // A reservation expires at its travel date and time, unless its series is 99999; a sale never.
    const std::string amanha = rtl::FormatDateTime("dd/mm/yyyy", rtl::IncDay(rtl::Date(), 1));
    EXPECT_EQ(linhas[2], "Ordenacao=1; TipoMarcacao=Reserva; TipoBilhete=04; TipoBilhete_Descricao=Reserva; "
                         "Passageiro_Nome=PASSAGEIRO 03; Passageiro_OrgaoExpedidor=SSP; Passageiro_RG=RG03; "
                         "Origem_Codigo=9002; Destino_Codigo=9004; Embarque_Codigo=9002; Embarque_Nome=Beta; "
                         "Desembarque_Codigo=9004; Desembarque_Nome=Delta; Agencia_Codigo=9101; "
                         "Agencia_Nome=Agência Própria; Codigo=00001; Modelo=RESERVA; Serie=1; Bilhete=0000002003; "
                         "ExpiraReserva=" + amanha + " 08:30:00");
    auto cds = Abrir(s.Marcacao);
    ASSERT_TRUE(cds->Locate("Poltrona", 4));
    EXPECT_EQ(cds->FieldByName("TipoMarcacao").AsString(), "Reserva");
    EXPECT_TRUE(cds->FieldByName("ExpiraReserva").IsNull());
    ASSERT_TRUE(cds->Locate("Poltrona", 1));
    EXPECT_TRUE(cds->FieldByName("ExpiraReserva").IsNull());
    // The trip group and the long passenger's other fields stay empty.
    for (const char* campo : {"Linha_Codigo", "Viagem_Id", "DataHoraSaida", "Passageiro_Telefone", "Semaforo_Id"})
        EXPECT_TRUE(cds->FieldByName(campo).IsNull()) << campo;
}

TEST_F(MapaPoltronaPacotes, DiscountListEntriesEndAtABlank)
{
    TEntrada e;
    e.ListaDesconto = "05=10%;07=R$ 5;10=2&3";
    for (G g : {G::CarregarMapaPoltrona, G::CarregarMapaPoltronaOperacaoSimultanea}) {
        SCOPED_TRACE(Nome(g));
        const auto linhas =
            Linhas(Chamar(horarios, g, e).Marcacao, {"Ordenacao", "Poltrona", "TipoMarcacao", "PoltronaTarifaDesconto", "Tarifa"});
        ASSERT_EQ(linhas.size(), 15u + 4u);
        // After the markings, in seat-list order (seat 105 on line 1); seat 105 reads the entry of seat
        // code "10". The pricing generations lay the row out in their own order, with a zero Tarifa.
        auto linha = [&](int poltrona, const std::string& texto) {
            const std::string p = std::to_string(poltrona);
            return horarios::Precificada(g) ? "TipoMarcacao=Passagem; Ordenacao=2; Poltrona=" + p +
                                                  "; Tarifa=0,00; PoltronaTarifaDesconto=" + texto
                                            : "Ordenacao=2; TipoMarcacao=Passagem; Poltrona=" + p +
                                                  "; PoltronaTarifaDesconto=" + texto;
        };
        EXPECT_EQ(std::vector<std::string>(linhas.begin() + 15, linhas.end()),
                  (std::vector<std::string>{linha(105, "2 com 3"), linha(5, "10%"), linha(7, "R$"), linha(10, "2 com 3")}));
    }
}

TEST_F(MapaPoltronaPacotes, MixedMapGivesEachSeatItsCategoryOnlyWithSeveralFares)
{
    auto categorias = [&](const TEntrada& e) {
        std::map<int, std::string> c;
        auto cds = Abrir(Chamar(horarios, G::CarregarMapaPoltrona, e).Situacao);
        for (cds->First(); !cds->Eof(); cds->Next())
            c[cds->FieldByName("Poltrona").AsInteger()] = cds->FieldByName("Categoria").AsString();
        return c;
    };
    // Trip 1: schedule 1 sells several fares, the map mixes executivo from 1 and leito from 11.
    auto misto = categorias(TEntrada{});
    EXPECT_EQ(misto[1], "02");
    EXPECT_EQ(misto[10], "02");
    EXPECT_EQ(misto[11], "04");
    EXPECT_EQ(misto[105], "04");
    // Schedule 2 (one fare, vehicle type executivo, no trip): every seat takes the schedule's category.
    TEntrada e;
    e.Horario_Id = 2;
    e.Viagem_Id = 0;
    auto umaTarifa = categorias(e);
    EXPECT_EQ(umaTarifa[1], "02");
    EXPECT_EQ(umaTarifa[11], "02");
}

TEST_F(MapaPoltronaPacotes, MarkedSpecialSeatsCountByDescriptionAndGratuity)
{
    const TSaida s = Chamar(horarios, G::CarregarMapaPoltrona_V2);
    // In order of first appearance (the seat map's own markings of the driver bed and the quota seat
    // last: no ticket type, no fare); the trip's special seats then set the availability: "Idoso" and
    // "Idoso parcial" both on the first senior row (the later quantity stays), "Espaço mulher" on the
    // row of the description of no ticket type.
    EXPECT_EQ(Linhas(s.Marcada), (std::vector<std::string>{
                                     "TipoBilh=Normal; QtdMarcada=2; Gratuidade=NÃO",
                                     "TipoBilh=Reserva; QtdMarcada=2; Gratuidade=NÃO",
                                     "TipoBilh=Jovem; QtdMarcada=2; QtdDisponivel=1; Gratuidade=SIM",
                                     "TipoBilh=Jovem; QtdMarcada=1; Gratuidade=NÃO",
                                     "TipoBilh=Idoso; QtdMarcada=2; QtdDisponivel=3; Gratuidade=SIM",
                                     "TipoBilh=Idoso; QtdMarcada=1; Gratuidade=NÃO",
                                     "TipoBilh=Militar; QtdMarcada=1; Gratuidade=SIM",
                                     "TipoBilh=Deficiente; QtdMarcada=1; QtdDisponivel=0; Gratuidade=SIM",
                                     "TipoBilh=Estudante parcial; QtdMarcada=1; Gratuidade=NÃO",
                                     "TipoBilh=; QtdMarcada=2; QtdDisponivel=1; Gratuidade=SIM",
                                 }));
}

TEST_F(MapaPoltronaPacotes, SpacePacketIsThePricingModulesOwn)
{
    TSMPrecificacao precificacao;
    const rtl::Variant direto = precificacao.PrecificacaoPoltronaTipo(1, 911);
    ASSERT_FALSE(Linhas(direto).empty());
    for (G g : {G::CarregarMapaPoltronaPrecificacao, G::CarregarMapaPoltronaPrecificacao_v2,
                G::CarregarMapaPoltronaOperacaoSimultanea}) {
        SCOPED_TRACE(Nome(g));
        EXPECT_EQ(Chamar(horarios, g).Espaco.AsBytes(), direto.AsBytes());
    }
}

TEST_F(MapaPoltronaPacotes, BenefitMultiplierOnlyForSimultaneousOperation)
{
    // A stand-in: 3 for schedule 1 from 9001 (id 901) to 9003 (id 903), no value otherwise.
    ExecRaw("DROP FUNCTION IF EXISTS Func_ConsMultiplicadorBeneficioHorario");
    ExecRaw("CREATE FUNCTION Func_ConsMultiplicadorBeneficioHorario(pHorario_Id INT, pEmbarque_Id INT, pDesembarque_Id INT)"
            " RETURNS INT DETERMINISTIC RETURN IF(pHorario_Id = 1 AND pEmbarque_Id = 901 AND pDesembarque_Id = 903, 3, NULL)");
    const struct {
        const char* caso;
        bool operacao;
        std::string desembarque;
        std::int32_t multiplicador;
    } casos[] = {
        {"not a simultaneous operation", false, "9003", 1},
        {"the function's value", true, "9003", 3},
        {"no value from the function", true, "9004", 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TEntrada e;
        e.OperacaoSimultanea = c.operacao;
        e.Desembarque = c.desembarque;
        EXPECT_EQ(Chamar(horarios, G::CarregarMapaPoltronaOperacaoSimultanea, e).Multiplicador, c.multiplicador);
    }
    korvane::test::RecarregarRotina("Func_ConsMultiplicadorBeneficioHorario");
}

TEST_F(MapaPoltronaPacotes, NoTripAndAFailedCallAssignNothing)
{
    TEntrada nenhum;
    nenhum.Viagem_Id = 0;
    // A seat outside the four-column grid fails cleanly.
    ExecRaw("UPDATE MapaPoltronaItem SET Coluna = 5 WHERE MapaPoltrona_Id = 1 AND Numero = 3");
    for (G g : kGeracoes) {
        SCOPED_TRACE(Nome(g));
        TSaida s = Chamar(horarios, g, nenhum);
        EXPECT_EQ(s.MapaPoltrona_Id, 0);
        for (const auto* p : {&s.Andar1, &s.Andar2, &s.Marcacao, &s.Situacao, &s.Espaco, &s.Marcada})
            EXPECT_TRUE(Nada(*p));
        if (g == G::CarregarMapaPoltronaOperacaoSimultanea) EXPECT_EQ(s.Multiplicador, 1);

        // The failing call: the error of the grid's field index.
        EXPECT_EQ(korvane::test::ErrorMessage([&] { Chamar(horarios, g); }), "List index out of bounds (4)");
    }
    ExecRaw("UPDATE MapaPoltronaItem SET Coluna = 3 WHERE MapaPoltrona_Id = 1 AND Numero = 3");
}

TEST_F(MapaPoltronaPacotes, AFailedCallLeavesTheCallersPacketsAsTheyWere)
{
    ExecRaw("UPDATE MapaPoltronaItem SET Coluna = 0 WHERE MapaPoltrona_Id = 1 AND Numero = 3");
    rtl::Variant p1 = kNada, p2 = kNada, marcacao = kNada, situacao = kNada;
    std::int32_t mapa = -1;
    EXPECT_EQ(korvane::test::ErrorMessage([&] {
                  horarios.CarregarMapaPoltrona(p1, p2, marcacao, situacao, 0, 1, rtl::IncDay(rtl::Date(), 1), "9001",
                                                "9003", "9101", 0, mapa, "");
              }),
              "List index out of bounds (-1)");
    ExecRaw("UPDATE MapaPoltronaItem SET Coluna = 3 WHERE MapaPoltrona_Id = 1 AND Numero = 3");
    EXPECT_EQ(mapa, 0);
    for (const auto* p : {&p1, &p2, &marcacao, &situacao}) EXPECT_TRUE(Nada(*p));
}

TEST_F(MapaPoltronaPacotes, AnEarlierCallsQuotaDateDoesNotFilterTheNext)
{
    auto cota15 = [](const TSaida& s) {
        auto cds = Abrir(s.Situacao);
        return cds->Locate("Poltrona", 15) ? cds->FieldByName("Situacao").AsString() : std::string("?");
    };
    // A quota date before the quotas' validity shows seat 15 free ...
    TEntrada filtro;
    filtro.DataViagemFiltro = rtl::EncodeDate(2019, 6, 1);
    EXPECT_EQ(cota15(Chamar(horarios, G::CarregarMapaPoltronaOperacaoSimultanea, filtro)), "");
    // ... and the generations without a quota date see the quota again on the same module.
    for (G g : {G::CarregarMapaPoltrona, G::CarregarMapaPoltronaNew, G::CarregarMapaPoltrona_V2,
                G::CarregarMapaPoltronaPrecificacao}) {
        SCOPED_TRACE(Nome(g));
        EXPECT_EQ(cota15(Chamar(horarios, g)), "mlCota");
        Chamar(horarios, G::CarregarMapaPoltronaPrecificacao_v2, filtro);
    }
}

} // namespace
