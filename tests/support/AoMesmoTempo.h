#pragma once
// Many sessions at once: n threads, each in a test session of its own ("<nome><i>") with its own
// module object created inside it (as the server creates one per session), released together at one
// start line to run chamada(modulo, i). The answer is the message each call raised, "(sem erro)" for
// none, by session.
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"

#include <functional>
#include <latch>
#include <string>
#include <thread>
#include <vector>

namespace korvane::test {

template <class Modulo>
std::vector<std::string> AoMesmoTempo(int n, const std::string& nome, const std::function<void(Modulo&, int)>& chamada)
{
    std::vector<std::string> respostas(static_cast<std::size_t>(n));
    std::latch largada(n);
    std::vector<std::thread> sessoes;
    for (int i = 0; i < n; ++i)
        sessoes.emplace_back([&, i] {
            SessaoDeTeste propria(nome + std::to_string(i));
            Modulo modulo;
            largada.arrive_and_wait();
            respostas[static_cast<std::size_t>(i)] = Mensagem([&] { chamada(modulo, i); });
        });
    for (auto& t : sessoes) t.join();
    return respostas;
}

} // namespace korvane::test
