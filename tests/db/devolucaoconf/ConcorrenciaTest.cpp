// Refund confirmations at once: one ticket in two sessions gives one refund and the duplicate refusal;
// distinct tickets in many sessions give distinct, consecutive numbers.
#include "tests/db/devolucaoconf/ConfirmacaoFixture.h"

#include "tests/support/AoMesmoTempo.h"

#include <algorithm>
#include <set>

using namespace devconf;
using korvane::test::AoMesmoTempo;

TEST_F(ConfirmacaoDb, OneTicketInTwoSessionsIsRefundedOnce)
{
    // Six rounds on the even tickets 9570002 to 9570012, with no reset between them, so the rows
    // of earlier rounds stay in the tables.
    for (int passagem = 9570002; passagem <= 9570012; passagem += 2) {
        SCOPED_TRACE(passagem);
        const std::string antes = Rastro();
        const auto respostas = AoMesmoTempo<TSMDevolucao>(2, "devconf", [&](TSMDevolucao& d, int) {
            d.ConfirmarDevolucaoPassagemV4(Pacote({{.Passagem_Id = passagem, .DevolverViaAgencia = 40}}), rtl::Variant(),
                                           Sessao(), Pedido(), nullptr);
        });
        const auto ok = std::count(respostas.begin(), respostas.end(), "(sem erro)");
        // Exactly one success is required before going on, since the next line takes the other
        // answer as the refusal.
        ASSERT_EQ(ok, 1) << respostas[0] << " / " << respostas[1];
        const std::string& recusa = respostas[0] == "(sem erro)" ? respostas[1] : respostas[0];
        // rfind with position 0 matches at the start only, because the ticket's details follow the
        // fixed text.
        EXPECT_EQ(recusa.rfind(kPrefixo + "Já existe uma devolução para o bilhete abaixo: ", 0), 0u) << recusa;
        // Pads the id to the ten digits stored in Bilhete: seven digits get three zeros, so
        // 9570002 becomes 0009570002.
        EXPECT_NE(recusa.find("Bilhete: " + std::string(10 - std::to_string(passagem).size(), '0') + std::to_string(passagem)),
                  std::string::npos);
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM DevolucaoPassagemItem WHERE MSGPA50_Id = " + std::to_string(passagem)), "1");
        // Refunds add up over the rounds: at ticket 9570008 the expected count is 8 / 2 = 4.
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM DevolucaoPassagem WHERE Seccionamento_Id_AgenciaEmitente = 9570001") ,
                  std::to_string((passagem - 9570000) / 2));
        // A single history note shows that the refused call left none of its own.
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSATA63 WHERE CBILHET = LPAD(" + std::to_string(passagem) + ", 10, '0')"),
                  "1");
        EXPECT_NE(Rastro(), antes);
    }
}

TEST_F(ConfirmacaoDb, DistinctTicketsInManySessionsGetDistinctConsecutiveNumbers)
{
    // The calls take every second ticket from 9570002 to 9570032, all within the 40 the fixture
    // creates, so none of them competes for a ticket.
    constexpr int n = 16;
    const auto respostas = AoMesmoTempo<TSMDevolucao>(n, "devconf", [](TSMDevolucao& d, int i) {
        d.ConfirmarDevolucaoPassagemV4(Pacote({{.Passagem_Id = 9570002 + 2 * i, .DevolverViaAgencia = 10}}), rtl::Variant(),
                                       Sessao(), Pedido(), nullptr);
    });
    for (const std::string& r : respostas) EXPECT_EQ(r, "(sem erro)");
    const V numeros = ColumnRaw("SELECT Numero FROM DevolucaoPassagem WHERE Seccionamento_Id_AgenciaEmitente = 9570001 ORDER BY Numero");
    ASSERT_EQ(numeros.size(), static_cast<std::size_t>(n));
    EXPECT_EQ(std::set<std::string>(numeros.begin(), numeros.end()).size(), static_cast<std::size_t>(n));
    // Distinct numbers alone could still have gaps; a span of 15 over 16 of them rules that out.
    EXPECT_EQ(std::stoi(numeros.back()) - std::stoi(numeros.front()), n - 1);
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM DevolucaoPassagem WHERE Seccionamento_Id_AgenciaEmitente = 9570001 AND Confirmada = 1"),
              std::to_string(n));
}
