// Every transfer class names its fields twice: the data members, and the field lists of
// JSON_TRANSFER_CLASS (or BOOST_DESCRIBE_STRUCT for a record). A member left out of the lists would
// silently drop out of the JSON, and the compiler cannot see it (C++20 cannot list the members of a
// class that is not an aggregate). This test reads the class declarations of the headers and fails
// for every non-static data member that the class's lists do not name; and, since the compiler
// already refuses a listed name that is no member, for a listed name it did not read as a member
// (the reader misread the class and could have missed one).
//
// The reader knows just enough C++ for these headers: comments, literals and preprocessor lines are
// dropped; in a class body, declarations are split at ';' outside brackets; function declarations
// and bodies, macro calls, types, using, friend and static members are skipped; what remains declares
// data members, whose names are the identifiers before each declarator's initializer.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Token {
    std::string text;
    int line;
};

// The text without comments, preprocessor lines and the contents of literals, as tokens: identifiers,
// numbers, "::" and single punctuation characters.
std::vector<Token> Tokens(const std::string& src)
{
    std::vector<Token> out;
    int line = 1;
    bool lineStart = true;
    for (std::size_t i = 0; i < src.size();) {
        const char c = src[i];
        if (c == '\n') {
            ++line;
            lineStart = true;
            ++i;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        if (lineStart && c == '#') { // up to the end of the line, with its continuations
            while (i < src.size() && src[i] != '\n') {
                if (src[i] == '\\' && i + 1 < src.size() && src[i + 1] == '\n') ++line, ++i;
                ++i;
            }
            continue;
        }
        lineStart = false;
        if (src.compare(i, 2, "//") == 0) {
            while (i < src.size() && src[i] != '\n') ++i;
            continue;
        }
        if (src.compare(i, 2, "/*") == 0) {
            const std::size_t end = src.find("*/", i + 2);
            for (std::size_t k = i; k < std::min(end, src.size()); ++k) line += src[k] == '\n';
            i = end == std::string::npos ? src.size() : end + 2;
            continue;
        }
        if (c == 'R' && i + 1 < src.size() && src[i + 1] == '"') { // raw string literal
            const std::size_t open = src.find('(', i);
            const std::string close = ")" + src.substr(i + 2, open - i - 2) + "\"";
            const std::size_t end = src.find(close, open);
            for (std::size_t k = i; k < std::min(end, src.size()); ++k) line += src[k] == '\n';
            i = end == std::string::npos ? src.size() : end + close.size();
            out.push_back({"\"\"", line});
            continue;
        }
        if (c == '"' || c == '\'') {
            std::size_t k = i + 1;
            while (k < src.size() && src[k] != c) k += src[k] == '\\' ? 2 : 1;
            i = k + 1;
            out.push_back({"\"\"", line});
            continue;
        }
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
            std::size_t k = i;
            while (k < src.size() && (std::isalnum(static_cast<unsigned char>(src[k])) || src[k] == '_')) ++k;
            out.push_back({src.substr(i, k - i), line});
            i = k;
            continue;
        }
        if (src.compare(i, 2, "::") == 0) {
            out.push_back({"::", line});
            i += 2;
            continue;
        }
        out.push_back({std::string(1, c), line});
        ++i;
    }
    return out;
}

bool IsIdentifier(const std::string& t) { return !t.empty() && (std::isalpha(static_cast<unsigned char>(t[0])) || t[0] == '_'); }

bool IsMacroName(const std::string& t)
{
    if (!IsIdentifier(t) || !std::isupper(static_cast<unsigned char>(t[0]))) return false;
    for (char c : t)
        if (!(std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '_'))
            return false;
    return true;
}

// Index just past the bracket that closes the one at `open`.
std::size_t Matching(const std::vector<Token>& t, std::size_t open)
{
    int depth = 0;
    for (std::size_t i = open; i < t.size(); ++i) {
        const std::string& s = t[i].text;
        if (s == "(" || s == "{" || s == "[") ++depth;
        else if (s == ")" || s == "}" || s == "]") {
            if (--depth == 0) return i + 1;
        }
    }
    return t.size();
}

// The arguments of a macro call whose "(" is at `open`, each as its tokens; `end` is set past ")".
std::vector<std::vector<Token>> MacroArguments(const std::vector<Token>& t, std::size_t open, std::size_t& end)
{
    end = Matching(t, open);
    std::vector<std::vector<Token>> args(1);
    int depth = 0;
    for (std::size_t i = open + 1; i + 1 < end; ++i) {
        const std::string& s = t[i].text;
        if (s == "(" || s == "{" || s == "[") ++depth;
        if (s == ")" || s == "}" || s == "]") --depth;
        if (depth == 0 && s == ",") args.emplace_back();
        else args.back().push_back(t[i]);
    }
    return args;
}

// The names of a parenthesised list "(a, b, c)".
std::set<std::string> ListNames(const std::vector<Token>& arg)
{
    std::set<std::string> names;
    for (const Token& tok : arg)
        if (IsIdentifier(tok.text)) names.insert(tok.text);
    return names;
}

struct ClassDecl {
    std::string name;
    int line = 0;
    std::vector<Token> members;    // the non-static data members, at their declarations
    bool described = false;        // JSON_TRANSFER_CLASS in the body
    std::string describedAs;       // its first argument
    std::set<std::string> listed;  // the names of its field lists
};

// The data members declared by one declaration (no function, type, static or using).
void DeclaredMembers(const std::vector<Token>& d, std::vector<Token>& members)
{
    static const std::set<std::string> skipped = {"using", "typedef", "friend", "static", "static_assert",
                                                  "template", "enum", "class", "struct", "union", "namespace",
                                                  "operator", "virtual", "explicit", "inline"};
    if (d.empty() || skipped.count(d.front().text)) return;
    // A '(' before any initializer, outside template arguments: a function or a constructor.
    int angle = 0;
    for (const Token& tok : d) {
        if (tok.text == "=" || tok.text == "{") break;
        if (tok.text == "<") ++angle;
        if (tok.text == ">" && angle > 0) --angle;
        if (tok.text == "(" && angle == 0) return;
        if (tok.text == "operator") return;
    }
    // One or more declarators, split at commas outside brackets and template arguments; each one's
    // name is its last identifier before the initializer, an array bound or a bit-field width.
    int depth = 0;
    angle = 0;
    bool inInit = false;
    const Token* name = nullptr;
    for (const Token& tok : d) {
        const std::string& s = tok.text;
        if (s == "(" || s == "{" || s == "[") ++depth;
        if (s == ")" || s == "}" || s == "]") --depth;
        if (depth == 0 && !inInit && s == "<") ++angle;
        if (depth == 0 && !inInit && s == ">" && angle > 0) --angle;
        if (depth == 0 && angle == 0 && s == ",") {
            if (name) members.push_back(*name);
            name = nullptr;
            inInit = false;
            continue;
        }
        if (inInit) continue;
        if ((s == "=" || s == "{" || s == "[" || s == ":") && depth <= 1 && angle == 0) {
            inInit = true;
            continue;
        }
        if (depth == 0 && IsIdentifier(s) && s != "const" && s != "mutable" && s != "volatile") name = &tok;
    }
    if (name) members.push_back(*name);
}

// A class body from the token after its "{" to its "}": members and the field lists.
void ReadBody(const std::vector<Token>& t, std::size_t begin, std::size_t end, ClassDecl& cls)
{
    std::vector<Token> decl;
    for (std::size_t i = begin; i < end;) {
        const std::string& s = t[i].text;
        if (decl.empty() && (s == "public" || s == "protected" || s == "private") && i + 1 < end && t[i + 1].text == ":") {
            i += 2;
            continue;
        }
        if (decl.empty() && IsMacroName(s) && i + 1 < end && t[i + 1].text == "(") {
            std::size_t after = 0;
            auto args = MacroArguments(t, i + 1, after);
            if (s == "JSON_TRANSFER_CLASS" && args.size() == 6) {
                cls.described = true;
                cls.describedAs = args[0].empty() ? "" : args[0].front().text;
                for (std::size_t k = 3; k < 6; ++k)
                    for (const auto& n : ListNames(args[k])) cls.listed.insert(n);
            }
            i = after < end && t[after].text == ";" ? after + 1 : after;
            continue;
        }
        if (s == ";") {
            DeclaredMembers(decl, cls.members);
            decl.clear();
            ++i;
            continue;
        }
        if (s == "{") {
            const std::size_t after = Matching(t, i);
            bool function = false;
            int angle = 0;
            for (const Token& tok : decl) {
                if (tok.text == "=") break;
                if (tok.text == "<") ++angle;
                if (tok.text == ">" && angle > 0) --angle;
                if (tok.text == "(" && angle == 0) function = true;
            }
            if (function) { // a function body ends its declaration
                decl.clear();
                i = after < end && t[after].text == ";" ? after + 1 : after;
                continue;
            }
            decl.insert(decl.end(), t.begin() + static_cast<std::ptrdiff_t>(i),
                        t.begin() + static_cast<std::ptrdiff_t>(after)); // an initializer or a nested type
            i = after;
            continue;
        }
        if (s == "(" || s == "[") {
            const std::size_t after = Matching(t, i);
            decl.insert(decl.end(), t.begin() + static_cast<std::ptrdiff_t>(i),
                        t.begin() + static_cast<std::ptrdiff_t>(after));
            i = after;
            continue;
        }
        decl.push_back(t[i]);
        ++i;
    }
}

// The class definitions of a header (nested ones included), and the records' BOOST_DESCRIBE_STRUCT lists.
void ReadHeader(const std::string& src, std::vector<ClassDecl>& classes, std::map<std::string, std::set<std::string>>& records)
{
    const std::vector<Token> t = Tokens(src);
    for (std::size_t i = 0; i + 1 < t.size(); ++i) {
        if (t[i].text == "BOOST_DESCRIBE_STRUCT" && t[i + 1].text == "(") {
            std::size_t after = 0;
            auto args = MacroArguments(t, i + 1, after);
            if (args.size() == 3 && !args[0].empty()) records[args[0].front().text] = ListNames(args[2]);
            continue;
        }
        if ((t[i].text != "class" && t[i].text != "struct") || !IsIdentifier(t[i + 1].text)) continue;
        if (i > 0 && (t[i - 1].text == "enum" || t[i - 1].text == "<" || t[i - 1].text == "," ||
                      t[i - 1].text == "friend"))
            continue;
        std::size_t k = i + 2;
        if (k < t.size() && t[k].text == "final") ++k;
        if (k >= t.size() || (t[k].text != "{" && t[k].text != ":")) continue;
        while (k < t.size() && t[k].text != "{" && t[k].text != ";") ++k; // the base clause
        if (k >= t.size() || t[k].text != "{") continue;
        ClassDecl cls;
        cls.name = t[i + 1].text;
        cls.line = t[i + 1].line;
        ReadBody(t, k + 1, Matching(t, k) - 1, cls);
        classes.push_back(std::move(cls));
    }
}

// What is wrong with the field lists of the classes of one header, one line per fault.
std::vector<std::string> Faults(const std::string& file, const std::string& src, std::vector<ClassDecl>* read = nullptr)
{
    std::vector<ClassDecl> classes;
    std::map<std::string, std::set<std::string>> records;
    ReadHeader(src, classes, records);
    std::vector<std::string> faults;
    for (ClassDecl& cls : classes) {
        const auto record = records.find(cls.name);
        if (!cls.described && record == records.end()) continue;
        if (cls.described && cls.describedAs != cls.name)
            faults.push_back(file + ":" + std::to_string(cls.line) + ": " + cls.name + " declares its fields as " +
                             cls.describedAs);
        const std::set<std::string>& listed = cls.described ? cls.listed : record->second;
        std::set<std::string> found;
        for (const Token& m : cls.members) {
            found.insert(m.text);
            if (!listed.count(m.text))
                faults.push_back(file + ":" + std::to_string(m.line) + ": " + cls.name + "::" + m.text +
                                 " is missing from the class's field lists");
        }
        // The compiler checks that every listed name is a member; one the reader did not find means
        // the reader misread the class, so that it could miss a member too.
        for (const std::string& n : listed)
            if (!found.count(n))
                faults.push_back(file + ":" + std::to_string(cls.line) + ": " + cls.name + "::" + n +
                                 " is listed but was not read as a member (teach the reader this declaration)");
    }
    if (read) *read = std::move(classes);
    return faults;
}

std::string ReadFile(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(FieldLists, TheReaderFindsAMemberLeftOutOfTheLists)
{
    const std::string src = R"cpp(
class TExemplo {
public:
    TExemplo();                                   // constructor
    explicit TExemplo(int x) : FId(x) {}          // with a body
    std::string Nome() const { return FNome; }    // accessor
    static constexpr int Maximo = 3;              // not a field
    using Lista = std::vector<int>;
    enum TModo { mA, mB };
    std::function<void(int, int)> Aviso;          // a field whose type holds parentheses
    std::map<std::string, int> Pesos{{"a", 1}};   // commas inside the type and the initializer
    std::array<std::string, 11> Empresa{};
    std::int32_t A = 1, B{2};                     // two declarators
    char Codigo[4];
    bool Esquecido;                               /* left out of the lists */
    JSON_PROPERTY(std::string, Nome)
private:
    std::int32_t FId{};
    std::string FNome = "x;y";
    JSON_TRANSFER_CLASS(TExemplo, "uTeste", (), (Aviso, Pesos, Empresa, A, B, Codigo), (), (FId, FNome))
};
struct TRegistro {
    int X;
    int Y;
};
BOOST_DESCRIBE_STRUCT(TRegistro, (), (X, Z))
class TSemLista { int Livre; };
)cpp";
    std::vector<ClassDecl> classes;
    EXPECT_EQ(Faults("exemplo.h", src, &classes),
              (std::vector<std::string>{"exemplo.h:15: TExemplo::Esquecido is missing from the class's field lists",
                                        "exemplo.h:24: TRegistro::Y is missing from the class's field lists",
                                        "exemplo.h:22: TRegistro::Z is listed but was not read as a member (teach "
                                        "the reader this declaration)"}));
    ASSERT_FALSE(classes.empty());
    std::vector<std::string> members;
    for (const Token& m : classes.front().members) members.push_back(m.text);
    EXPECT_EQ(members, (std::vector<std::string>{"Aviso", "Pesos", "Empresa", "A", "B", "Codigo", "Esquecido", "FId",
                                                 "FNome"}));
}

TEST(FieldLists, EveryDataMemberOfATransferClassIsInItsFieldLists)
{
    const std::filesystem::path root = KORVANE_SOURCE_DIR;
    std::vector<std::string> faults;
    std::set<std::string> checked;
    for (const char* layer : {"common", "host", "modules", "orm", "fiscal"}) {
        if (!std::filesystem::exists(root / layer)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / layer)) {
            if (entry.path().extension() != ".h") continue;
            const std::string src = ReadFile(entry.path());
            if (src.find("JSON_TRANSFER_CLASS") == std::string::npos && src.find("BOOST_DESCRIBE_STRUCT") == std::string::npos)
                continue;
            std::vector<ClassDecl> classes;
            for (auto& f : Faults(std::filesystem::relative(entry.path(), root).string(), src, &classes))
                faults.push_back(std::move(f));
            for (const auto& c : classes)
                if (c.described) checked.insert(c.name);
        }
    }
    std::string report;
    for (const auto& f : faults) report += f + "\n";
    EXPECT_TRUE(faults.empty()) << report;
    // The headers were found and read: a class of uTipo is among those checked.
    EXPECT_TRUE(checked.count("TEnviarEmail"));
}

} // namespace
