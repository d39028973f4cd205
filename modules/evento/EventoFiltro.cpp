/*
 * Turns a filter text received from a caller into an SQL fragment with bound parameters, refusing
 * whatever falls outside a small grammar. LerFiltro folds the blanks, lifts out at most one agency
 * restriction by matching it against a fixed template, and leaves a marker in its place. Leitor
 * then splits the text into tokens and Montador writes the conditions out again, joined by AND,
 * with each literal replaced by a named parameter. The caller's words never pass through as raw
 * SQL: column names are checked, operators and keywords come from fixed lists, and the restriction
 * is rebuilt from the template.
 */
#include "modules/evento/EventoFiltro.h"

#include "common/ZuDialogs.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <cctype>
#include <regex>
#include <string_view>
#include <vector>

namespace evento {

namespace {

// This one text is handed out by ModeloFiltroSetor, turned into the recognizing expression by
// RegexSetor and used by LerFiltro to rebuild the SQL. The order of the first column, agency id
// and user id fixes capture groups 1, 2 and 3, so moving a placeholder means revisiting both
// functions.
const std::string kModelo =
    "(<CampoSeccionamento_Id> = <Seccionamento_Id>"
    " OR <CampoSeccionamento_Id> IN (SELECT UsuarioSeccionamento.Seccionamento_Id FROM UsuarioSeccionamento"
    " WHERE UsuarioSeccionamento.Usuario_Id = <Usuario_Id>)"
    " OR <CampoSeccionamento_Id> IN (SELECT GrupoSeccionamentoItem.Seccionamento_Id FROM GrupoSeccionamentoItem"
    " JOIN UsuarioGrupoSeccionamento"
    " ON UsuarioGrupoSeccionamento.GrupoSeccionamento_Id = GrupoSeccionamentoItem.GrupoSeccionamento_Id"
    " WHERE UsuarioGrupoSeccionamento.Usuario_Id = <Usuario_Id>))";

// Stands in for the restriction once it is lifted out, because its OR and subqueries lie outside
// the grammar that Montador reads.
constexpr std::string_view kMarcaSetor = "\x01SETOR\x01";

// Must not return: Proximo and LerTexto end in this call without a return value of their own.
[[noreturn]] void Recusar(const std::string& filtro)
{
    GerarErroFmt("Filtro não aceito: %s", {filtro});
}

// Blanks of any kind folded to one space, none after "(" or before ")", none at the ends; quoted
// texts are kept as they are.
std::string Normalizar(const std::string& texto)
{
    std::string out;
    bool espaco = false, aspas = false;
    for (char c : texto) {
        if (aspas) {
            out += c;
            if (c == '\'') aspas = false; // a doubled quote closes and reopens: same text
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c))) {
            espaco = true;
            continue;
        }
        // A blank is held back until the next character shows whether it is needed, which also
        // drops trailing ones. "( a  =  1 )" becomes "(a = 1)".
        if (espaco && !out.empty() && out.back() != '(' && c != ')') out += ' ';
        espaco = false;
        out += c;
        if (c == '\'') aspas = true;
    }
    return out;
}

// Makes the template's own parentheses, dots and other special characters match literally.
std::string EscaparRegex(std::string_view s)
{
    static const std::string especiais = R"(\^$.|?*+()[]{})";
    std::string out;
    for (char c : s) {
        if (especiais.find(c) != std::string::npos) out += '\\';
        out += c;
    }
    return out;
}

// The agency restriction as a regular expression: the column once (then the same again), the two
// ids as whole numbers (the user id the same both times).
const std::regex& RegexSetor()
{
    static const std::regex re = [] {
        // The template goes through the same folding as the incoming filter; otherwise differences
        // in blanks would stop them from matching.
        std::string modelo = Normalizar(kModelo);
        std::string re;
        int coluna = 0, usuario = 0;
        std::size_t i = 0;
        while (i < modelo.size()) {
            // Tests for a placeholder at the current position and moves past it only on a match,
            // so the branches below can be tried one after another.
            auto em = [&](std::string_view marca) {
                if (modelo.compare(i, marca.size(), marca) != 0) return false;
                i += marca.size();
                return true;
            };
            if (em("<CampoSeccionamento_Id>")) {
                // The first column is captured and later ones must repeat it through \1, so a
                // restriction that mixes two columns isn't recognized.
                re += coluna++ == 0 ? "([A-Za-z0-9_]+(?:\\.[A-Za-z0-9_]+)?)" : "\\1";
            } else if (em("<Seccionamento_Id>")) {
                re += "(-?[0-9]{1,10})";
            } else if (em("<Usuario_Id>")) {
                // Group 3 because the column and the agency id are captured before it.
                re += usuario++ == 0 ? "(-?[0-9]{1,10})" : "\\3";
            } else {
                re += EscaparRegex(std::string_view(modelo).substr(i, 1));
                ++i;
            }
        }
        return std::regex(re, std::regex::ECMAScript | std::regex::icase);
    }();
    return re;
}

// The value holds what the builder needs: texts without their quotes, keywords in upper case,
// names as typed. It is empty for the end and for the restriction marker.
struct Token {
    enum Tipo { Fim, Ref, Texto, Numero, Operador, Palavra, AbreParentese, FechaParentese, Virgula, Setor } tipo;
    std::string valor;
};

// Splits the text into tokens on demand. It keeps references to both strings, so they must outlive
// it; the original serves only for the error message.
class Leitor {
public:
    Leitor(const std::string& texto, const std::string& original) : s_(texto), original_(original) {}

    Token Proximo()
    {
        while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
        if (i_ >= s_.size()) return {Token::Fim, ""};
        const char c = s_[i_];
        if (s_.compare(i_, kMarcaSetor.size(), kMarcaSetor) == 0) {
            i_ += kMarcaSetor.size();
            return {Token::Setor, ""};
        }
        if (c == '(') return ++i_, Token{Token::AbreParentese, "("};
        if (c == ')') return ++i_, Token{Token::FechaParentese, ")"};
        if (c == ',') return ++i_, Token{Token::Virgula, ","};
        if (c == '\'') return LerTexto();
        // A minus sign is accepted only as the start of a number, so "--" and arithmetic are
        // refused.
        if (std::isdigit(static_cast<unsigned char>(c)) || (c == '-' && i_ + 1 < s_.size() &&
                                                          std::isdigit(static_cast<unsigned char>(s_[i_ + 1]))))
            return LerNumero();
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') return LerNome();
        // Two-character operators come first; otherwise "<=" would be read as "<" followed by "=".
        for (std::string_view op : {"<>", "!=", "<=", ">=", "=", "<", ">"}) {
            if (s_.compare(i_, op.size(), op) == 0) {
                i_ += op.size();
                return {Token::Operador, std::string(op)};
            }
        }
        // Any other character, such as a semicolon or an arithmetic sign, ends here.
        Recusar(original_);
    }

private:
    Token LerTexto()
    {
        std::string v;
        ++i_;
        for (;;) {
            if (i_ >= s_.size()) Recusar(original_);
            // A doubled quote stands for one quote inside the text: 'D''Oeste' gives D'Oeste. A
            // single one closes it, and reaching the end before that is refused.
            if (s_[i_] == '\'') {
                if (i_ + 1 < s_.size() && s_[i_ + 1] == '\'') {
                    v += '\'';
                    i_ += 2;
                    continue;
                }
                ++i_;
                return {Token::Texto, v};
            }
            v += s_[i_++];
        }
    }

    Token LerNumero()
    {
        const std::size_t inicio = i_;
        if (s_[i_] == '-') ++i_;
        while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) ++i_;
        if (i_ < s_.size() && s_[i_] == '.') {
            ++i_;
            while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) ++i_;
        }
        return {Token::Numero, s_.substr(inicio, i_ - inicio)};
    }

    Token LerNome()
    {
        const std::size_t inicio = i_;
        // Dots are read as part of the name, so "A.B.C" arrives whole and is refused by the column
        // check below.
        while (i_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[i_])) || s_[i_] == '_' || s_[i_] == '.'))
            ++i_;
        std::string nome = s_.substr(inicio, i_ - inicio);
        const std::string maiusculo = rtl::UpperCase(nome);
        // OR is recognized as a keyword though no rule accepts it, so it is refused wherever it
        // appears and can't pass as a column name.
        for (const char* palavra : {"AND", "OR", "NOT", "LIKE", "IS", "NULL", "IN"})
            if (maiusculo == palavra) return {Token::Palavra, maiusculo};
        if (!ReferenciaDeColunaValida(nome)) Recusar(original_);
        return {Token::Ref, nome};
    }

    const std::string& s_;
    const std::string& original_;
    std::size_t i_ = 0;
};

// Reads the tokens with one token of lookahead: atual_ is the next one not yet used, and each rule
// leaves it on the token after its own part.
class Montador {
public:
    Montador(const std::string& texto, const std::string& original) : leitor_(texto, original), original_(original)
    {
        atual_ = leitor_.Proximo();
    }

    // cond (AND cond)*, with an optional leading AND.
    void Ler(std::string& sql, db::TParamValues& params, const std::string& sqlSetor)
    {
        // Callers may send the filter ready to append, with its AND in front. It is dropped
        // because LerFiltro adds its own.
        if (EhPalavra("AND")) Avancar();
        for (;;) {
            if (atual_.tipo == Token::Setor) {
                sql += sqlSetor;
                Avancar();
            } else {
                Condicao(sql, params);
            }
            if (atual_.tipo == Token::Fim) return;
            // Only AND may join conditions. After it another one must follow, so a trailing AND is
            // refused when Condicao finds the end of the text.
            if (!EhPalavra("AND")) Recusar(original_);
            sql += " AND ";
            Avancar();
        }
    }

private:
    void Avancar() { atual_ = leitor_.Proximo(); }
    bool EhPalavra(const char* p) const { return atual_.tipo == Token::Palavra && atual_.valor == p; }

    void Literal(std::string& sql, db::TParamValues& params)
    {
        // Numbered from the parameters already present, which keeps names unique: the first
        // literal is Filtro1, or Filtro3 when the restriction has added its two.
        const std::string nome = "Filtro" + std::to_string(params.size() + 1);
        if (atual_.tipo == Token::Texto) {
            params.emplace_back(nome, rtl::Variant(atual_.valor));
        } else if (atual_.tipo == Token::Numero) {
            std::int64_t inteiro = 0;
            // A number without a point is bound as a 64-bit integer; one with a point, or too
            // large for that, as a double. Invariant settings keep the decimal point independent
            // of the server's locale.
            if (atual_.valor.find('.') == std::string::npos && rtl::TryStrToInt64(atual_.valor, inteiro))
                params.emplace_back(nome, rtl::Variant(static_cast<long long>(inteiro)));
            else
                params.emplace_back(nome, rtl::Variant(static_cast<double>(
                                              rtl::StrToFloat(atual_.valor, rtl::TFormatSettings::Invariant()))));
        } else {
            Recusar(original_);
        }
        sql += ":" + nome;
        Avancar();
    }

    // Handles one condition: a column followed by a comparison, [NOT] LIKE, [NOT] IN or IS [NOT]
    // NULL. The column must come first, so a comparison that starts with a literal or a
    // parenthesis is refused.
    void Condicao(std::string& sql, db::TParamValues& params)
    {
        if (atual_.tipo != Token::Ref) Recusar(original_);
        sql += atual_.valor;
        Avancar();
        bool nao = false;
        if (EhPalavra("NOT")) {
            nao = true;
            Avancar();
        }
        if (atual_.tipo == Token::Operador && !nao) {
            sql += " " + std::string(atual_.valor == "!=" ? "<>" : atual_.valor) + " ";
            Avancar();
            Literal(sql, params);
        } else if (EhPalavra("LIKE")) {
            sql += nao ? " NOT LIKE " : " LIKE ";
            Avancar();
            // Literal would also take a number, so the pattern is required to be text here.
            if (atual_.tipo != Token::Texto) Recusar(original_);
            Literal(sql, params);
        } else if (EhPalavra("IN")) {
            sql += nao ? " NOT IN (" : " IN (";
            Avancar();
            if (atual_.tipo != Token::AbreParentese) Recusar(original_);
            Avancar();
            // Reads a literal before looking for the closing parenthesis, so an empty list is
            // refused. "Id IN (1, 2)" becomes "Id IN (:Filtro1, :Filtro2)".
            for (;;) {
                Literal(sql, params);
                if (atual_.tipo == Token::FechaParentese) break;
                if (atual_.tipo != Token::Virgula) Recusar(original_);
                sql += ", ";
                Avancar();
            }
            sql += ")";
            Avancar();
        } else if (EhPalavra("IS") && !nao) {
            Avancar();
            bool isNot = false;
            if (EhPalavra("NOT")) {
                isNot = true;
                Avancar();
            }
            if (!EhPalavra("NULL")) Recusar(original_);
            sql += isNot ? " IS NOT NULL" : " IS NULL";
            Avancar();
        } else {
            Recusar(original_);
        }
    }

    Leitor leitor_;
    const std::string& original_;
    Token atual_;
};

} // namespace

const std::string& ModeloFiltroSetor() { return kModelo; }

// Accepts a name or a qualified name such as Tabela.Coluna, matched over the whole text; blanks,
// quotes and a second dot fail.
bool ReferenciaDeColunaValida(const std::string& texto)
{
    static const std::regex re("[A-Za-z0-9_]+(\\.[A-Za-z0-9_]+)?");
    return std::regex_match(texto, re);
}

TFiltroEstruturado LerFiltro(const std::string& filtro)
{
    TFiltroEstruturado r;
    std::string texto = Normalizar(filtro);
    // A filter that is empty or all blanks adds no condition and no parameters.
    if (texto.empty()) return r;

    // At most one agency restriction, which becomes a marker for the condition reader.
    std::string sqlSetor;
    std::smatch m;
    // Only the first restriction is lifted out. A second would remain in the text and be refused
    // at its opening parenthesis.
    if (std::regex_search(texto, m, RegexSetor())) {
        const std::string coluna = m[1].str();
        r.Parametros.emplace_back("FiltroSetor_Seccionamento_Id", rtl::Variant(rtl::StrToInt(m[2].str())));
        r.Parametros.emplace_back("FiltroSetor_Usuario_Id", rtl::Variant(rtl::StrToInt(m[3].str())));
        // The SQL is rebuilt from the template, with only the column name taken from the match and
        // both ids bound as parameters.
        sqlSetor = rtl::StringReplace(kModelo, "<CampoSeccionamento_Id>", coluna, rtl::rfReplaceAll);
        sqlSetor = rtl::StringReplace(sqlSetor, "<Seccionamento_Id>", ":FiltroSetor_Seccionamento_Id", rtl::rfReplaceAll);
        sqlSetor = rtl::StringReplace(sqlSetor, "<Usuario_Id>", ":FiltroSetor_Usuario_Id", rtl::rfReplaceAll);
        // The match refers into texto, so the column and ids had to be read before this assignment
        // replaces it.
        texto = m.prefix().str() + std::string(kMarcaSetor) + m.suffix().str();
    }

    std::string sql;
    Montador(texto, filtro).Ler(sql, r.Parametros, sqlSetor);
    // Ready to append to an existing WHERE, with parentheses keeping it one unit. "Ativo = 1 AND
    // Nome LIKE 'A%'" gives " AND (Ativo = :Filtro1 AND Nome LIKE :Filtro2)".
    r.Sql = " AND (" + sql + ")";
    return r;
}

} // namespace evento
