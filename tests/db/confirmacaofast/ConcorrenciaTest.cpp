// Fast ticket confirmations of many sessions at once on trip 11: one seat for two sellers, one packet
// twice, many seats of one trip, the last special seat.
#include "common/uTipo/Comum.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/rtl/Exceptions.h"
#include "tests/db/confirmacaofast/ConfirmacaoFastDados.h"
#include "tests/support/AoMesmoTempo.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace korvane::test;
using namespace fastconf;

namespace {

// Confirms the packet; a False answer is raised with its Msg, so that AoMesmoTempo reports it.
void Confirmar(TSMVendas& vendas, const rtl::Variant& pacote)
{
    rpc::Out<std::string> msg;
    rpc::Out<std::int32_t> pVenda;
    rpc::Out<std::int32_t> pPassagem;
    if (!vendas.ConfirmarPassagemFast(pacote, Sessao(), 77, msg, pVenda, pPassagem, false)) throw rtl::Exception(*msg);
}

int Sem(const std::vector<std::string>& respostas)
{
    return static_cast<int>(std::count(respostas.begin(), respostas.end(), "(sem erro)"));
}

std::string Juntas(const std::vector<std::string>& respostas)
{
    std::string s;
    for (const auto& r : respostas) s += r + "\n";
    return s;
}

class ConcorrenciaFast : public FixtureFast {};

} // namespace

// Seat 4 is held by lock 41 of one seller and by lock 43 of another; both confirm at once. With one
// lock aged the fresh one's holder may sell; with both aged the seat check alone keeps the second sale
// out, once it sees the first.
TEST_F(ConcorrenciaFast, TwoSellersOfOneSeatEachWithItsOwnLockMakeOneTicket)
{
    const std::vector<rtl::Variant> pacotes = {Pacote({Assento()}),
                                               Pacote({Assento({{"Bilhete_Numero", 102}, {"Semaforo_Id", 43}})})};
    for (const char* envelhecidas : {"43", "41, 43"})
        for (int rodada = 0; rodada < 3; ++rodada) {
            SCOPED_TRACE(std::string(envelhecidas) + " aged, round " + std::to_string(rodada));
            ExecRaw("DELETE FROM MyOrb.MSGPA50; DELETE FROM MyOrb.MSATA63; DELETE FROM MyOrb.MSGPA90");
            passetest::Semaforo(41, 4);
            passetest::Semaforo(43, 4, "5678");
            ExecRaw(std::string("UPDATE MyOrb.MSGPA90 SET dGrav = CURRENT_DATE - INTERVAL 1 DAY WHERE Id IN (") +
                    envelhecidas + ")");
            const auto respostas = AoMesmoTempo<TSMVendas>(
                2, "assento", [&](TSMVendas& v, int i) { Confirmar(v, pacotes[static_cast<std::size_t>(i)]); });
            EXPECT_EQ(Sem(respostas), 1) << Juntas(respostas);
            EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE Poltrona = '04' AND SitBilh = 'N'"), "1");
        }
}

// The same packet (a printed-form ticket with its voucher copy and a loyalty discount) from two
// sessions at once, then once more as after an answer lost on the way: one record per identity, one
// voucher, one sale item and loyalty row, no voucher number twice.
TEST_F(ConcorrenciaFast, OnePacketConfirmedTwiceAtOnceAndAgainLeavesEachRecordOnce)
{
    ExecRaw("DELETE FROM Fidelidade; INSERT INTO Fidelidade (Id, Descricao, Tipo) VALUES (1, 'Clube', 'Percentual')");
    passetest::Semaforo(41, 4);
    const rtl::Variant pacote = Pacote({Assento({{"Bilhete_Modelo", "PASSE"}, {"Bilhete_Numero", 501},
                                                 {"Fidelidade_Id", 1}, {"Fidelidade_ValorDesconto", rtl::Currency(5)},
                                                 {"Fidelidade_Percentual", rtl::Currency(5)},
                                                 {"Fidelidade_Descricao", "Clube 5%"}})});
    const auto respostas = AoMesmoTempo<TSMVendas>(2, "pacote", [&](TSMVendas& v, int) { Confirmar(v, pacote); });
    EXPECT_GE(Sem(respostas), 1) << Juntas(respostas);
    {
        SessaoDeTeste outra("depois");
        TSMVendas vendas;
        EXPECT_EQ(Mensagem([&] { Confirmar(vendas, pacote); }), "(sem erro)");
    }
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS(' | ',"
                        " (SELECT GROUP_CONCAT(TRIM(Modelo), ':', Bilhete + 0 ORDER BY Id) FROM MyOrb.MSGPA50),"
                        " (SELECT COUNT(*) FROM MyOrb.PassagemVinculo),"
                        " (SELECT COUNT(*) FROM FidelidadePassagem),"
                        " (SELECT COUNT(*) FROM VendaItemBPe) + (SELECT COUNT(*) FROM VendaItem),"
                        " (SELECT COUNT(*) FROM ProdutoIndividual WHERE Utilizado = 1))"),
              "PASSE:501,VOUCHER:701 | 1 | 1 | 2 | 1");
}

// Sixteen sellers on sixteen seats of one trip, at once: every one commits (none meets a deadlock).
TEST_F(ConcorrenciaFast, SixteenSellersOnOtherSeatsOfOneTripAllCommit)
{
    const int n = 16;
    std::vector<rtl::Variant> pacotes;
    for (int i = 0; i < n; ++i) {
        passetest::Semaforo(100 + i, i + 1);
        pacotes.push_back(Pacote({Assento({{"Bilhete_Numero", 201 + i}, {"Poltrona", i + 1}, {"Semaforo_Id", 100 + i}})}));
    }
    const auto respostas =
        AoMesmoTempo<TSMVendas>(n, "viagem", [&](TSMVendas& v, int i) { Confirmar(v, pacotes[static_cast<std::size_t>(i)]); });
    EXPECT_EQ(Sem(respostas), n) << Juntas(respostas);
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(COUNT(*), ' ', COUNT(DISTINCT Poltrona)) FROM MyOrb.MSGPA50"), "16 16");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA90"), "0");
}

// Sixteen sellers, each selling two seats of a trip of its own in a sale of its own (with an alternative
// boarding), at once: nothing serialises them, so every lock one takes on a missing row's index gap
// would meet another's insert there; every one commits.
TEST_F(ConcorrenciaFast, SixteenSellersOnTripsOfTheirOwnAllCommit)
{
    const int n = 16;
    // Sixteen weekdays from Monday 2027-03-08 (the schedule runs on weekdays).
    const auto Dia = [](int i) { return 8 + i / 5 * 7 + i % 5; };
    std::string viagens;
    for (int i = 0; i < n; ++i) {
        const std::string id = std::to_string(1101 + i), dia = std::to_string(Dia(i));
        viagens += "DELETE FROM ViagemItem WHERE Viagem_Id = " + id + "; DELETE FROM Viagem WHERE Id = " + id + ";"
                   " CREATE TEMPORARY TABLE copia SELECT * FROM Viagem WHERE Id = 11;"
                   " UPDATE copia SET Id = " + id + ", DataSaida = '2027-03-" + dia + "';"
                   " INSERT INTO Viagem SELECT * FROM copia; DROP TEMPORARY TABLE copia;"
                   " INSERT INTO ViagemItem (Id, Viagem_Id, ComplementoRota_Id, TempoTotal)"
                   "   SELECT " + id + " * 10 + ComplementoRota_Id, " + id + ", ComplementoRota_Id, TempoTotal"
                   "   FROM ViagemItem WHERE Viagem_Id = 11;"
                   " DELETE FROM Venda WHERE Id = " + id + "; INSERT INTO Venda (Id, Seccionamento_Id, Tipo) VALUES (" + id + ", 2, 'Venda');";
    }
    ExecRaw(viagens);
    std::vector<rtl::Variant> pacotes;
    for (int i = 0; i < n; ++i) {
        std::vector<Valores> linhas;
        for (int p = 1; p <= 2; ++p) {
            const int trava = 300 + 2 * i + p;
            ExecRaw("INSERT INTO MyOrb.MSGPA90 (Id, Agencia, Agente, CodLin, Saida, HorInic, Sentido, CodEmb, Desemb,"
                    " Poltrona, dGrav, cHoraGr) VALUES (" + std::to_string(trava) + ", '0002', '1234', '1001', '2027-03-" +
                    std::to_string(Dia(i)) + "', '08:00', '1', '0002', '0005', " + std::to_string(p) +
                    ", CURRENT_DATE, CURRENT_TIME)");
            linhas.push_back(Assento({{"Bilhete_Numero", 401 + 2 * i + p}, {"Poltrona", p}, {"Semaforo_Id", trava},
                                      {"Viagem_Id", 1101 + i}, {"DataHoraSaida", Saida(Dia(i))},
                                      {"DataHoraViagem", Saida(Dia(i))}, {"Embarque_Alternativo", "0003"}}));
        }
        pacotes.push_back(Pacote(linhas));
    }
    const auto respostas = AoMesmoTempo<TSMVendas>(n, "viagem", [&](TSMVendas& v, int i) {
        rpc::Out<std::string> msg;
        rpc::Out<std::int32_t> pVenda;
        rpc::Out<std::int32_t> pPassagem;
        if (!v.ConfirmarPassagemFast(pacotes[static_cast<std::size_t>(i)], Sessao(), 1101 + i, msg, pVenda, pPassagem, false))
            throw rtl::Exception(*msg);
    });
    EXPECT_EQ(Sem(respostas), n) << Juntas(respostas);
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(COUNT(*), ' ', COUNT(DISTINCT Venda_Id)) FROM VendaItemBPe"), "32 16");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50EmbarqueAlternativo E JOIN MyOrb.MSGPA50 P ON P.Id = E.MSGPA50_Id"),
              "32");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA90"), "0");
    ExecRaw("DELETE FROM ViagemItem WHERE Viagem_Id BETWEEN 1101 AND 1116; DELETE FROM Viagem WHERE Id BETWEEN 1101 AND 1116;"
            " DELETE FROM Venda WHERE Id BETWEEN 1101 AND 1116");
}

// The sale of a seat that a reservation in force and a passed one hold: the reservations are found by a
// plain read under the trip's lock; the one in force is retired and linked to the new ticket, the
// passed one stays.
TEST_F(ConcorrenciaFast, ASaleRetiresTheSeatsReservationInForceFoundUnderItsTrip)
{
    ExecRaw("INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, CodLin, Saida, HorInic, Viagem, HorPart,"
            " Sentido, CodEmb, Desemb, Poltrona, SitBilh, TipoBilh, Tarifa) VALUES"
            " (96001, '00001', '00001', 'RESERVA', '    9', '0000000961', '1001', '2027-03-01', '08:00', '2027-03-01', '08:00',"
            "  '1', '0002', '0005', '04', 'N', '04', 100),"
            " (96002, '00001', '00001', 'RESERVA', '    9', '0000000962', '1001', '2027-03-01', '08:00', '2020-03-01', '08:00',"
            "  '1', '0002', '0005', '04', 'N', '04', 100)");
    passetest::Semaforo(41, 4);
    const auto respostas = AoMesmoTempo<TSMVendas>(1, "viagem", [&](TSMVendas& v, int) {
        Confirmar(v, Pacote({Assento({{"PodeSobrePorReserva", true}})}));
    });
    EXPECT_EQ(Sem(respostas), 1) << Juntas(respostas);
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(CONCAT(Id, ':', SitBilh) ORDER BY Id) FROM MyOrb.MSGPA50 WHERE Id IN (96001, 96002)"),
              "96001:S,96002:N");
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(V.Passagem_Id_Principal, ' ', P.Bilhete) FROM MyOrb.PassagemVinculo V"
                        " JOIN MyOrb.MSGPA50 P ON P.Id = V.Passagem_Id_Vinculada WHERE V.Tipo = 6"),
              "96001 0000000101");
}

// One senior place left on the trip and two sellers of free senior seats: exactly one ticket; the
// other seller hears the quota's text and keeps its lock.
TEST_F(ConcorrenciaFast, TheLastSpecialSeatGoesToExactlyOneSeller)
{
    // One senior place on the trip, its schedule shared with no other (multiplier 1).
    ExecRaw("DELETE FROM ViagemPoltronaEspecial WHERE Viagem_Id = 11 AND Tipo = 'Idoso';"
            " INSERT INTO ViagemPoltronaEspecial (Id, Viagem_Id, Tipo, Quantidade) VALUES (7, 11, 'Idoso', 1);"
            " UPDATE Horario SET AproveitamentoSimultaneo = 0 WHERE Id = 1");
    passetest::Semaforo(41, 4);
    passetest::Semaforo(42, 5);
    const Valores idoso = {{"TipoBilhete", "11"}, {"TarifaGravar", rtl::Currency(0)}, {"TarifaTela", rtl::Currency(0)}};
    Valores segundo = idoso;
    segundo.insert(segundo.end(), {{"Bilhete_Numero", 102}, {"Poltrona", 5}, {"Semaforo_Id", 42}});
    const std::vector<rtl::Variant> pacotes = {Pacote({Assento(idoso)}), Pacote({Assento(segundo)})};
    const auto respostas =
        AoMesmoTempo<TSMVendas>(2, "idoso", [&](TSMVendas& v, int i) { Confirmar(v, pacotes[static_cast<std::size_t>(i)]); });
    EXPECT_EQ(Sem(respostas), 1) << Juntas(respostas);
    const std::string recusa = respostas[0] == "(sem erro)" ? respostas[1] : respostas[0];
    EXPECT_EQ(recusa.rfind("Já foram marcadas todas poltronas especiais disponíveis para este horário.", 0), 0u) << recusa;
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(COUNT(*), ' ', (SELECT COUNT(*) FROM MyOrb.MSGPA90)) FROM MyOrb.MSGPA50"), "1 1");
    ExecRaw("UPDATE Horario SET AproveitamentoSimultaneo = 1 WHERE Id = 1");
}

// An open-date ticket with travel insurance, sold once; then two sessions confirm it again at once (no
// trip to take turns on): the record they both find is locked before anything else is read, so the
// second sees the first's insurance voucher and neither draws another.
TEST_F(ConcorrenciaFast, TwoReconfirmationsOfATicketAtOnceLeaveOneInsuranceVoucher)
{
    ExecRaw("DELETE FROM SeguroViagemPassagem; DELETE FROM SeguroViagemCertificado WHERE EmpresaCodigo = '00001';"
            " DELETE FROM Parametro WHERE Nome = 'TipoEmpresaSeguroViagem';"
            " INSERT INTO Parametro (Nome, Valor) VALUES ('TipoEmpresaSeguroViagem', '0');"
            " INSERT INTO SeguroViagemCertificado (EmpresaCodigo, Serie, Certificado, NumeroSorte) VALUES"
            "  ('00001', 'S1', 9001, '001'), ('00001', 'S1', 9002, '002'), ('00001', 'S1', 9003, '003')");
    const rtl::Variant pacote = Pacote({Assento({{"DataHoraViagem", rtl::Variant(rtl::NullTag{})}, {"Poltrona", 0},
                                                 {"Semaforo_Id", 0}, {"SeguroViagem", rtl::Currency(4)}})});
    {
        TSMVendas vendas;
        ASSERT_EQ(Mensagem([&] { Confirmar(vendas, pacote); }), "(sem erro)");
    }
    for (int rodada = 0; rodada < 3; ++rodada) {
        SCOPED_TRACE(rodada);
        const auto respostas = AoMesmoTempo<TSMVendas>(2, "seguro", [&](TSMVendas& v, int) { Confirmar(v, pacote); });
        EXPECT_EQ(Sem(respostas), 2) << Juntas(respostas);
        EXPECT_EQ(ScalarRaw("SELECT CONCAT(COUNT(*), ' ', (SELECT COUNT(*) FROM SeguroViagemPassagem),"
                            " ' ', (SELECT UltimoBilhete FROM BPeNumeracao WHERE Agencia = '0002'))"
                            " FROM MyOrb.PassagemVinculo WHERE Tipo = 11"),
                  "1 1 701");
    }
}
