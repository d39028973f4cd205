// The text logs of the service object. Each day file is appended under its own lock (one lock per
// file, zulog::FileLock), so that lines of different threads never interleave and none is lost;
// the dates come from the logs' clock (zulog::Now). Files are UTF-8 (see common/ZuLogFile.h).
#include "host/uSMContainer.h"

#include "common/ZuLogFile.h"
#include "common/ZuUtils.h"
#include "host/uConfigLocal.h"
#include "host/uLogConsole.h"
#include "platform/rpc/CallContext.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Creates the folder: with every missing parent, or only its last level (the application folder
// existing). An error of the file system raises rtl::EInOutError.
void CriarPasta(const std::string& pasta, bool comPais)
{
    // The error_code overloads report through ec instead of throwing, so the test below covers
    // both ways of creating. If another thread creates the folder after this check, the create
    // call finds an existing directory, which is not an error.
    std::error_code ec;
    if (fs::is_directory(pasta, ec)) return;
    // Without comPais a missing parent is an error: create_directory makes one level and sets ec
    // when the level above is absent.
    if (comPais) fs::create_directories(pasta, ec);
    else fs::create_directory(pasta, ec);
    if (ec) throw rtl::EInOutError("Cannot create directory \"" + pasta + "\". " + ec.message());
}

// The folder and the file name are joined as they stand, so pasta has to end with a slash. The
// line end is added here and callers pass the text without one.
void GravarLinha(const std::string& pasta, const std::string& arquivo, const std::string& linha, bool comPais)
{
    CriarPasta(pasta, comPais);
    zulog::Append(pasta + arquivo, linha + "\n");
}

// "Dezembro-2026": the month's long name with its first letter in upper case, and the year.
std::string MesAno(rtl::TDateTime t)
{
    // Copy counts from 1, so the first piece is the initial and the second starts at the next
    // letter: "dezembro" gives "D" + "ezembro". The count passed for the second piece is one more
    // than what is left, and Copy stops at the end of the text.
    std::string mes = rtl::FormatDateTime("mmmm", t);
    mes = rtl::AnsiUpperCase(rtl::Copy(mes, 1, 1)) + rtl::Copy(mes, 2, rtl::Length(mes));
    return mes + "-" + rtl::FormatDateTime("yyyy", t);
}

// Goes into file names, hence dashes and no slashes: 5 March 2026 gives "05-03-26".
std::string DiaCurto(rtl::TDateTime t) { return rtl::FormatDateTime("dd-mm-yy", t); }

// The stamp inside the lines. In these format strings "nn" is the minutes, because "mm" already
// means the month.
std::string DataHora(rtl::TDateTime t) { return rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss", t); }

// Atomic because one thread may switch the echo while others are logging. It starts off.
std::atomic<bool> EcoLogServidor{false};

} // namespace

void host::EcoarLogServidor(bool Ecoar) { EcoLogServidor = Ecoar; }

// The clock is read once, so the folder, the file name and the stamp agree even when a call runs
// across midnight or the end of a month.
void TKorvaneServidor::LogServidor(const std::string& Texto) const
{
    try {
        const rtl::TDateTime agora = zulog::Now();
        const std::string pasta = PastaAplicacao() + "Log/" + MesAno(agora) + "/";
        const std::string arquivo = "KorvaneServidor " + rtl::FormatDateTime("dd-mm-yyyy", agora) + ".log";
        // Blank text becomes an empty line without a stamp, which lets callers space out the file;
        // the echo below skips it.
        const std::string linha = rtl::Trim(Texto).empty() ? std::string() : "[" + DataHora(agora) + "] " + Texto;
        GravarLinha(pasta, arquivo, linha, true);
        // Comes after the file write, so a line that could not be written to the file is not
        // echoed either. The flush makes the line appear at once when stdout is redirected and
        // buffered.
        if (EcoLogServidor && !linha.empty()) {
            std::fprintf(stdout, "%s\n", linha.c_str());
            std::fflush(stdout);
        }
    } catch (...) {
        // A service log that cannot be written never breaks its caller.
    }
}

// Does nothing outside debug mode. Unlike LogServidor it lets write errors out, so a caller that
// must not fail has to catch them, as CalcularSerieBilhete does.
void TKorvaneServidor::InserirLog(const std::string& Texto) const
{
    if (!ConfigLocal().SModoDebug()) return;
    const rtl::TDateTime agora = zulog::Now();
    // Cuts the session name to 25 and pads it to 25, so the texts line up: a name of 3 letters
    // gets 22 blanks. The cut also keeps the subtraction below from going negative, which as a
    // size_t would ask for a huge string.
    std::string sessao = rtl::Copy(rpc::CurrentSessionName(), 1, 25);
    sessao += std::string(static_cast<std::size_t>(25 - rtl::Length(sessao)), ' ');
    GravarLinha(PastaAplicacao() + "LogServidor/", DiaCurto(agora) + ".txt",
                rtl::FormatDateTime("hh:nn:ss", agora) + " | " + sessao + Texto, false);
}

// The optional name becomes a suffix of the day file: on 5 March 2026 "abc" writes to
// "05-03-26_abc.txt" and an empty name to "05-03-26.txt".
void TKorvaneServidor::LogBPeText(const std::string& sMsg, const std::string& sArquivo) const
{
    const rtl::TDateTime agora = zulog::Now();
    const std::string arquivo = DiaCurto(agora) + (sArquivo.empty() ? std::string() : "_" + sArquivo) + ".txt";
    GravarLinha(PastaAplicacao() + "LogBPe/", arquivo, DataHora(agora) + " | " + sMsg, false);
}

// Written whether or not debug mode is on, and a failure reaches the caller.
void TKorvaneServidor::LogPrecificacao(const std::string& sMsg) const
{
    const rtl::TDateTime agora = zulog::Now();
    GravarLinha(PastaAplicacao() + "LogPrecificacao/", DiaCurto(agora) + ".txt", DataHora(agora) + " | " + sMsg,
                false);
}

void TKorvaneServidor::LogGeradorDeLinkPagamento(const std::string& Texto) const
{
    const rtl::TDateTime agora = zulog::Now();
    GravarLinha(PastaAplicacao() + "LinkPagamento/", DiaCurto(agora) + ".txt", DataHora(agora) + " | " + Texto,
                false);
}

void TKorvaneServidor::LogTXT(const std::string& sTexto, const std::string& sArquivo) const
{
    const rtl::TDateTime agora = zulog::Now();
    // The path is taken below the application folder, as given (it may name folders).
    const fs::path caminho(PastaAplicacao() + sArquivo);
    // parent_path drops the slash that GravarLinha needs, so it is put back. Missing folders named
    // in sArquivo are created, which is what allows names such as "LogIntermedicao/05-03-26.txt".
    GravarLinha(caminho.parent_path().string() + "/", caminho.filename().string(),
                rtl::DateToStr(agora) + " " + rtl::TimeToStr(agora) + " " + sTexto, true);
}

void TKorvaneServidor::LogTarifaHorario(const std::string& /*sMsg*/) const {}

void TKorvaneServidor::LogFormatSettings(const std::string& FileName) const
{
    const rtl::TFormatSettings& f = rtl::FormatSettings();
    const rtl::TDateTime agora = zulog::Now();
    // The quotes make blank or empty settings visible in the file.
    auto aspas = [](const std::string& v) { return "\"" + v + "\""; };
    auto letra = [&](char c) { return aspas(std::string(1, c)); };
    std::string t;
    t += "--- FormatSettings Log (" + DataHora(agora) + ") ---\n";
    t += "\n## Configurações Numéricas ##\n";
    t += "Decimal Separator: " + letra(f.DecimalSeparator) + "\n";
    t += "Thousand Separator: " + letra(f.ThousandSeparator) + "\n";
    t += "Currency String: " + aspas(f.CurrencyString) + "\n";
    t += "Currency Decimals: " + std::to_string(f.CurrencyDecimals) + "\n";
    t += "Neg Currency Format: " + std::to_string(f.NegCurrFormat) + "\n";
    t += "\n## Configurações de Data e Hora ##\n";
    t += "Short Date Format: " + aspas(f.ShortDateFormat) + "\n";
    t += "Long Date Format: " + aspas(f.LongDateFormat) + "\n";
    t += "Date Separator: " + letra(f.DateSeparator) + "\n";
    t += "Short Time Format: " + aspas(f.ShortTimeFormat) + "\n";
    t += "Long Time Format: " + aspas(f.LongTimeFormat) + "\n";
    t += "Time Separator: " + letra(f.TimeSeparator) + "\n";
    t += "Time AM String: " + aspas(f.TimeAMString) + "\n";
    t += "Time PM String: " + aspas(f.TimePMString) + "\n";
    t += "\n## Exemplos de Formatação ##\n";
    // The samples go through the live settings, so they show the effect of the values listed
    // above: with a comma as decimal separator this line ends in 1234,56.
    t += "Exemplo Float (1234.56): " + rtl::FloatToStr(1234.56L) + "\n";
    t += "Exemplo Data Curta: " + rtl::DateToStr(agora) + "\n";
    t += "Exemplo Hora Curta: " + rtl::FormatDateTime("t", agora) + "\n";

    const std::string caminho = PastaAplicacao() + FileName;
    {
        // The text is complete before the lock is taken, so the lock is held just for the write.
        // The file is truncated: each call replaces the previous snapshot.
        std::lock_guard<std::mutex> guard(zulog::FileLock(caminho));
        std::ofstream out(caminho, std::ios::binary | std::ios::trunc);
        out << t;
        // Flushing before the test brings out errors that would otherwise stay hidden in the
        // buffer until the stream is destroyed.
        out.flush();
        if (!out) throw rtl::EInOutError("Cannot create file \"" + caminho + "\".");
    }
    std::fprintf(stderr, "FormatSettings logged to: %s\n", caminho.c_str());
}
