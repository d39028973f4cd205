// The seat plan leg by leg of a trip (current generation) and the older list of free runs, called in
// process on a session against the seat-map tests' network.
#include "tests/db/horariotrecho/VagasTrechoTeste.h"
#include "tests/support/ErrorMessage.h"

#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

using namespace trecho_teste;
using korvane::test::ExecRaw;
using korvane::test::SessaoDeTeste;

namespace {

const char* const kUmTrecho =
    "Só é possível utilizar essa consulta onde o intervalo entre a origem e o destino possua mais de um trecho!";

std::vector<std::string> LinhasDoLog()
{
    std::ifstream f(std::filesystem::current_path() / "TempoGastoTrechoATrecho.log", std::ios::binary);
    std::vector<std::string> out;
    for (std::string l; std::getline(f, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        out.push_back(l);
    }
    return out;
}

class VagasTrecho : public ::testing::Test {
protected:
    static void SetUpTestSuite() { CarregarRede(); }

    rtl::Variant Plano(std::int32_t viagem, const std::string& origem, const std::string& destino, bool mulher = false,
                       std::int32_t aproveitamento = 0)
    {
        return horarios.ConsultarVagasTrechoATrecho(viagem, mulher, origem, destino, aproveitamento);
    }

    SessaoDeTeste sessao;
    TSMHorarios horarios;
};

// Every seat sold 9001-9003 except 05 (sold 9002-9003, free 9001-9002) and 07 (sold 9001-9002, free
// 9002-9003); a ticket on seat 25, which the map lacks, is passed over.
std::vector<TVenda> Exemplo()
{
    auto v = TodasMenos({5, 7}, "9001", "9003");
    v.push_back({"05", "9002", "9003"});
    v.push_back({"07", "9001", "9002"});
    v.push_back({"25", "9001", "9003"});
    return v;
}

TEST_F(VagasTrecho, ChangesSeatAtTheMiddleStop)
{
    Vender("10:00", Exemplo());
    auto cds = Abrir(Plano(6, "9001", "9003"));
    EXPECT_EQ(trecho_teste::Plano(cds->Data()), (std::vector<std::string>{"9001-9002 05", "9002-9003 07"}));

    // The packet: the plan's fields, then one empty text column per seat of the map.
    std::string campos;
    for (int i = 0; i < cds->FieldCount(); ++i)
        campos += cds->Fields(i).FieldName() + ":" + data::FieldTypeName(cds->Fields(i).DataType()) + ":" +
                  std::to_string(cds->Fields(i).Size()) + " ";
    std::string esperado = "Embarque_Codigo:ftString:4 Embarque_Nome:ftString:50 Desembarque_Codigo:ftString:4 "
                           "Desembarque_Nome:ftString:50 KmEmbarque:ftFloat:0 KmDesembarque:ftFloat:0 "
                           "Poltrona:ftString:2 Ordem:ftInteger:0 Qtd:ftInteger:0 Trecho:ftInteger:0 "
                           "DataHoraSaida:ftDateTime:0 ";
    for (int p = 1; p <= 20; ++p) esperado += std::string(p < 10 ? "0" : "") + std::to_string(p) + ":ftString:3 ";
    EXPECT_EQ(campos, esperado);

    const double amanha = rtl::IncDay(rtl::Date(), 1).Value;
    const struct {
        const char* nomes;
        double km;
        int ordem, trecho;
        double saida;
    } linhas[] = {
        // Route journeys with a free seat: 9001-9002, 9001-9003 (none: stays out), 9002-9003.
        {"Alfa Beta", 0, 1, 1, amanha + rtl::EncodeTime(10, 0, 0, 0).Value},
        {"Beta Gama", 10, 2, 2, amanha + rtl::EncodeTime(10, 30, 0, 0).Value},
    };
    cds->First();
    for (const auto& l : linhas) {
        SCOPED_TRACE(l.ordem);
        EXPECT_EQ(cds->FieldByName("Embarque_Nome").AsString() + " " + cds->FieldByName("Desembarque_Nome").AsString(),
                  l.nomes);
        EXPECT_EQ(cds->FieldByName("KmEmbarque").AsFloat(), l.km);
        EXPECT_EQ(cds->FieldByName("KmDesembarque").AsFloat(), l.km + 10);
        EXPECT_EQ(cds->FieldByName("Ordem").AsInteger(), l.ordem);
        EXPECT_EQ(cds->FieldByName("Qtd").AsInteger(), 20);
        EXPECT_EQ(cds->FieldByName("Trecho").AsInteger(), l.trecho);
        EXPECT_NEAR(cds->FieldByName("DataHoraSaida").AsDateTime().Value, l.saida, 1e-6);
        EXPECT_TRUE(cds->FieldByName("05").IsNull());
        cds->Next();
    }

    // The timing log of the call, step by step.
    const auto log = LinhasDoLog();
    ASSERT_EQ(log.size(), 8u);
    EXPECT_EQ(log[0].rfind("Consulta Viagem: 00:00:", 0), 0u) << log[0];
    EXPECT_EQ(log[4].rfind("Gera trecho a trecho 9001 x 9003 (incluindo marcação): ", 0), 0u) << log[4];
    EXPECT_EQ(log[5].rfind("Gera marcação final 9001 x 9003: ", 0), 0u) << log[5];
    EXPECT_EQ(log[7].rfind("Tempo total: ", 0), 0u) << log[7];
    EXPECT_EQ(log[7].size(), std::string("Tempo total: 00:00:00:000").size());
}

TEST_F(VagasTrecho, SeatFreeAllTheWayAndOverlapByKilometre)
{
    // Seats 03 and 09 free from 9001 to 9003: one stretch on the first of them.
    Vender("10:00", TodasMenos({3, 9}, "9001", "9003"));
    EXPECT_EQ(trecho_teste::Plano(Plano(6, "9001", "9003")), std::vector<std::string>{"9001-9003 03"});

    // Trip 1, every seat sold 9001-9005 but seat 01, sold 9002-9003 (and the driver's bed 10, taken
    // anyway): 01 is free on 9001-9002 only; 9001-9003 and 9002-9004 overlap the ticket, so the plan
    // stops at 9002 and does not reach 9004.
    auto vendas = TodasMenos({1, 10}, "9001", "9005");
    vendas.push_back({"01", "9002", "9003"});
    Vender("08:00", vendas);
    EXPECT_EQ(trecho_teste::Plano(Plano(1, "9001", "9004")), std::vector<std::string>{"9001-9002 01"});
    // From 9003 on the seat is free again: 9003-9005 on 01.
    EXPECT_EQ(trecho_teste::Plano(Plano(1, "9003", "9005")), std::vector<std::string>{"9003-9005 01"});
}

TEST_F(VagasTrecho, WomensSeatsOnlyWhenAllowedDriversBedNever)
{
    // Free: the driver's bed 10, the women's seat 13 and seat 15.
    Vender("08:00", TodasMenos({10, 13, 15}, "9001", "9005"));
    const struct {
        bool mulher;
        const char* poltrona;
    } casos[] = {{false, "15"}, {true, "13"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mulher);
        EXPECT_EQ(trecho_teste::Plano(Plano(1, "9001", "9004", c.mulher)),
                  std::vector<std::string>{std::string("9001-9004 ") + c.poltrona});
    }
}

TEST_F(VagasTrecho, ReservationsHoldWhileAheadOrTiedToAVoucher)
{
    // 02 a reservation whose departure is past but that a voucher holds; 03 a reservation still ahead;
    // 04 a reservation already past; 06 a cancelled ticket. Only 04 and 06 are free.
    auto vendas = TodasMenos({2, 3, 4, 6}, "9001", "9005");
    vendas.push_back({"02", "9001", "9005", "   RESERVA", -1});
    vendas.push_back({"03", "9001", "9005", "   RESERVA", 1});
    vendas.push_back({"04", "9001", "9005", "   RESERVA", -1});
    vendas.push_back({"06", "9001", "9005", "BPE", 1, "08:00", "C"});
    Vender("08:00", vendas);
    ExecRaw("INSERT INTO ALPPassagemReserva (MSGPA50_Id, NumAlp, Cancelada) VALUES (73017, '73', 0)");
    ASSERT_EQ(korvane::test::ScalarRaw("SELECT Poltrona FROM MyOrb.MSGPA50 WHERE Id = 73017"), "02");
    EXPECT_EQ(trecho_teste::Plano(Plano(1, "9001", "9005")), std::vector<std::string>{"9001-9005 04"});
    // Once the voucher tie is cancelled the lapsed reservation frees its seat too.
    ExecRaw("UPDATE ALPPassagemReserva SET Cancelada = 1 WHERE MSGPA50_Id = 73017");
    EXPECT_EQ(trecho_teste::Plano(Plano(1, "9001", "9005")), std::vector<std::string>{"9001-9005 02"});
}

TEST_F(VagasTrecho, ReuseClassRechoosesTheSeat)
{
    // Free 9001-9003: seat 02 (free on the whole route) and 06 (sold from 9003 on: it fills the gap).
    auto vendas = TodasMenos({2, 6, 10}, "9001", "9005");
    vendas.push_back({"06", "9003", "9005"});
    Vender("08:00", vendas);
    const struct {
        std::int32_t tipo;
        const char* poltrona;
    } casos[] = {{0, "02"}, {1, "02"}, {2, "06"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        EXPECT_EQ(trecho_teste::Plano(Plano(1, "9001", "9003", false, c.tipo)),
                  std::vector<std::string>{std::string("9001-9003 ") + c.poltrona});
    }
    EXPECT_EQ(LinhasDoLog().at(6).rfind("Ajusta para poltronas com melhor aproveitamento: ", 0), 0u);
}

TEST_F(VagasTrecho, RefusalsAndEmptyAnswers)
{
    Vender("10:00", Exemplo());
    for (auto [o, d] : {std::pair{"9001", "9002"}, std::pair{"9002", "9003"}}) {
        SCOPED_TRACE(o);
        EXPECT_EQ(korvane::test::ErrorMessage([&] { Plano(6, o, d); }), kUmTrecho);
        // The log is written also when the call fails.
        const auto log = LinhasDoLog();
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.front().rfind("Consulta Viagem: ", 0), 0u);
        EXPECT_EQ(log.back().rfind("Tempo total: ", 0), 0u);
    }
    // An origin the trip does not stop at: a plan without rows; a trip without stops: no packet.
    EXPECT_TRUE(trecho_teste::Plano(Plano(6, "9004", "9005")).empty());
    EXPECT_TRUE(Plano(999, "9001", "9003").IsEmpty());
    EXPECT_EQ(LinhasDoLog().size(), 2u);
}

TEST_F(VagasTrecho, EightSessionsAtOnceEachGetTheirOwnPlan)
{
    Vender("08:00", TodasMenos({10, 13, 15}, "9001", "9005"));
    Vender("10:00", Exemplo(), 73101, false); // trip 6's tickets beside trip 1's
    struct Pedido {
        std::int32_t viagem;
        const char* origem;
        const char* destino;
        bool mulher;
        std::int32_t aproveitamento;
    };
    const Pedido pedidos[] = {{1, "9001", "9004", false, 0}, {1, "9001", "9004", true, 0}, {6, "9001", "9003", false, 0},
                              {1, "9002", "9005", false, 2}, {1, "9001", "9003", true, 2}, {6, "9001", "9003", true, 2},
                              {1, "9003", "9005", true, 0},  {1, "9001", "9005", false, 0}};
    auto perguntar = [](const Pedido& p) {
        SessaoDeTeste s;
        TSMHorarios h;
        return trecho_teste::Plano(h.ConsultarVagasTrechoATrecho(p.viagem, p.mulher, p.origem, p.destino, p.aproveitamento));
    };
    std::vector<std::vector<std::string>> sozinho;
    for (const auto& p : pedidos) sozinho.push_back(perguntar(p));
    EXPECT_EQ(sozinho[0], std::vector<std::string>{"9001-9004 15"});
    EXPECT_EQ(sozinho[1], std::vector<std::string>{"9001-9004 13"});
    EXPECT_EQ(sozinho[2], (std::vector<std::string>{"9001-9002 05", "9002-9003 07"}));

    std::vector<std::vector<std::string>> juntos(std::size(pedidos));
    std::vector<std::string> erros(std::size(pedidos));
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < std::size(pedidos); ++i)
        threads.emplace_back([&, i] {
            try {
                for (int vez = 0; vez < 3; ++vez) juntos[i] = perguntar(pedidos[i]);
            } catch (const std::exception& e) {
                erros[i] = e.what();
            }
        });
    for (auto& t : threads) t.join();
    for (std::size_t i = 0; i < std::size(pedidos); ++i) {
        EXPECT_EQ(erros[i], "") << i;
        EXPECT_EQ(juntos[i], sozinho[i]) << i;
    }
    // The log holds one whole call: its first step, then its other steps, and the total last.
    const auto log = LinhasDoLog();
    ASSERT_GE(log.size(), 8u);
    EXPECT_LE(log.size(), 9u);
    EXPECT_EQ(log.front().rfind("Consulta Viagem: ", 0), 0u);
    EXPECT_EQ(log.back().rfind("Tempo total: ", 0), 0u);
    for (std::size_t i = 1; i + 1 < log.size(); ++i) EXPECT_EQ(log[i].find("Consulta Viagem"), std::string::npos);
}

// ---- Older generation ---------------------------------------------------------------------------------

std::vector<std::string> Corridas(const rtl::Variant& pacote)
{
    auto cds = Abrir(pacote);
    std::vector<std::string> out;
    for (cds->First(); !cds->Eof(); cds->Next())
        out.push_back(cds->FieldByName("Embarque_Codigo").AsString() + "-" +
                      cds->FieldByName("Desembarque_Codigo").AsString() + " " + cds->FieldByName("Poltrona").AsString() +
                      " Ordem=" + cds->FieldByName("Ordem").AsString() + " Qtd=" + cds->FieldByName("Qtd").AsString() +
                      " Trecho=" + cds->FieldByName("Trecho").AsString());
    return out;
}

TEST_F(VagasTrecho, OlderGenerationListsRunsFromTheOrigin)
{
    // Four legs from 9001. 02 free on all four; 03 free on the first three (sold 9004-9005); 05 free on
    // the second leg only (sold 9001-9002 and 9003-9005); the driver's bed 10 taken on every leg.
    auto vendas = TodasMenos({2, 3, 5, 10}, "9001", "9005");
    vendas.push_back({" 3", "9004", "9005"}); // the seat text as some sales wrote it
    vendas.push_back({"05", "9001", "9002"});
    vendas.push_back({"05", "9003", "9005"});
    Vender("08:00", vendas);
    auto pacote = horarios.ConsultarVagasDisponiveisNaViagemTrechoATrecho(1, "9001", "9005");
    // Free cells in order: leg 0: 02 (1), 03 (2); leg 1: 02, 03, 05; leg 2: 02 (6), 03 (7); leg 3: 02 (8).
    // 03's run ends at 9004, so the free seats of 9004-9005 follow.
    EXPECT_EQ(Corridas(pacote), (std::vector<std::string>{"9001-9005 02 Ordem=0 Qtd=4 Trecho=3",
                                                           "9001-9004 03 Ordem=1 Qtd=3 Trecho=2",
                                                           "9004-9005 02 Ordem=8 Qtd=1 Trecho=3"}));
    auto cds = Abrir(pacote);
    EXPECT_EQ(cds->FieldByName("Embarque_Nome").AsString(), "Alfa");
    EXPECT_EQ(cds->FieldByName("Desembarque_Nome").AsString(), "Épsilon");
    EXPECT_TRUE(cds->FieldByName("KmPercurso").IsNull());
    EXPECT_EQ(cds->FieldCount(), 9 + 20);
    EXPECT_EQ(cds->Fields(9).FieldName(), "01");

    // From 9002 to 9004: legs 9002-9003 and 9003-9004; 02, 03 run both, 05 the first only, and as 05's
    // run was appended last, the free seats of the leg boarding where it ends follow.
    EXPECT_EQ(Corridas(horarios.ConsultarVagasDisponiveisNaViagemTrechoATrecho(1, "9002", "9004")),
              (std::vector<std::string>{"9002-9004 02 Ordem=0 Qtd=2 Trecho=1", "9002-9004 03 Ordem=1 Qtd=2 Trecho=1",
                                        "9002-9003 05 Ordem=2 Qtd=1 Trecho=0", "9003-9004 02 Ordem=4 Qtd=1 Trecho=1",
                                        "9003-9004 03 Ordem=5 Qtd=1 Trecho=1"}));
    // No leg: no packet.
    EXPECT_TRUE(horarios.ConsultarVagasDisponiveisNaViagemTrechoATrecho(999, "9001", "9005").IsEmpty());
    EXPECT_TRUE(horarios.ConsultarVagasDisponiveisNaViagemTrechoATrecho(-1, "9001", "9005").IsEmpty());
}

TEST_F(VagasTrecho, RoutinesOfTheTripsStopsAndSeats)
{
    ExecRaw("UPDATE ViagemItem SET Ativa = 0 WHERE Id = 63");
    const struct {
        const char* sql;
        const char* valor;
    } casos[] = {
        // Whether the trip stops at a section: an active stop only.
        {"Func_ViagemItemOk(1, 901)", "1"},
        {"Func_ViagemItemOk(6, 904)", "0"},
        {"Func_ViagemItemOk(6, 903)", "0"},
        // Seats from a stop: the bus running from there (trip 1 changes at 9003 to the 19-seat map; the
        // first bus has no map of its own, so the trip's 20-seat map counts; a cancelled change is
        // ignored), 0 for no trip.
        {"Func_ViagemQtdPoltronaTrecho(1, 901)", "20"},
        {"Func_ViagemQtdPoltronaTrecho(1, 902)", "20"},
        {"Func_ViagemQtdPoltronaTrecho(1, 904)", "19"},
        {"Func_ViagemQtdPoltronaTrecho(999, 901)", "0"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(korvane::test::ScalarRaw(std::string("SELECT ") + c.sql), c.valor) << c.sql;
    ExecRaw("UPDATE ViagemItem SET Ativa = 1 WHERE Id = 63");
}

} // namespace
