// The daily TEF log: its line layout, and sixteen sessions writing at once.
#include "tests/db/tef/TefFixture.h"

#include "modules/pagamento/LogTEF.h"

#include <latch>
#include <map>
#include <regex>
#include <thread>

using namespace teftest;

namespace {

using LogTEF = TefDb;

// Writes through GravarLogTEF and reads the day's file back line by line. The fixture fixes the
// log clock, which makes both the file name and the 11:00:00 prefix predictable, and the session
// name on each line comes from the SessaoDeTeste in force when the module is created. The first
// test pins the layout for short, long and accented names; the second has sixteen threads share
// the file and checks that no line is lost, split or out of order.
TEST_F(LogTEF, EachEntryIsTimeSessionPaddedToTwentyFiveAndTheText)
{
    struct Caso {
        std::string sessao, texto, linha;
    };
    // "curta" has 5 characters and gets 20 spaces. The 24-character name gets one, and the longer
    // name is cut at 25, so its text follows with no gap. "sessão-ç" gets 17 spaces, so the
    // padding counts its 8 characters and not its UTF-8 bytes.
    const std::vector<Caso> casos = {
        {"curta", "** INSERINDO INFORMAÇÕES TEF **", "11:00:00 | curta                    ** INSERINDO INFORMAÇÕES TEF **"},
        {"exatamente-vinte-e-cinco", "x", "11:00:00 | exatamente-vinte-e-cinco x"},
        {"uma-sessao-de-nome-bem-mais-longo", "NSU: 12", "11:00:00 | uma-sessao-de-nome-bem-maNSU: 12"},
        {"sessão-ç", "", "11:00:00 | sessão-ç                 "},
    };
    for (const Caso& c : casos) {
        // The session has to exist before the module, which takes its session when created; both
        // end with the pass, so the next name starts afresh.
        korvane::test::SessaoDeTeste s(c.sessao);
        TSMPagamento m;
        m.GravarLogTEF(c.texto);
    }
    std::vector<std::string> esperadas;
    for (const Caso& c : casos) esperadas.push_back(c.linha);
    EXPECT_EQ(Linhas(LerArquivo(kArquivoTEF)), esperadas);
    // Appended to what the day file already holds.
    pagamento.GravarLogTEF("depois");
    EXPECT_EQ(Linhas(LerArquivo(kArquivoTEF)).size(), casos.size() + 1);
}

TEST_F(LogTEF, SixteenSessionsAtOnceLeaveWholeLinesEachSessionInItsOrder)
{
    constexpr int kSessoes = 16;
    constexpr int kEntradas = 200;
    // Holds every thread until all sixteen have built their session and module, so that the writes
    // really overlap.
    std::latch largada(kSessoes);
    std::vector<std::thread> sessoes;
    // The index is captured by value because the loop changes it while threads are already
    // running; the latch is shared by reference.
    for (int i = 0; i < kSessoes; ++i)
        sessoes.emplace_back([&, i] {
            korvane::test::SessaoDeTeste propria("pdv" + std::to_string(i));
            TSMPagamento modulo;
            largada.arrive_and_wait();
            for (int n = 0; n < kEntradas; ++n)
                modulo.GravarLogTEF("entrada " + std::to_string(n) + " " + std::string(40, 'a' + i % 26));
        });
    // The threads use the latch on this stack frame, and the file is complete only after they have
    // all finished.
    for (auto& t : sessoes) t.join();

    const auto linhas = Linhas(LerArquivo(kArquivoTEF));
    ASSERT_EQ(linhas.size(), static_cast<std::size_t>(kSessoes * kEntradas));
    // pdv0 to pdv9 have 4 characters and get 21 spaces, pdv10 to pdv15 have 5 and get 20. The
    // back-reference demands 40 equal letters, so text of another session mixed into a line breaks
    // the match.
    const std::regex forma(R"(11:00:00 \| pdv(\d+) {20,21}entrada (\d+) ([a-z])\3{39})");
    std::map<int, int> proxima;
    for (const std::string& l : linhas) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(l, m, forma)) << l;
        const int sessao = std::stoi(m[1]);
        // Ties the text to the name: session 3 must carry the letter d.
        EXPECT_EQ(m[3].str()[0], 'a' + sessao % 26) << l;
        // A session's counter starts at 0 on first use and must meet 0, 1, 2 and so on. Lines of
        // different sessions may interleave freely.
        EXPECT_EQ(std::stoi(m[2]), proxima[sessao]++) << l;
    }
    EXPECT_EQ(proxima.size(), static_cast<std::size_t>(kSessoes));
}

} // namespace
