/*
 * Turns a filter text into SQL whose literal values are all parameters, accepting only conditions
 * joined by AND and raising an error for the rest. LerFiltro folds the blanks, looks for one
 * agency restriction by matching it against a template, and then has Montador write the SQL anew
 * from the tokens that Leitor cuts. Of the caller's text only column names that passed the check
 * reach the SQL. The restriction is located by position, so the search and the reader must work on
 * the same normalized string.
 */
#include "host/uFiltroEstruturado.h"

#include "common/ZuDialogs.h"
#include "platform/rpc/Echo.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <cctype>
#include <string_view>
#include <vector>

namespace host {

namespace {

// Serves two ways: PecasSetor cuts it up to recognize a restriction, and LerFiltro fills it with
// parameters to write one. A changed wording therefore changes what is accepted as well as what is
// emitted, and a new placeholder needs handling in both places.
const std::string kModelo =
    "(<CampoSeccionamento_Id> = <Seccionamento_Id>"
    " OR <CampoSeccionamento_Id> IN (SELECT UsuarioSeccionamento.Seccionamento_Id FROM UsuarioSeccionamento"
    " WHERE UsuarioSeccionamento.Usuario_Id = <Usuario_Id>)"
    " OR <CampoSeccionamento_Id> IN (SELECT GrupoSeccionamentoItem.Seccionamento_Id FROM GrupoSeccionamentoItem"
    " JOIN UsuarioGrupoSeccionamento"
    " ON UsuarioGrupoSeccionamento.GrupoSeccionamento_Id = GrupoSeccionamentoItem.GrupoSeccionamento_Id"
    " WHERE UsuarioGrupoSeccionamento.Usuario_Id = <Usuario_Id>))";

// Far above any real restriction (the agency restriction is about 470 characters, a look-up screen
// adds a few short conditions or an IN list of some hundred ids) and small enough that a refused
// text costs nothing to read; longer texts are refused before they are read.
constexpr std::size_t kTamanhoMaximo = 8 * 1024;
// The longest name of a table or column the database takes.
constexpr std::size_t kNomeMaximo = 64;

// Being noreturn, it can end a function that must return a value, as Leitor::Proximo does, and the
// code after a call may rely on the check having passed.
[[noreturn]] void Recusar(const std::string& filtro)
{
    GerarErroFmt("Filtro não aceito: %s", {filtro});
}

// Blanks of any kind folded to one space, none after "(" or before ")", none at the ends; quoted
// texts are kept as they are.
std::string Normalizar(const std::string& texto)
{
    // A blank is only noted and is written when the next character shows it is needed, so trailing
    // ones never appear. " Id  =  ( 5 ) " becomes "Id = (5)". An unclosed quote keeps the rest as
    // it is, and Leitor refuses it later.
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
        if (espaco && !out.empty() && out.back() != '(' && c != ')') out += ' ';
        espaco = false;
        out += c;
        if (c == '\'') aspas = true;
    }
    return out;
}

// The agency restriction as FiltroSetor hands it out, normalized and cut into its fixed texts and its
// three kinds of placeholder.
struct PecaSetor {
    // `texto` is filled only for Texto pieces; the other kinds stand for a value read from the
    // filter.
    enum Tipo { Texto, Coluna, Seccionamento, Usuario } tipo;
    std::string texto;
};

const std::vector<PecaSetor>& PecasSetor()
{
    // Built once, at the first call, and shared afterwards. The template goes through the same
    // Normalizar as the filters, otherwise differences in blanks would prevent a match.
    static const std::vector<PecaSetor> pecas = [] {
        const std::string modelo = Normalizar(kModelo);
        std::vector<PecaSetor> out;
        std::size_t i = 0;
        while (i < modelo.size()) {
            // Moves `i` past the marker when it matches, so the branches below only add the piece.
            auto em = [&](std::string_view marca) {
                if (modelo.compare(i, marca.size(), marca) != 0) return false;
                i += marca.size();
                return true;
            };
            if (em("<CampoSeccionamento_Id>")) {
                out.push_back({PecaSetor::Coluna, ""});
            } else if (em("<Seccionamento_Id>")) {
                out.push_back({PecaSetor::Seccionamento, ""});
            } else if (em("<Usuario_Id>")) {
                out.push_back({PecaSetor::Usuario, ""});
            } else {
                // Characters between placeholders gather in one Texto piece: the list starts with
                // "(", a Coluna, " = ", a Seccionamento and " OR ".
                if (out.empty() || out.back().tipo != PecaSetor::Texto) out.push_back({PecaSetor::Texto, ""});
                out.back().texto += modelo[i++];
            }
        }
        return out;
    }();
    return pecas;
}

bool CaractereDeNome(char c)
{
    // Plain ASCII ranges, so the answer does not depend on the C locale as that of std::isalnum
    // does.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

char Minuscula(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// `texto` at `i` holds `esperado`, letters compared without case.
bool Contem(const std::string& texto, std::size_t i, std::string_view esperado)
{
    // The subtraction is unsigned, so `i` must not be past the end of `texto`. LerRestricaoSetor
    // keeps to this because each piece ends inside the text.
    if (texto.size() - i < esperado.size()) return false;
    for (std::size_t k = 0; k < esperado.size(); ++k)
        if (Minuscula(texto[i + k]) != Minuscula(esperado[k])) return false;
    return true;
}

// The end of the longest column reference (Nome or Tabela.Nome) at `i`, or `i` when there is none.
std::size_t FimDaReferencia(const std::string& texto, std::size_t i)
{
    auto nome = [&](std::size_t j) {
        while (j < texto.size() && CaractereDeNome(texto[j])) ++j;
        return j;
    };
    const std::size_t fim = nome(i);
    if (fim == i) return i;
    // The dot counts only when a name character follows: "A." ends before the dot. At most one dot
    // is taken, so "A.B.C" ends at the second one, which lets ReferenciaDeColunaValida refuse it.
    if (fim + 1 < texto.size() && texto[fim] == '.' && CaractereDeNome(texto[fim + 1])) return nome(fim + 1);
    return fim;
}

// The end of an id at `i`: an optional minus and one to ten digits; `i` when there is none.
std::size_t FimDoId(const std::string& texto, std::size_t i)
{
    // For "-12)" at 0 the end is 3; a lone minus gives back `i`. An eleventh digit is left unread,
    // and the fixed text that must follow then fails to match.
    std::size_t j = i < texto.size() && texto[i] == '-' ? i + 1 : i;
    const std::size_t digitos = j;
    while (j < texto.size() && j - digitos < 10 && texto[j] >= '0' && texto[j] <= '9') ++j;
    return j == digitos ? i : j;
}

// `fim` is one past the closing parenthesis. npos in `inicio` means no restriction, and since no
// reading position equals it, Leitor then never yields a Setor token.
struct RestricaoSetor {
    std::size_t inicio = std::string::npos, fim = std::string::npos;
    std::string coluna, seccionamento, usuario;
};

// The agency restriction at `i` of a normalized text: the same column at each place, two ids, the
// same user id both times; the fixed texts without case. Each piece is read once, without going
// back, so a try costs at most the template's length and twice the column's.
bool LerRestricaoSetor(const std::string& texto, std::size_t i, RestricaoSetor& r)
{
    // A failed try may leave strings in `r`, but the flags start false each time, so the next try
    // overwrites them. The positions are set only once every piece has matched.
    std::size_t j = i;
    bool temColuna = false, temUsuario = false;
    for (const PecaSetor& p : PecasSetor()) {
        std::size_t fim = j;
        switch (p.tipo) {
        case PecaSetor::Texto:
            if (!Contem(texto, j, p.texto)) return false;
            fim = j + p.texto.size();
            break;
        case PecaSetor::Coluna:
            if (temColuna) {
                // Later places must repeat the first column, in any letter case; the spelling kept
                // is that of the first place.
                if (!Contem(texto, j, r.coluna)) return false;
                fim = j + r.coluna.size();
            } else {
                fim = FimDaReferencia(texto, j);
                r.coluna = texto.substr(j, fim - j);
                if (!ReferenciaDeColunaValida(r.coluna)) return false;
                temColuna = true;
            }
            break;
        case PecaSetor::Seccionamento:
            fim = FimDoId(texto, j);
            if (fim == j) return false;
            r.seccionamento = texto.substr(j, fim - j);
            break;
        case PecaSetor::Usuario:
            if (temUsuario) {
                // Compared with the first id as text, so "7" and "07" do not match. What follows
                // the id is checked by the next fixed text.
                if (texto.compare(j, r.usuario.size(), r.usuario) != 0) return false;
                fim = j + r.usuario.size();
            } else {
                fim = FimDoId(texto, j);
                if (fim == j) return false;
                r.usuario = texto.substr(j, fim - j);
                temUsuario = true;
            }
            break;
        }
        j = fim;
    }
    r.inicio = i;
    r.fim = j;
    return true;
}

// The first agency restriction of a normalized text outside its quoted texts, if any.
RestricaoSetor BuscarRestricaoSetor(const std::string& texto)
{
    // Quotes are tracked so that a restriction written inside a literal stays part of that
    // literal. The search stops at the first match; a second restriction reaches Montador as an
    // ordinary "(", which Condicao refuses.
    RestricaoSetor r;
    bool aspas = false;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        if (texto[i] == '\'') aspas = !aspas; // a doubled quote closes and reopens
        else if (!aspas && texto[i] == '(' && LerRestricaoSetor(texto, i, r)) return r;
    }
    return RestricaoSetor{};
}

// `valor` holds a text without its quotes, a keyword in upper case, and the other tokens as
// written; it is empty for Fim and Setor.
struct Token {
    enum Tipo { Fim, Ref, Texto, Numero, Operador, Palavra, AbreParentese, FechaParentese, Virgula, Setor } tipo;
    std::string valor;
};

// Cuts the normalized text into tokens, one per call to Proximo. It keeps references to the text,
// the original and the restriction, so all three must outlive it; the original serves only for the
// error message.
class Leitor {
public:
    // `setor`: where the text holds the agency restriction, read as one token.
    Leitor(const std::string& texto, const std::string& original, const RestricaoSetor& setor)
        : s_(texto), original_(original), setor_(setor)
    {
    }

    Token Proximo()
    {
        while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
        if (i_ >= s_.size()) return {Token::Fim, ""};
        const char c = s_[i_];
        // Must come before the test for "(", since the restriction begins with one. The jump to
        // `fim` skips the ORs and subqueries inside it, which the condition grammar does not
        // accept.
        if (i_ == setor_.inicio) {
            i_ = setor_.fim;
            return {Token::Setor, ""};
        }
        if (c == '(') return ++i_, Token{Token::AbreParentese, "("};
        if (c == ')') return ++i_, Token{Token::FechaParentese, ")"};
        if (c == ',') return ++i_, Token{Token::Virgula, ","};
        if (c == '\'') return LerTexto();
        // A minus is taken only as the sign of a number, directly before a digit; there is no
        // arithmetic, so any other minus outside quotes is refused.
        if (std::isdigit(static_cast<unsigned char>(c)) || (c == '-' && i_ + 1 < s_.size() &&
                                                          std::isdigit(static_cast<unsigned char>(s_[i_ + 1]))))
            return LerNumero();
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') return LerNome();
        // The two-character operators come first, otherwise "<=" would be read as "<" and then
        // "=".
        for (std::string_view op : {"<>", "!=", "<=", ">=", "=", "<", ">"}) {
            if (s_.compare(i_, op.size(), op) == 0) {
                i_ += op.size();
                return {Token::Operador, std::string(op)};
            }
        }
        Recusar(original_);
    }

private:
    Token LerTexto()
    {
        std::string v;
        ++i_;
        for (;;) {
            if (i_ >= s_.size()) Recusar(original_);
            if (s_[i_] == '\'') {
                // A doubled quote stands for one quote within the text: 'a''b' gives a'b. Only a
                // single quote ends the literal.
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
        // Takes one decimal point at most. "1.2.3" gives the number 1.2, and the next call refuses
        // the point that follows.
        if (i_ < s_.size() && s_[i_] == '.') {
            ++i_;
            while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) ++i_;
        }
        return {Token::Numero, s_.substr(inicio, i_ - inicio)};
    }

    Token LerNome()
    {
        const std::size_t inicio = i_;
        // Takes every dot along, so that "A.B.C" is judged as a whole and refused below instead of
        // being split into two tokens.
        while (i_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[i_])) || s_[i_] == '_' || s_[i_] == '.'))
            ++i_;
        std::string nome = s_.substr(inicio, i_ - inicio);
        const std::string maiusculo = rtl::UpperCase(nome);
        // Keywords are sorted out before the column check, so none can pass as a column name. OR
        // is recognized although no rule of Montador takes it, which makes an OR outside the
        // agency restriction an error.
        for (const char* palavra : {"AND", "OR", "NOT", "LIKE", "IS", "NULL", "IN"})
            if (maiusculo == palavra) return {Token::Palavra, maiusculo};
        if (!ReferenciaDeColunaValida(nome)) Recusar(original_);
        return {Token::Ref, nome};
    }

    const std::string& s_;
    const std::string& original_;
    const RestricaoSetor& setor_;
    std::size_t i_ = 0;
};

// Reads with one token of look-ahead: `atual_` is the next token not yet used, and each step that
// consumes it calls Avancar. SQL, parameters and column names are appended in reading order to
// objects owned by the caller.
class Montador {
public:
    Montador(const std::string& texto, const std::string& original, const RestricaoSetor& setor,
             std::vector<std::string>& colunas)
        : leitor_(texto, original, setor), original_(original), colunas_(colunas)
    {
        atual_ = leitor_.Proximo();
    }

    // cond (AND cond)*, with an optional leading AND.
    void Ler(std::string& sql, db::TParamValues& params, const std::string& sqlSetor)
    {
        // Allows a fragment written to follow other conditions, such as "AND Id = 3". The leading
        // AND is dropped, because LerFiltro adds its own.
        if (EhPalavra("AND")) Avancar();
        for (;;) {
            if (atual_.tipo == Token::Setor) {
                sql += sqlSetor;
                Avancar();
            } else {
                Condicao(sql, params);
            }
            // After a condition only the end or an AND may follow. A trailing AND is refused too,
            // because the next round finds Fim where a column is needed.
            if (atual_.tipo == Token::Fim) return;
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
        // The number comes from the count of parameters so far, which keeps names unique as each
        // literal adds one. With an agency restriction two are already there, so the first literal
        // is Filtro3; without one it is Filtro1.
        const std::string nome = "Filtro" + std::to_string(params.size() + 1);
        if (atual_.tipo == Token::Texto) {
            params.emplace_back(nome, rtl::Variant(atual_.valor));
        } else if (atual_.tipo == Token::Numero) {
            std::int64_t inteiro = 0;
            // A number without a point that fits 64 bits stays an integer. The others become
            // doubles, read with invariant settings so that the point is the decimal separator
            // whatever the regional format.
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

    // Takes a column followed by a comparison, [NOT] LIKE, [NOT] IN or IS [NOT] NULL. The right
    // side is always a literal, so comparing two columns is refused. Each column is also added to
    // `colunas_`, repeated ones included.
    void Condicao(std::string& sql, db::TParamValues& params)
    {
        if (atual_.tipo != Token::Ref) Recusar(original_);
        colunas_.push_back(atual_.valor);
        sql += atual_.valor;
        Avancar();
        bool nao = false;
        if (EhPalavra("NOT")) {
            nao = true;
            Avancar();
        }
        // A NOT read after the column goes only with LIKE or IN; before an operator or IS it falls
        // through to the refusal at the end.
        if (atual_.tipo == Token::Operador && !nao) {
            sql += " " + std::string(atual_.valor == "!=" ? "<>" : atual_.valor) + " ";
            Avancar();
            Literal(sql, params);
        } else if (EhPalavra("LIKE")) {
            sql += nao ? " NOT LIKE " : " LIKE ";
            Avancar();
            if (atual_.tipo != Token::Texto) Recusar(original_);
            Literal(sql, params);
        } else if (EhPalavra("IN")) {
            sql += nao ? " NOT IN (" : " IN (";
            Avancar();
            if (atual_.tipo != Token::AbreParentese) Recusar(original_);
            Avancar();
            for (;;) {
                // Literal runs before the closing parenthesis is looked for, so "IN ()" and "IN
                // (3,)" are refused. "Id in (3, 4)" gives "Id IN (:Filtro1, :Filtro2)" when there
                // are no earlier parameters.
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
    std::vector<std::string>& colunas_;
    Token atual_;
};

} // namespace

const std::string& ModeloFiltroSetor() { return kModelo; }

bool ReferenciaDeColunaValida(const std::string& texto)
{
    // The reference must span the whole text, so a blank, a quote or a second dot anywhere makes
    // it invalid.
    if (texto.empty() || FimDaReferencia(texto, 0) != texto.size()) return false;
    const std::size_t ponto = texto.find('.');
    if (ponto == std::string::npos) return texto.size() <= kNomeMaximo;
    // The limit holds for table and column separately: with the dot at 5 in a text of 8
    // characters, the parts have 5 and 2.
    return ponto <= kNomeMaximo && texto.size() - ponto - 1 <= kNomeMaximo;
}

std::string TextoParaMensagem(const std::string& texto) { return rpc::EchoText(texto); }

TFiltroEstruturado LerFiltro(const std::string& filtro)
{
    // Checked on the raw size, before Normalizar and the search go through the text.
    if (filtro.size() > kTamanhoMaximo) Recusar(TextoParaMensagem(filtro));
    TFiltroEstruturado r;
    const std::string texto = Normalizar(filtro);
    // Blank filters return here with no condition; otherwise the reader would refuse them for
    // lacking a column.
    if (texto.empty()) return r;

    // At most one agency restriction, which the condition reader takes as one token.
    const RestricaoSetor setor = BuscarRestricaoSetor(texto);
    std::string sqlSetor;
    if (setor.inicio != std::string::npos) {
        // These go in before the literals are read, which is why the numbering in Literal starts
        // after them.
        r.Parametros.emplace_back("FiltroSetor_Seccionamento_Id", rtl::Variant(rtl::StrToInt(setor.seccionamento)));
        r.Parametros.emplace_back("FiltroSetor_Usuario_Id", rtl::Variant(rtl::StrToInt(setor.usuario)));
        r.Colunas.push_back(setor.coluna);
        // The column is written into the SQL itself, since a parameter cannot stand for a name; it
        // passed ReferenciaDeColunaValida while being matched. The order of the replacements is
        // free, because the "<" keeps "<Seccionamento_Id>" from matching inside the column's
        // marker.
        sqlSetor = rtl::StringReplace(kModelo, "<CampoSeccionamento_Id>", setor.coluna, rtl::rfReplaceAll);
        sqlSetor = rtl::StringReplace(sqlSetor, "<Seccionamento_Id>", ":FiltroSetor_Seccionamento_Id", rtl::rfReplaceAll);
        sqlSetor = rtl::StringReplace(sqlSetor, "<Usuario_Id>", ":FiltroSetor_Usuario_Id", rtl::rfReplaceAll);
    }

    std::string sql;
    Montador(texto, filtro, setor, r.Colunas).Ler(sql, r.Parametros, sqlSetor);
    // Starts with AND so it can be appended to an existing WHERE. "Nome like 'a%' and Id != 3"
    // gives " AND (Nome LIKE :Filtro1 AND Id <> :Filtro2)", with a% and 3 as the parameters.
    r.Sql = " AND (" + sql + ")";
    return r;
}

} // namespace host
