// Each module folder declares in its CMakeLists.txt the modules it may use (korvane_modulo(USA ...));
// a module includes another module's header only when it declares it, and the modules with their
// declared and included arrows form no cycle. The check runs on the tree and on small trees that
// show each refusal.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string Ler(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string SemComentariosCMake(const std::string& texto)
{
    std::string r;
    std::istringstream in(texto);
    for (std::string linha; std::getline(in, linha);) r += linha.substr(0, linha.find('#')) + "\n";
    return r;
}

// The problems of the modules/ folder under `raiz`, one text each; none when the rules hold.
std::vector<std::string> VerificarDependencias(const fs::path& raiz)
{
    std::vector<std::string> problemas;
    const fs::path pastaModulos = raiz / "modules";
    std::map<std::string, std::set<std::string>> declarados, incluidos;
    std::set<std::string> modulos;
    for (const auto& e : fs::directory_iterator(pastaModulos))
        if (e.is_directory()) modulos.insert(e.path().filename().string());

    const std::regex declaracao(R"re(korvane_modulo\s*\(([^)]*)\))re");
    for (const std::string& m : modulos) {
        const fs::path cmake = pastaModulos / m / "CMakeLists.txt";
        const std::string texto = SemComentariosCMake(Ler(cmake));
        std::smatch d;
        if (!fs::exists(cmake) || !std::regex_search(texto, d, declaracao)) {
            problemas.push_back("modules/" + m + " não declara korvane_modulo(USA ...)");
            continue;
        }
        std::istringstream palavras(d[1].str());
        std::vector<std::string> usa{std::istream_iterator<std::string>(palavras), {}};
        if (!usa.empty() && usa.front() != "USA") {
            problemas.push_back("modules/" + m + ": korvane_modulo sem USA");
            continue;
        }
        for (size_t i = 1; i < usa.size(); ++i) {
            if (!modulos.count(usa[i])) problemas.push_back("modules/" + m + " declara " + usa[i] + ", que não é módulo");
            else declarados[m].insert(usa[i]);
        }
    }

    const std::regex inclusao(R"re(#\s*include\s*["<]([^">]*)[">])re");
    const std::regex deModulo(R"re(^modules/([^/]+)/)re");
    for (const std::string& m : modulos) {
        for (const auto& e : fs::recursive_directory_iterator(pastaModulos / m)) {
            const std::string ext = e.path().extension().string();
            if (ext != ".h" && ext != ".cpp") continue;
            const std::string arquivo = fs::relative(e.path(), raiz).generic_string();
            const std::string texto = Ler(e.path());
            for (std::sregex_iterator it(texto.begin(), texto.end(), inclusao), fim; it != fim; ++it) {
                const std::string alvo = (*it)[1];
                if (alvo.find("..") != std::string::npos) {
                    problemas.push_back(arquivo + " inclui " + alvo + " por um caminho relativo");
                    continue;
                }
                std::smatch n;
                if (!std::regex_search(alvo, n, deModulo) || n[1] == m) continue;
                incluidos[m].insert(n[1]);
                if (!declarados[m].count(n[1]))
                    problemas.push_back(arquivo + " inclui " + alvo + " sem declarar " + n[1].str());
            }
        }
    }

    // Cycles over the declared and the included arrows together: depth-first, each cycle once by
    // the first module of it that the search meets.
    std::map<std::string, std::set<std::string>> setas = declarados;
    for (const auto& [m, alvos] : incluidos) setas[m].insert(alvos.begin(), alvos.end());
    std::map<std::string, int> estado; // 0 new, 1 on the path, 2 done
    std::vector<std::string> caminho;
    std::function<void(const std::string&)> visitar = [&](const std::string& m) {
        estado[m] = 1;
        caminho.push_back(m);
        for (const std::string& v : setas[m]) {
            if (estado[v] == 1) {
                std::string ciclo;
                for (auto it = std::find(caminho.begin(), caminho.end(), v); it != caminho.end(); ++it)
                    ciclo += *it + " -> ";
                problemas.push_back("ciclo: " + ciclo + v);
            } else if (estado[v] == 0) {
                visitar(v);
            }
        }
        caminho.pop_back();
        estado[m] = 2;
    };
    for (const std::string& m : modulos)
        if (estado[m] == 0) visitar(m);
    return problemas;
}

std::string Juntar(const std::vector<std::string>& v)
{
    std::string s;
    for (const auto& x : v) s += x + "\n";
    return s;
}

TEST(DependenciasModulos, OsModulosIncluemSoOQueDeclaramESemCiclo)
{
    const auto problemas = VerificarDependencias(KORVANE_SOURCE_DIR);
    EXPECT_TRUE(problemas.empty()) << Juntar(problemas);
}

// A small tree: each entry is a path under the root and its text.
struct Arvore {
    std::vector<std::pair<std::string, std::string>> arquivos;
};

fs::path Montar(const Arvore& a)
{
    static std::atomic<int> n{0};
    const fs::path raiz = fs::temp_directory_path() /
                          ("korvane_dependencias_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
    fs::remove_all(raiz);
    for (const auto& [caminho, texto] : a.arquivos) {
        fs::create_directories((raiz / caminho).parent_path());
        std::ofstream(raiz / caminho) << texto;
    }
    return raiz;
}

TEST(DependenciasModulos, RecusaInclusaoNaoDeclaradaECiclo)
{
    const std::string semUso = "korvane_modulo()\n";
    const std::string incluiB = "#include \"modules/b/B.h\"\n#include \"host/uSMContainer.h\"\n";
    const std::string incluiA = "#include \"modules/a/A.h\"\n";
    struct Caso {
        const char* nome;
        Arvore arvore;
        std::vector<std::string> esperados; // the problems, in order
    };
    const std::vector<Caso> casos = {
        {"declarado e sem ciclo",
         {{{"modules/a/CMakeLists.txt", "# a uses b\nkorvane_modulo(USA b)\n"}, {"modules/a/A.cpp", incluiB},
           {"modules/b/CMakeLists.txt", semUso}, {"modules/b/B.h", "#include \"modules/b/C.h\"\n"}}},
         {}},
        {"inclusão sem declaração",
         {{{"modules/a/CMakeLists.txt", semUso}, {"modules/a/A.cpp", incluiB}, {"modules/b/CMakeLists.txt", semUso}}},
         {"modules/a/A.cpp inclui modules/b/B.h sem declarar b"}},
        {"declaração só num comentário",
         {{{"modules/a/CMakeLists.txt", "# korvane_modulo(USA b)\nkorvane_modulo()\n"}, {"modules/a/A.h", incluiB},
           {"modules/b/CMakeLists.txt", semUso}}},
         {"modules/a/A.h inclui modules/b/B.h sem declarar b"}},
        {"ciclo declarado",
         {{{"modules/a/CMakeLists.txt", "korvane_modulo(USA b)\n"}, {"modules/b/CMakeLists.txt", "korvane_modulo(USA c)\n"},
           {"modules/c/CMakeLists.txt", "korvane_modulo(USA a)\n"}}},
         {"ciclo: a -> b -> c -> a"}},
        {"ciclo fechado por uma inclusão não declarada",
         {{{"modules/a/CMakeLists.txt", "korvane_modulo(USA b)\n"}, {"modules/b/CMakeLists.txt", semUso},
           {"modules/b/B.cpp", incluiA}}},
         {"modules/b/B.cpp inclui modules/a/A.h sem declarar a", "ciclo: a -> b -> a"}},
        {"caminho relativo",
         {{{"modules/a/CMakeLists.txt", semUso}, {"modules/a/A.cpp", "#include \"../b/B.h\"\n"},
           {"modules/b/CMakeLists.txt", semUso}}},
         {"modules/a/A.cpp inclui ../b/B.h por um caminho relativo"}},
        {"pasta sem declaração e módulo inexistente",
         {{{"modules/a/CMakeLists.txt", "korvane_modulo(USA z)\n"}, {"modules/b/B.cpp", ""}}},
         {"modules/a declara z, que não é módulo", "modules/b não declara korvane_modulo(USA ...)"}},
    };
    for (const Caso& c : casos) {
        const fs::path raiz = Montar(c.arvore);
        EXPECT_EQ(VerificarDependencias(raiz), c.esperados) << c.nome;
        fs::remove_all(raiz);
    }
}

} // namespace
