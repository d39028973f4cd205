// Notes of one ticket written at the same moment by several sessions, each on its own connection:
// every note gets its own order number, through both writers, whether the caller holds a
// transaction (which has already read the history, so its snapshot is old) or not.
#include "tests/db/historico/HistoricoTeste.h"

#include "host/uHistoricoPassagem.h"
#include "host/uSMContainer.h"
#include "host/uUtil.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "tests/support/DbConnection.h"
#include "tests/support/HostFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <barrier>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace korvane::test;
using namespace historicotest;

namespace {

constexpr int kSessoes = 8;

void Escrever(db::Connection& c, int sessao, int passagem)
{
    if (sessao % 2 == 0)
        ServicoDeTeste().GravarHistoricoPassagem(passagem, "Nota " + std::to_string(sessao), &c);
    else
        RegistrarHistoricoPassagem(&c, THistoricoPassagem(passagem, "Nota " + std::to_string(sessao), "0002", "Tietê",
                                                          "1", "", "Ana", "", ""));
}

// kSessoes sessions note `passagens` tickets (55001 on), session i the ticket i % passagens.
void NotasAoMesmoTempo(bool transacaoDoChamador, int passagens)
{
    PrepararPassagens();
    ServicoDeTeste();
    std::vector<std::unique_ptr<db::Connection>> conexoes;
    for (int i = 0; i < kSessoes; ++i) conexoes.push_back(OpenTestConnection());
    std::barrier largada(kSessoes);
    std::vector<std::string> erros(kSessoes);
    std::vector<std::thread> sessoes;
    for (int i = 0; i < kSessoes; ++i)
        sessoes.emplace_back([&, i] {
            db::Connection& c = *conexoes[i];
            try {
                if (transacaoDoChamador) {
                    c.StartTransaction();
                    db::Query leitura;
                    leitura.SetConnection(&c);
                    leitura.Open("SELECT COUNT(*) FROM MyOrb.MSATA63");
                }
                largada.arrive_and_wait();
                Escrever(c, i, 55001 + i % passagens);
                if (transacaoDoChamador) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(20)); // the caller's further work
                    c.Commit();
                }
            } catch (const std::exception& e) {
                erros[i] = e.what();
                if (c.InTransaction()) c.Rollback();
            }
        });
    for (auto& t : sessoes) t.join();
    for (const auto& e : erros) EXPECT_EQ(e, "");

    for (int p = 0; p < passagens; ++p) {
        auto ordens = Ordens(55001 + p);
        std::sort(ordens.begin(), ordens.end());
        std::vector<std::string> esperadas;
        for (int i = 1; i <= kSessoes / passagens; ++i) esperadas.push_back(host::OrdemHistoricoPassagem(i));
        EXPECT_EQ(ordens, esperadas) << "ticket " << 55001 + p;
    }
}

TEST(HistoricoConcorrencia, NotesOfOneTicketWrittenAtOnceInCallersTransactions) { NotasAoMesmoTempo(true, 1); }

TEST(HistoricoConcorrencia, NotesOfOneTicketWrittenAtOnceWithoutATransaction) { NotasAoMesmoTempo(false, 1); }

// First notes of neighbouring tickets at once: none waits for another ticket's writer, and none is
// refused as a deadlock.
TEST(HistoricoConcorrencia, NotesOfNeighbouringTicketsWrittenAtOnce) { NotasAoMesmoTempo(true, 4); }

} // namespace
