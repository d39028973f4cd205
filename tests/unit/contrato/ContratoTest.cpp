// The wire contract of every module the program serves, over the program's own list (app/Modulos.cpp):
// each module, registered on a bare server, publishes exactly the methods of its golden file
// tests/unit/<matter>/contrato.txt and the provider calls every server class carries; each published
// method is named in modules/<matter>/README.md, apart from the gaps listed in sem_readme.txt (which
// may only shrink); the classes served are the ones the golden files declare, and the documentation
// gives their count. A module added to the list without a golden file, a method dropped, added or
// renamed by mistake, or a method left out of its README fails here.
#include "app/Programa.h"
#include "host/ServerClasses.h"
#include "platform/rpc/Server.h"
#include "platform/rpc/Session.h"
#include "tests/support/ContratoPublicado.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using korvane::test::Assinatura;
using korvane::test::MetodosDoProvider;

namespace {

// The root comes from the build, so these tests read the source tree at run time and need it in
// place.
const fs::path kRaiz = KORVANE_SOURCE_DIR;

// Reads the file whole, as raw bytes. A file that cannot be opened gives empty text and no error,
// so callers for whom absence matters check for it first.
std::string Ler(const fs::path& arquivo)
{
    std::ifstream in(arquivo, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string Minusculas(std::string s)
{
    // The cast to unsigned char is required: tolower is undefined for the negative values a plain
    // char can hold. Bytes are treated one by one, which suits ASCII class names.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// One section of a golden file: "[DSCAgencia TSMAgencia]" and the signatures under it.
struct Secao {
    std::string servidor, modulo; // server class and module class
    std::string materia;          // the folder: tests/unit/<materia>/, modules/<materia>/
    std::vector<std::string> assinaturas;
};

// Every golden file's sections, by module class (without case).
const std::map<std::string, Secao>& Contratos()
{
    // Built on the first call and shared afterwards, so a failure raised while parsing is reported
    // once, in whichever test asks first.
    static const std::map<std::string, Secao> contratos = [] {
        std::map<std::string, Secao> out;
        for (const fs::directory_entry& pasta : fs::directory_iterator(kRaiz / "tests/unit")) {
            const fs::path arquivo = pasta.path() / "contrato.txt";
            if (!fs::exists(arquivo)) continue;
            std::istringstream in(Ler(arquivo));
            // Points at the section being filled. Elements of a std::map stay where they are when
            // others are inserted, so the pointer remains valid.
            Secao* atual = nullptr;
            for (std::string linha; std::getline(in, linha);) {
                if (linha.empty() || linha[0] == '#') continue;
                // The header must fill the whole line. One with a trailing blank would not match
                // and would be taken for a signature.
                static const std::regex cabecalho(R"(\[(\w+) (\w+)\])");
                std::smatch m;
                if (std::regex_match(linha, m, cabecalho)) {
                    // Indexing creates an empty section for a new key, so a module name already
                    // present means an earlier declaration. That case is reported, and the later
                    // section then replaces the earlier one.
                    Secao& s = out[Minusculas(m[2])];
                    EXPECT_TRUE(s.modulo.empty()) << m[2] << " is declared twice (again in " << arquivo << ")";
                    s = {m[1], m[2], pasta.path().filename().string(), {}};
                    atual = &s;
                } else if (atual) {
                    atual->assinaturas.push_back(linha);
                } else {
                    // A signature with no header above it has no section to go to; it is reported
                    // and the reading continues.
                    ADD_FAILURE() << arquivo << ": a signature before any [ServerClass ModuleClass]: " << linha;
                }
            }
        }
        return out;
    }();
    return contratos;
}

// The published methods that the README may still leave out: "<materia> <Metodo>" a line.
std::set<std::string> SemReadme()
{
    std::set<std::string> out;
    // If the list does not exist the text is empty, which means no gaps are allowed.
    std::istringstream in(Ler(kRaiz / "tests/unit/contrato/sem_readme.txt"));
    for (std::string linha; std::getline(in, linha);)
        if (!linha.empty() && linha[0] != '#') out.insert(linha);
    return out;
}

// A module of the program's list, named by the module classes it registers.
struct Modulo {
    host::TModuleRegistration registrar;
    // Becomes part of the GoogleTest case name, so it has to be unique and made of letters, digits
    // and underscores.
    std::string nome;
};

// A bare server with the given registrations run on it.
struct Servidor {
    rpc::TDSSessionManager sessoes;
    // Built on the session manager, which is therefore declared first: members are constructed in
    // this order and destroyed in reverse.
    rpc::TDSServer servidor{sessoes};
    explicit Servidor(const std::vector<host::TModuleRegistration>& registros)
    {
        for (host::TModuleRegistration r : registros) r(servidor);
    }
};

// GoogleTest finds this by argument lookup and prints the module's name in failures instead of the
// raw bytes of the struct.
void PrintTo(const Modulo& m, std::ostream* os) { *os << m.nome; }

std::vector<Modulo> ModulosDoPrograma()
{
    std::vector<Modulo> out;
    for (host::TModuleRegistration r : ModulosDoServidor()) {
        // Each registration runs on a throwaway server of its own, so the classes found there can
        // be put down to that one module.
        Servidor s({r});
        std::string nome;
        for (const rpc::TDSServerClass* c : s.servidor.ServerClasses()) nome += (nome.empty() ? "" : "_") + c->ModuleClassName();
        // A registration that creates no class still gets a usable, distinct name from its index.
        // Its case then runs and fails on the assertion about server classes, instead of upsetting
        // the whole suite with an empty name.
        out.push_back({r, nome.empty() ? "SemClasse" + std::to_string(out.size()) : nome});
    }
    return out;
}

// Searching backwards from position 0 can match only at the start, which makes this a prefix test.
bool EhDoProvider(const std::string& metodo) { return metodo.rfind("AS_", 0) == 0; }

// The elements of a that b lacks. Both must be sorted, as set_difference requires. Repeats count:
// two equal entries against one leave one over, so a signature published twice shows up as
// surplus.
std::vector<std::string> Menos(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    std::vector<std::string> out;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
    return out;
}

std::string Linhas(const std::vector<std::string>& v)
{
    std::string out;
    for (const std::string& s : v) out += "\n    " + s;
    return out;
}

class ContratoDoModulo : public testing::TestWithParam<Modulo> {};

TEST_P(ContratoDoModulo, PublishesExactlyTheMethodsOfItsGoldenFile)
{
    Servidor s({GetParam().registrar});
    // Without this check the loop below would have nothing to visit and the case would pass.
    ASSERT_FALSE(s.servidor.ServerClasses().empty()) << "the registration creates no server class";
    for (const rpc::TDSServerClass* c : s.servidor.ServerClasses()) {
        // The lookup ignores case so that a name differing only in capitals still finds its
        // section; the exact comparisons below then report the difference.
        const auto secao = Contratos().find(Minusculas(c->ModuleClassName()));
        if (secao == Contratos().end()) {
            ADD_FAILURE() << c->ModuleClassName() << " is registered in app/Modulos.cpp, but no golden file declares it:"
                          << " add tests/unit/<matter>/contrato.txt with [" << c->Name() << " " << c->ModuleClassName()
                          << "] and its published methods";
            continue;
        }
        EXPECT_EQ(c->Name(), secao->second.servidor) << c->ModuleClassName();
        EXPECT_EQ(c->ModuleClassName(), secao->second.modulo);
        std::vector<std::string> proprios, provider;
        // Splits the published methods by prefix, because provider calls are the same for each
        // class and are not repeated in the golden files.
        for (const rpc::TDSMethod* m : c->Methods()) (EhDoProvider(m->Name()) ? provider : proprios).push_back(Assinatura(*m));
        // Compared before any sorting, so the order of the provider calls is checked too. The
        // module's own methods are sorted further down and may be declared in any order.
        EXPECT_EQ(provider, MetodosDoProvider()) << c->ModuleClassName();

        // A copy, because the parsed sections are shared by the other tests and must keep their
        // contents.
        std::vector<std::string> esperados = secao->second.assinaturas;
        std::sort(proprios.begin(), proprios.end());
        std::sort(esperados.begin(), esperados.end());
        // After sorting, equal signatures are neighbours, so adjacent_find is enough to detect a
        // repeat.
        EXPECT_EQ(std::adjacent_find(esperados.begin(), esperados.end()), esperados.end())
            << secao->second.materia << "/contrato.txt lists a signature twice";
        // Taking the difference both ways means a renamed method or a changed signature appears in
        // both lists, the old form as missing and the new one as surplus.
        const std::vector<std::string> faltam = Menos(esperados, proprios), sobram = Menos(proprios, esperados);
        EXPECT_TRUE(faltam.empty()) << c->ModuleClassName() << ": in tests/unit/" << secao->second.materia
                                    << "/contrato.txt but not published (dropped or changed):" << Linhas(faltam);
        EXPECT_TRUE(sobram.empty()) << c->ModuleClassName() << ": published but not in tests/unit/" << secao->second.materia
                                    << "/contrato.txt:" << Linhas(sobram);
    }
}

bool LetraDeNome(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Whether text holds the name as a whole word; with depoisDeCrase, only right after a backtick.
bool TemNome(const std::string& texto, const std::string& nome, bool depoisDeCrase)
{
    // The search resumes one character further on, so a rejected hit does not hide a good one: in
    // "BuscarRegra, Buscar" the first hit is followed by R and fails, the second succeeds.
    for (std::size_t i = texto.find(nome); i != std::string::npos; i = texto.find(nome, i + 1)) {
        const std::size_t fim = i + nome.size();
        // The backtick itself is the left boundary in code mode. Otherwise the name must open the
        // text or follow a character that cannot be part of a name.
        const bool inicio = depoisDeCrase ? i > 0 && texto[i - 1] == '`' : i == 0 || !LetraDeNome(texto[i - 1]);
        if (inicio && (fim == texto.size() || !LetraDeNome(texto[fim]))) return true;
    }
    return false;
}

// A method is named in a README as code (`Nome(…)`, `Nome`) or in the first cell of a table row.
bool Nomeado(const std::string& readme, const std::string& metodo)
{
    if (TemNome(readme, metodo, true)) return true;
    std::istringstream in(readme);
    for (std::string linha; std::getline(in, linha);) {
        // Only lines with a bar in the first column count as table rows; an indented row is not
        // considered.
        if (linha.empty() || linha[0] != '|') continue;
        // In "| Buscar | x |" the second bar is at 9, so the 8 characters from position 1 are the
        // cell without its bars. A row with no second bar is taken to its end.
        const std::size_t fim = linha.find('|', 1);
        if (TemNome(linha.substr(1, fim == std::string::npos ? std::string::npos : fim - 1), metodo, false)) return true;
    }
    return false;
}

TEST(Contrato, AMethodIsNamedAsCodeOrInATablesFirstCell)
{
    // Each row is asked about the name Buscar, which is also the start of BuscarRegra; that pair
    // is what exercises the whole-word rule.
    const struct {
        const char* readme;
        bool nomeado;
    } casos[] = {
        {"- `Buscar(var DescBusca)`: ...", true},
        {"| `Buscar` | ... |", true},
        {"| Buscar, BuscarRegra | ... |", true},
        {"| BuscarRegra | ... |", false},             // another method's name
        {"| Listar | Buscar(...) is called |", false},  // not in the first cell
        {"- `BuscarRegra(Tipo)`: ...", false},
        {"The method Buscar finds ...", false},       // prose is not a listing
    };
    for (const auto& c : casos) EXPECT_EQ(Nomeado(c.readme, "Buscar"), c.nomeado) << c.readme;
}

TEST_P(ContratoDoModulo, ItsReadmeNamesEveryPublishedMethod)
{
    const std::set<std::string> lacunas = SemReadme();
    Servidor s({GetParam().registrar});
    for (const rpc::TDSServerClass* c : s.servidor.ServerClasses()) {
        const auto secao = Contratos().find(Minusculas(c->ModuleClassName()));
        if (secao == Contratos().end()) continue; // the golden-file case says so
        const std::string& materia = secao->second.materia;
        const fs::path arquivo = kRaiz / "modules" / materia / "README.md";
        // A module without a README is treated as having an empty one, so its methods are listed
        // as missing instead of the test stopping.
        const std::string readme = fs::exists(arquivo) ? Ler(arquivo) : "";
        std::vector<std::string> ausentes, jaDocumentados;
        std::set<std::string> publicados;
        for (const rpc::TDSMethod* m : c->Methods()) {
            if (EhDoProvider(m->Name())) continue;
            publicados.insert(m->Name());
            // The key has the same form as a line of the gap list, folder and method with one
            // blank between, so the two must be kept alike.
            const bool lacuna = lacunas.count(materia + " " + m->Name()) > 0;
            // A method that is neither named nor listed as a gap fails here. One that is both
            // fails on the next line, which forces the entry out of the list once the method is
            // documented.
            if (!Nomeado(readme, m->Name()) && !lacuna) ausentes.push_back(materia + " " + m->Name());
            if (Nomeado(readme, m->Name()) && lacuna) jaDocumentados.push_back(materia + " " + m->Name());
        }
        EXPECT_TRUE(ausentes.empty()) << c->ModuleClassName() << ": published but not named in modules/" << materia
                                      << "/README.md (one table row per method):" << Linhas(ausentes);
        EXPECT_TRUE(jaDocumentados.empty()) << c->ModuleClassName() << ": documented now, so take them out of"
                                            << " tests/unit/contrato/sem_readme.txt:" << Linhas(jaDocumentados);
    }
}

// The module list is evaluated while GoogleTest registers its cases, so the registrations run on
// their throwaway servers before the first test starts.
INSTANTIATE_TEST_SUITE_P(Modulos, ContratoDoModulo, testing::ValuesIn(ModulosDoPrograma()),
                         [](const testing::TestParamInfo<Modulo>& info) { return info.param.nome; });

TEST(Contrato, EveryGoldenFileIsServedAndEveryGapIsAPublishedMethod)
{
    std::vector<host::TModuleRegistration> todos;
    for (const Modulo& m : ModulosDoPrograma()) todos.push_back(m.registrar);
    // Here the modules share one server, as opposed to the one-per-module servers of the
    // parameterized cases.
    Servidor s(todos);
    std::set<std::string> publicados; // "<materia> <Metodo>"
    // Goes from the golden files to the server, the reverse of the parameterized cases, and so
    // catches a golden file left behind after its module was removed from the list.
    for (const auto& [chave, secao] : Contratos()) {
        EXPECT_TRUE(fs::is_directory(kRaiz / "modules" / secao.materia))
            << "tests/unit/" << secao.materia << "/contrato.txt names no module folder modules/" << secao.materia;
        const rpc::TDSServerClass* c = s.servidor.FindServerClass(secao.modulo);
        EXPECT_NE(c, nullptr) << secao.modulo << " has a golden file (tests/unit/" << secao.materia
                              << "/contrato.txt) but app/Modulos.cpp does not register it";
        // The check above does not stop the test, so a class that was not found has to be skipped
        // here before its methods are read.
        if (c)
            for (const rpc::TDSMethod* m : c->Methods()) publicados.insert(secao.materia + " " + m->Name());
    }
    // An entry for a method that was removed or renamed, or one under the wrong folder, matches
    // nothing published and fails.
    for (const std::string& lacuna : SemReadme())
        EXPECT_TRUE(publicados.count(lacuna)) << "tests/unit/contrato/sem_readme.txt: not a published method: " << lacuna;
}

// "twenty-one", "21" → 21; nullopt for anything else.
std::optional<int> Numero(std::string texto)
{
    texto = Minusculas(texto);
    if (!texto.empty() && std::all_of(texto.begin(), texto.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::stoi(texto);
    // The position of each word is its value, so the order must not change: "seven" is at index 7.
    static const std::vector<std::string> unidades = {"zero", "one", "two", "three", "four", "five", "six",
                                                      "seven", "eight", "nine", "ten", "eleven", "twelve",
                                                      "thirteen", "fourteen", "fifteen", "sixteen", "seventeen",
                                                      "eighteen", "nineteen"};
    // With these two the words reach up to thirty-nine, enough for a count out of 37.
    static const std::map<std::string, int> dezenas = {{"twenty", 20}, {"thirty", 30}};
    const auto unidade = [&](const std::string& p) -> std::optional<int> {
        const auto i = std::find(unidades.begin(), unidades.end(), p);
        return i == unidades.end() ? std::nullopt : std::optional<int>(static_cast<int>(i - unidades.begin()));
    };
    const std::size_t hifen = texto.find('-');
    // For "twenty-one" the hyphen is at 6, the part before it gives 20 and the part after it 1, so
    // 21. Without a hyphen the substring is the whole text, which covers a plain "thirty".
    const auto dezena = dezenas.find(texto.substr(0, hifen));
    // A word that does not start with a ten is looked up whole, and a hyphen after it, as in
    // "five-one", is refused.
    if (dezena == dezenas.end()) return hifen == std::string::npos ? unidade(texto) : std::nullopt;
    if (hifen == std::string::npos) return dezena->second;
    const std::optional<int> u = unidade(texto.substr(hifen + 1));
    // Only one to nine may follow the hyphen, which rules out "twenty-ten" and "twenty-zero".
    return u && *u >= 1 && *u <= 9 ? std::optional<int>(dezena->second + *u) : std::nullopt;
}

TEST(Contrato, TheDocumentationGivesTheCountOfTheServedClasses)
{
    // The number reader is checked first, because the comparison with the documents below depends
    // on it.
    EXPECT_EQ(Numero("twenty-one"), 21);
    EXPECT_EQ(Numero("Seven"), 7);
    EXPECT_EQ(Numero("37"), 37);
    EXPECT_EQ(Numero("thirty"), 30);
    EXPECT_FALSE(Numero("twenty-ten").has_value());
    EXPECT_FALSE(Numero("many").has_value());

    std::vector<host::TModuleRegistration> todos;
    for (const Modulo& m : ModulosDoPrograma()) todos.push_back(m.registrar);
    Servidor s(todos);
    const std::size_t servidas = host::ServedServerClasses(s.servidor).size();

    std::vector<fs::path> documentos = {kRaiz / "README.md"};
    // The docs folder is optional, and only the Markdown files directly inside it are read, not
    // those in subfolders.
    if (fs::is_directory(kRaiz / "docs"))
        for (const fs::directory_entry& e : fs::directory_iterator(kRaiz / "docs"))
            if (e.path().extension() == ".md") documentos.push_back(e.path());
    // Any run of white space is accepted around the number, so the sentence may wrap over two
    // lines. The total of 37 is part of the searched text: a sentence with another total is not
    // found.
    const std::regex frase(R"(Of the 37 server classes\s+([A-Za-z0-9-]+)\s+(?:are|is) served)", std::regex::icase);
    int achadas = 0;
    for (const fs::path& doc : documentos) {
        const std::string texto = Ler(doc);
        // The matches refer to the characters of texto, which therefore has to be a named variable
        // that outlives the loop.
        for (auto i = std::sregex_iterator(texto.begin(), texto.end(), frase); i != std::sregex_iterator(); ++i) {
            ++achadas;
            // A word that is not a number gives an empty optional, which equals no count, so it
            // fails here like a wrong number does.
            EXPECT_EQ(Numero((*i)[1]), static_cast<int>(servidas))
                << doc << ": \"" << (*i)[0] << "\", but the program serves " << servidas << ": "
                << host::ServedClassesLine(s.servidor);
        }
    }
    // If no document contained the sentence the loop would compare nothing and the test would
    // pass, so at least one match is demanded.
    EXPECT_GT(achadas, 0) << "README.md or docs/*.md should say \"Of the 37 server classes N are served\"";
}

} // namespace
