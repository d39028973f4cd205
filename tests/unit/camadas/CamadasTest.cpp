// The layers include only the layers above them (platform, common, fiscal, orm, host, modules, app), and
// every module folder registers its server class exactly once in the program's list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The tests read the source tree while they run, so KORVANE_SOURCE_DIR must lead to a checkout
// that is present on the machine running them.
const fs::path kRaiz = KORVANE_SOURCE_DIR;

// Order of the layers: a file may include its own layer and any layer before it.
const std::vector<std::string> kCamadas = {"platform", "common", "fiscal", "orm", "host", "modules", "app"};

// The index serves as the layer's rank. An unknown folder gives -1, which is below every layer and
// so can never count as a violation.
int Posicao(const std::string& camada) {
    for (size_t i = 0; i < kCamadas.size(); ++i)
        if (kCamadas[i] == camada) return static_cast<int>(i);
    return -1;
}

// A file that cannot be opened yields an empty string, not an error.
std::string Ler(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(Camadas, NenhumaCamadaIncluiUmaCamadaAbaixoDela) {
    // Captures the first folder of a quoted include. Includes in angle brackets, or of a bare file
    // name without a folder, do not match.
    const std::regex include(R"re(#\s*include\s*"([a-z]+)/)re");
    std::vector<std::string> violacoes;
    for (const std::string& camada : kCamadas) {
        const fs::path pasta = kRaiz / camada;
        if (!fs::exists(pasta)) continue;
        for (const auto& e : fs::recursive_directory_iterator(pasta)) {
            const std::string ext = e.path().extension().string();
            if (ext != ".h" && ext != ".cpp") continue;
            const std::string texto = Ler(e.path());
            for (std::sregex_iterator it(texto.begin(), texto.end(), include), fim; it != fim; ++it) {
                const std::string alvo = (*it)[1];
                const int pos = Posicao(alvo);
                // A file in orm (3) may include common (1) but not modules (5). Violations are
                // collected so that one run reports them all.
                if (pos > Posicao(camada))
                    violacoes.push_back(fs::relative(e.path(), kRaiz).string() + " inclui " + alvo + "/");
            }
        }
    }
    EXPECT_TRUE(violacoes.empty()) << [&] {
        std::string s;
        for (const auto& v : violacoes) s += v + "\n";
        return s;
    }();
}

TEST(Camadas, CadaPastaDeModuloSeRegistraUmaVez) {
    const std::string lista = Ler(kRaiz / "app" / "Modulos.cpp");
    // Only names preceded by & count as registrations in the list.
    const std::regex registro(R"re(&(Registrar[A-Za-z0-9_]+))re");
    std::map<std::string, int> vezes;
    for (std::sregex_iterator it(lista.begin(), lista.end(), registro), fim; it != fim; ++it)
        ++vezes[(*it)[1]];
    for (const auto& [nome, n] : vezes) EXPECT_EQ(n, 1) << nome;

    // Each module folder defines one registration function, and the list names it.
    const std::regex definicao(R"re(\bvoid\s+(Registrar[A-Za-z0-9_]+)\s*\()re");
    // The set merges repeated mentions of one name within a folder. The pattern does not look for
    // a body, so a mere declaration in a .cpp counts too, and naming another module's function
    // there would make the size 2.
    for (const auto& pasta : fs::directory_iterator(kRaiz / "modules")) {
        if (!pasta.is_directory()) continue;
        std::set<std::string> funcoes;
        for (const auto& e : fs::recursive_directory_iterator(pasta.path())) {
            if (e.path().extension() != ".cpp") continue;
            const std::string texto = Ler(e.path());
            for (std::sregex_iterator it(texto.begin(), texto.end(), definicao), fim; it != fim; ++it)
                funcoes.insert((*it)[1]);
        }
        EXPECT_EQ(funcoes.size(), 1u) << pasta.path().filename().string();
        // Indexing the map with an absent name inserts 0, so an unlisted function fails here. If
        // Modulos.cpp were unreadable, the earlier loop would pass over an empty map and this
        // check would catch it.
        for (const auto& f : funcoes) EXPECT_EQ(vezes[f], 1) << f << " fora de app/Modulos.cpp";
    }
}

} // namespace
