#pragma once
// The error logs of the two pricing modules: text files in the application folder, one line per
// message, "dd/mm/yyyy às hh:nn:ss = " + the text. A line is appended in place under the file's own
// lock (common/ZuLogFile.h), so lines of concurrent sessions are neither lost nor mixed, and an
// interrupted write never loses what the file already held.
#include <exception>
#include <string>

namespace precificacao {

inline constexpr const char* kLogErroPrecificacao = "error_precificacao.log";
inline constexpr const char* kLogErroVedidIrir = "error_vedidirir.log";

void GravarLinhaDeErro(const std::string& arquivo, const std::string& texto);

// The pricing day log (TKorvaneServidor::LogPrecificacao): the routine's name, ": " and the message.
void LogarFalha(const char* rotina, const std::exception& e);

// Runs f; a failure goes to the pricing day log under the routine's name and on to the caller.
template <class F>
auto ComLogDeFalha(const char* rotina, F&& f) -> decltype(f())
{
    try {
        return f();
    } catch (const std::exception& e) {
        LogarFalha(rotina, e);
        throw;
    }
}

} // namespace precificacao
