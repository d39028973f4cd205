// Many sessions moving tickets onto one seat of trip 11 at once, each naming a lock of its own that
// has aged out: the seat check alone keeps the seat to one ticket, for the transfer and the re-marking.
// And the database's seat-sharing check of the boarding confirmation.
#include "host/uEventoBPe.h"
#include "modules/vendas/uSMVendas.h"
#include "tests/db/passe/PasseRede.h"
#include "tests/db/transferencia/TransferenciaDados.h"
#include "tests/support/AoMesmoTempo.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace korvane::test;
using namespace transferencia;

namespace {

class TransferenciaConcorrente : public fastconf::FixtureFast {
protected:
    void SetUp() override
    {
        FixtureFast::SetUp();
        ExecRaw(kLimpar);
        host::DefinirEventosBPe({nullptr, nullptr, [](const std::shared_ptr<TSessao>&, std::int32_t, std::int32_t) {}});
    }
    void TearDown() override { host::DefinirEventosBPe({}); }
};

std::string Juntas(const std::vector<std::string>& r)
{
    std::string s;
    for (const auto& x : r) s += x + "\n";
    return s;
}

}  // namespace

TEST_F(TransferenciaConcorrente, ManySessionsOntoOneSeatLeaveOneTicketThere)
{
    constexpr int kSessoes = 8;
    for (const bool transferencia : {true, false})
        for (int rodada = 0; rodada < 3; ++rodada) {
            SCOPED_TRACE(std::string(transferencia ? "transfer" : "re-marking") + ", round " + std::to_string(rodada));
            SetUp();
            std::vector<rtl::Variant> pacotes;
            for (int i = 0; i < kSessoes; ++i) {
                Vender({.id = 9830001 + i, .numero = 101 + i});
                passetest::Semaforo(9830041 + i, 4, "12" + std::to_string(10 + i));
                pacotes.push_back(Pacote({Linha({{"Bilhete_Numero", 101 + i}, {"Semaforo_Id", 9830041 + i}})}));
            }
            ExecRaw("UPDATE MyOrb.MSGPA90 SET dGrav = CURRENT_DATE - INTERVAL 1 DAY");
            const auto respostas = AoMesmoTempo<TSMVendas>(kSessoes, "poltrona", [&](TSMVendas& v, int i) {
                const rtl::Variant& p = pacotes[static_cast<std::size_t>(i)];
                if (transferencia)
                    v.ConfirmarOperacaoTransferirPassagem(p, Sessao(), false, false, {},
                                                          rtl::TDateTime(rtl::EncodeDate(2027, 2, 1)), "");
                else
                    v.ConfirmarOperacaoRemarcarPassagem(p, Sessao(), false, false, {}, {}, "");
            });
            EXPECT_EQ(std::count(respostas.begin(), respostas.end(), "(sem erro)"), 1) << Juntas(respostas);
            EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE Saida = '2027-03-01' AND Poltrona = '04'"), "1");
            EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA90"), std::to_string(kSessoes - 1));
            EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSATA63"), "1");
        }
}

// NULL unless another ticket in force of the trip holds the seat on an overlapping leg; a ticket and
// its child-seat tickets share their seat. The ticket asked about rides 0002 x 0041 (km 0 to 160).
TEST_F(TransferenciaConcorrente, TheSeatSharingCheckOfTheDatabase)
{
    const std::string recusa = "Poltrona 4 já ocupada por outra passagem neste trecho.";
    struct Caso {
        const char* nome;
        const char* outra;   // the other ticket, 9830002: situation, boarding, alighting, seat
        const char* vinculo; // a link between the two
        const char* poltrona;
        std::string retorno;
    } casos[] = {
        {"a free seat", "'N', '0002', '0041', '05'", "", "4", "NULL"},
        {"the seat sold on the same leg", "'N', '0002', '0041', '04'", "", "4", recusa},
        {"the seat sold on an overlapping leg", "'N', '0003', '0005', '04'", "", "04", recusa},
        {"the seat sold on a leg that only touches", "'N', '0041', '0005', '04'", "", "4", "NULL"},
        {"the seat of a cancelled ticket", "'C', '0002', '0041', '04'", "", "4", "NULL"},
        {"the seat of the ticket's child", "'N', '0002', '0041', '04'", "(9830001, 9830002, 2)", "4", "NULL"},
        {"the seat of the ticket's principal", "'N', '0002', '0041', '04'", "(9830002, 9830001, 2)", "4", "NULL"},
        {"the seat of a ticket otherwise linked", "'N', '0002', '0041', '04'", "(9830001, 9830002, 12)", "4", recusa},
        {"a seat that is no number", "'N', '0002', '0041', '04'", "", "x", "NULL"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        SetUp();
        ExecRaw(std::string("INSERT INTO MyOrb.MSGPA50 (Id, SitBilh, CodLin, Sentido, Saida, HorInic, CodEmb, Desemb,"
                            " Poltrona) VALUES (9830001, 'N', '1001', '1', '2027-03-01', '08:00:00', '0002', '0041', NULL);"
                            " INSERT INTO MyOrb.MSGPA50 (Id, CodLin, Sentido, Saida, HorInic, SitBilh, CodEmb, Desemb,"
                            " Poltrona) VALUES (9830002, '1001', '1', '2027-03-01', '08:00:00', ") +
                c.outra + ")");
        if (*c.vinculo)
            ExecRaw(std::string("INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo)"
                                " VALUES ") + c.vinculo);
        EXPECT_EQ(ScalarRaw(std::string("SELECT IFNULL(Func_VerificaDublePoltrona(9830001, '") + c.poltrona +
                            "'), 'NULL')"),
                  c.retorno);
    }
    // A ticket that does not exist holds no trip: nothing to share.
    EXPECT_EQ(ScalarRaw("SELECT IFNULL(Func_VerificaDublePoltrona(9830099, '4'), 'NULL')"), "NULL");
}
