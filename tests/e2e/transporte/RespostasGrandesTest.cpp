// Large answers over the framed TCP transport: many answers of 400 KB to 4 MB, on several
// connections at once, each one complete.
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"

#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <thread>

using namespace std::chrono_literals;
namespace bj = boost::json;

// Eight client threads each open their own session and ask for texts of varying length one at a
// time, comparing every frame with the full expected answer. A thread stops at its first problem
// and leaves the reason in its slot; the main thread asserts after joining them all.
TEST(RespostasGrandes, EveryLargeTcpAnswerArrivesWhole)
{
    e2e::ResetTables();
    e2e::Servidor server;
    constexpr int kConexoes = 8;
    constexpr int kChamadas = 125; // per connection: 1,000 answers in all
    std::vector<std::thread> threads;
    std::atomic<int> completas{0};
    // Sized before the threads start, so each writes only its own element and needs no lock.
    std::vector<std::string> falhas(kConexoes);
    for (int c = 0; c < kConexoes; ++c) {
        threads.emplace_back([&, c] {
            try {
                e2e::RawTcp tcp(server.TcpPort);
                auto r = tcp.Exchange(e2e::ConnectMessage(e2e::Pdv("Estacao" + std::to_string(c), "")), 10s);
                if (!r || !r->is_object() || !r->as_object().contains("session"))
                    throw std::runtime_error("connect refused");
                // Seeded with the connection number, so a connection asks for the same sequence of
                // sizes on each run.
                std::mt19937 rng(static_cast<unsigned>(c));
                std::uniform_int_distribution<int> size(400 * 1024, 4 * 1024 * 1024);
                for (int i = 0; i < kChamadas; ++i) {
                    const int n = size(rng);
                    if (!tcp.Send(e2e::ExecuteMessage("TSMTeste.Texto", bj::array{n})))
                        throw std::runtime_error("send failed");
                    auto frame = tcp.ReadFrame(20s);
                    if (!frame)
                        throw std::runtime_error("answer " + std::to_string(i) + " of " + std::to_string(n) +
                                                 " letters never completed (" + std::to_string(tcp.LastReceived()) +
                                                 " bytes arrived)");
                    // The envelope adds 15 bytes: a request for 409,600 letters must return a
                    // frame of 409,615.
                    const std::string expected = "{\"result\":[\"" + std::string(static_cast<std::size_t>(n), 'x') + "\"]}";
                    if (*frame != expected) throw std::runtime_error("answer " + std::to_string(i) + " is not the text asked for");
                    ++completas;
                }
            } catch (const std::exception& e) {
                // An exception leaving the thread function would terminate the whole test process.
                falhas[c] = e.what();
            }
        });
    }
    for (auto& t : threads) t.join();
    for (int c = 0; c < kConexoes; ++c) EXPECT_EQ(falhas[c], "") << "connection " << c;
    EXPECT_EQ(completas.load(), kConexoes * kChamadas);
}
