// Sessions of their own (each with its own connections) taking fee tickets at the same moment: no
// fee ticket or stocked ticket ever goes to two tickets, and as many tickets get one as there are.
#include "platform/data/ClientDataSet.h"
#include "tests/db/embarque/EmbarqueTeste.h"

#include <functional>
#include <latch>
#include <set>
#include <thread>

using namespace embarquetest;

namespace {

// Runs chamada(i) in n sessions started together; what each returned.
V AoMesmoTempo(int n, const std::function<std::string(TSMEmbarqueVirtual&, int)>& chamada)
{
    // One slot per session, sized before a thread starts, so each thread writes its own element
    // without a lock and the answers stay in session order.
    V respostas(n);
    // A session counts the latch down only when its connections and module are built, so the calls
    // overlap instead of being spread out by setup time.
    std::latch largada(n);
    std::vector<std::thread> sessoes;
    // The index is captured by value because the loop changes it while the threads run; the rest
    // is captured by reference and must outlive them.
    for (int i = 0; i < n; ++i)
        sessoes.emplace_back([&, i] {
            // Declared before the module, so it is destroyed after it. The index keeps the session
            // names apart.
            korvane::test::SessaoDeTeste propria("embarque" + std::to_string(i));
            TSMEmbarqueVirtual modulo;
            largada.arrive_and_wait();
            std::string resposta;
            // An exception leaving a thread function would end the whole test program, so a failed
            // call becomes its message and is returned as that session's answer.
            const std::string erro = ErrorMessage([&] { resposta = chamada(modulo, i); });
            respostas[i] = erro == "(no error)" ? resposta : erro;
        });
    // Joining comes before the return because the threads still refer to the local vector, the
    // latch and the callback.
    for (auto& t : sessoes) t.join();
    return respostas;
}

using Concorrencia = EmbarqueDb;

} // namespace

TEST_F(Concorrencia, SessionsIssuingETicketsTakeEachFreeTicketOnce)
{
    struct Caso {
        int sessoes;
        int livres;
    };
    // More sessions than free tickets, fewer, and exactly as many.
    for (const Caso& c : {Caso{8, 5}, Caso{4, 6}, Caso{6, 6}}) {
        for (int rodada = 0; rodada < 2; ++rodada) {
            SCOPED_TRACE(std::to_string(c.sessoes) + " sessions, " + std::to_string(c.livres) + " free, round " +
                         std::to_string(rodada));
            // Every round uses ticket ids from 58201 on again, so rows left by the round before
            // would answer for the new one.
            ReiniciarMundo();
            // Only the 100 km band, with `livres` free tickets after a used one.
            ExecRaw("DELETE FROM bilhete; INSERT INTO bilhete (id, id_lote, numero, usado) VALUES (100, 1, 'USADO', 1);"
                    " INSERT INTO bilhete (id, id_lote, numero, usado) SELECT 100 + seq, 1, CONCAT('L-', seq), 0"
                    " FROM seq_1_to_" + std::to_string(c.livres),
                    "Embarque_Eletronico");
            for (int i = 0; i < c.sessoes; ++i) Passagem(58201 + i, "5804");
            const V respostas = AoMesmoTempo(c.sessoes, [](TSMEmbarqueVirtual& m, int i) {
                rpc::Out<std::shared_ptr<TRespostaEmbarqueVirtual>> r;
                const bool ok = m.QRCode("00012", "5804", "ANTT", 80, 58201 + i, r);
                return std::string(ok ? "ok:" : "falta:") + (ok ? (*r)->Bilhete : (*r)->Erro);
            });
            // A number given to two sessions would collapse in the set and leave it smaller than
            // expected.
            std::set<std::string> numeros;
            int semCredito = 0;
            for (const std::string& r : respostas) {
                if (r.rfind("ok:", 0) == 0)
                    numeros.insert(r.substr(3));
                else
                    EXPECT_EQ(r, "falta:" + kSemCredito) << "no other failure";
                semCredito += r.rfind("falta:", 0) == 0;
            }
            // With 8 sessions and 5 free tickets, 5 get a number and 3 are told there is no
            // credit; with 4 and 6, all 4 get one and none is refused.
            const int esperados = std::min(c.sessoes, c.livres);
            EXPECT_EQ(static_cast<int>(numeros.size()), esperados);
            EXPECT_EQ(semCredito, c.sessoes - esperados);
            EXPECT_EQ(numeros.count("USADO"), 0u);
            // Rows, distinct fee tickets and distinct passenger tickets must all reach the same
            // count, which proves a one-to-one pairing in the table and not just in the answers.
            EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM embarque", "Embarque_Eletronico"), std::to_string(esperados));
            EXPECT_EQ(ScalarRaw("SELECT COUNT(DISTINCT id_bilhete) FROM embarque", "Embarque_Eletronico"),
                      std::to_string(esperados));
            EXPECT_EQ(ScalarRaw("SELECT COUNT(DISTINCT id_passagem) FROM embarque", "Embarque_Eletronico"),
                      std::to_string(esperados));
            // One more than was issued, for the row 'USADO' that was inserted as already used.
            EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM bilhete WHERE usado = 1", "Embarque_Eletronico"),
                      std::to_string(esperados + 1));
        }
    }
}

TEST_F(Concorrencia, SessionsAskingForOneTicketsETicketGetTheSameOne)
{
    Passagem(58201, "5804");
    // The index is ignored: all six sessions ask for ticket 58201, so they compete to make the
    // same first issue.
    const V respostas = AoMesmoTempo(6, [](TSMEmbarqueVirtual& m, int) {
        rpc::Out<std::shared_ptr<TRespostaEmbarqueVirtual>> r;
        m.QRCode("00012", "5804", "ANTT", 80, 58201, r);
        return (*r)->Bilhete;
    });
    EXPECT_EQ(respostas, V(6, "TX100-1"));
    // Equal answers alone would not show a duplicate row; this shows that one session issued and
    // the others got its result.
    EXPECT_EQ(Embarques(), V{"58201:TX100-1:Normal"});
}

TEST_F(Concorrencia, PrintingSessionsNeverShareAStockedTicket)
{
    for (int rodada = 0; rodada < 3; ++rodada) {
        SCOPED_TRACE(rodada);
        ReiniciarMundo();
        // Five stocked tickets for the eight sessions below, so three must come back empty.
        ExecRaw("INSERT INTO TicketEmbarque (Id, TipoImpressao, Seccionamento_Id_Embarque, Confirmado) VALUES (58001, 1, 58005, 1);"
                " INSERT INTO TicketEmbarqueEstoque (Id, TicketEmbarque_Id, Ticket)"
                " SELECT 58000 + seq, 58001, CONCAT('QR-', seq) FROM seq_1_to_5");
        for (int i = 0; i < 8; ++i) Passagem(58201 + i, "5805");
        const V respostas = AoMesmoTempo(8, [](TSMEmbarqueVirtual& m, int i) {
            data::TClientDataSet cds;
            // The last argument is the ticket id with a "0" appended, so 58201 is passed as
            // "582010".
            cds.SetData(m.ImprimirTaxaVirtual("00012", "BPe", "1", std::to_string(58201 + i) + "0").AsBytes());
            if (cds.RecordCount() == 0) return std::string("(vazio)");
            cds.First();
            return cds.FieldByName("QRCode_TaxaVirtual").AsString();
        });
        std::set<std::string> textos;
        int vazios = 0;
        for (const std::string& r : respostas) {
            if (r == "(vazio)")
                ++vazios;
            else
                EXPECT_TRUE(textos.insert(r).second) << r << " printed twice";
        }
        EXPECT_EQ(textos.size(), 5u);
        EXPECT_EQ(vazios, 3);
        // Each printed text is the stocked ticket tied to that ticket.
        for (int i = 0; i < 8; ++i) {
            // Answers are in session order, so element i belongs to ticket 58201 + i. An empty
            // result here means no stocked ticket was tied, which must match an empty print.
            const std::string tied =
                ScalarRaw("SELECT Ticket FROM TicketEmbarqueEstoque WHERE Passagem_Id = " + std::to_string(58201 + i));
            EXPECT_EQ(tied.empty() ? std::string("(vazio)") : tied, respostas[i]) << 58201 + i;
        }
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM TicketEmbarqueEstoque WHERE Passagem_Id IS NULL"), "0");
    }
}

TEST_F(Concorrencia, TwoTicketsTyingOneStockedTicketTieItOnce)
{
    ExecRaw("INSERT INTO TicketEmbarque (Id, TipoImpressao, Seccionamento_Id_Embarque, Confirmado) VALUES (58001, 0, 58005, 1);"
            " INSERT INTO TicketEmbarqueEstoque (Id, TicketEmbarque_Id, Ticket) VALUES (58001, 58001, 'BAR-1')");
    for (int i = 0; i < 8; ++i) Passagem(58201 + i, "5805");
    // "ok" is reached only if the update returns normally; a session that loses gets the
    // exception's message from the helper instead.
    const V respostas = AoMesmoTempo(8, [](TSMEmbarqueVirtual& m, int i) {
        m.AtualizarTicketEmbarqueEstoque(58001, 58201 + i);
        return std::string("ok");
    });
    int ok = 0;
    for (const std::string& r : respostas) {
        if (r == "ok")
            ++ok;
        else
            EXPECT_EQ(r, "Erro ao atualizar Ticket embarque estoque: ticket de embarque 58001 indisponível.");
    }
    // Which session wins depends on timing, so only the number of winners is checked.
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM TicketEmbarqueEstoque WHERE Passagem_Id IS NOT NULL"), "1");
}
