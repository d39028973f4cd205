/*
 * Scans SQL text once, left to right, skipping comments, blanks and quoted texts and collecting
 * the remaining words in capitals. The keyword checks then run on that word list, not on the raw
 * text, so they depend on the scan having split it correctly. Each refusal leaves by exception;
 * otherwise the caller gets back its own text, cut at the end but not rewritten.
 */
#include "modules/busca/ConsultaLivre.h"

#include "platform/rtl/Exceptions.h"

#include <cctype>
#include <cstddef>
#include <string_view>
#include <vector>

namespace busca {

namespace {

// Being noreturn, it lets FimDoTexto end without a return value and lets callers use a search
// result right after testing it.
[[noreturn]] void Recusar(const std::string& motivo) { throw rtl::Exception("Consulta não permitida: " + motivo); }

// Bytes from 0x80 up count as letters, so a UTF-8 name stays one word; with '_' included, GET_LOCK
// is not read as LOCK.
bool LetraDePalavra(unsigned char c) { return std::isalnum(c) || c == '_' || c == '$' || c >= 0x80; }

std::string Maiusculas(std::string_view s)
{
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// The position after the quoted text that opens at `i` (its closing quote included). Inside, a
// backslash escapes the next character and a doubled quote stands for one.
std::size_t FimDoTexto(const std::string& sql, std::size_t i)
{
    const char aspa = sql[i];
    for (std::size_t j = i + 1; j < sql.size(); ++j) {
        // Between backticks a backslash is an ordinary character. Elsewhere it skips the next one,
        // so 'a\'b' ends at the third quote; a backslash ending the text runs the loop out and is
        // refused.
        if (sql[j] == '\\' && aspa != '`') {
            ++j;
            continue;
        }
        if (sql[j] != aspa) continue;
        if (j + 1 < sql.size() && sql[j + 1] == aspa) {
            ++j;
            continue;
        }
        return j + 1;
    }
    Recusar("texto entre aspas sem fim.");
}

struct Palavra {
    std::string Texto;  // in capitals
    bool AposPonto;     // right after a '.': a qualified name's part
};

} // namespace

std::string VerificarConsultaLivre(const std::string& sql)
{
    std::vector<Palavra> palavras;
    std::size_t fim = std::string::npos; // where a ';' ended the statement
    bool aposPonto = false;
    bool algo = false; // anything but blanks and comments seen
    for (std::size_t i = 0; i < sql.size();) {
        const unsigned char c = static_cast<unsigned char>(sql[i]);
        const bool temProximo = i + 1 < sql.size();
        // Comments: "#" and "-- " to the end of the line, "/* */" (not nested).
        if (c == '#' || (c == '-' && temProximo && sql[i + 1] == '-' &&
                         (i + 2 >= sql.size() || static_cast<unsigned char>(sql[i + 2]) <= ' '))) {
            const std::size_t nl = sql.find('\n', i);
            i = nl == std::string::npos ? sql.size() : nl + 1;
            continue;
        }
        if (c == '/' && temProximo && sql[i + 1] == '*') {
            if (i + 2 < sql.size() && (sql[i + 2] == '!' || ((sql[i + 2] == 'M' || sql[i + 2] == 'm') &&
                                                              i + 3 < sql.size() && sql[i + 3] == '!')))
                Recusar("comentário executável.");
            const std::size_t f = sql.find("*/", i + 2);
            if (f == std::string::npos) Recusar("comentário sem fim.");
            i = f + 2;
            continue;
        }
        if (std::isspace(c)) {
            ++i;
            continue;
        }
        // Only blanks and comments get this far after a ';', so "SELECT 1;;" is refused too.
        if (fim != std::string::npos) Recusar("mais de uma instrução.");
        algo = true;
        if (c == ';') {
            fim = i;
            ++i;
            continue;
        }
        // Quoted texts add no word, so 'INTO' as a value is not taken for the keyword.
        if (c == '\'' || c == '"' || c == '`') {
            i = FimDoTexto(sql, i);
            aposPonto = false;
            continue;
        }
        if (LetraDePalavra(c)) {
            std::size_t j = i;
            while (j < sql.size() && LetraDePalavra(static_cast<unsigned char>(sql[j]))) ++j;
            palavras.push_back({Maiusculas(std::string_view(sql).substr(i, j - i)), aposPonto});
            aposPonto = false;
            i = j;
            continue;
        }
        aposPonto = c == '.';
        ++i;
    }
    if (!algo) Recusar("texto vazio.");

    // The statement's first word (past opening parentheses, which are not words).
    if (palavras.empty() || (palavras[0].Texto != "SELECT" && palavras[0].Texto != "WITH"))
        Recusar("somente SELECT.");
    for (std::size_t k = 0; k < palavras.size(); ++k) {
        const Palavra& p = palavras[k];
        if (p.AposPonto) continue;
        if (p.Texto == "INTO") Recusar("SELECT com INTO.");
        // FOR and LOCK count only with the word that follows: USE INDEX FOR JOIN passes.
        const bool seguinteE = k + 1 < palavras.size() && !palavras[k + 1].AposPonto;
        if ((p.Texto == "FOR" && seguinteE &&
             (palavras[k + 1].Texto == "UPDATE" || palavras[k + 1].Texto == "SHARE")) ||
            (p.Texto == "LOCK" && seguinteE && palavras[k + 1].Texto == "IN"))
            Recusar("cláusula de bloqueio.");
    }
    // For "SELECT 1 ;" fim is 9 and ate drops to 8, giving "SELECT 1". Without a ';', a trailing
    // comment stays in the result.
    std::size_t ate = fim == std::string::npos ? sql.size() : fim;
    while (ate > 0 && std::isspace(static_cast<unsigned char>(sql[ate - 1]))) --ate;
    return sql.substr(0, ate);
}

} // namespace busca
