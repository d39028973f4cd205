#pragma once
// The daily emission log of the BPe module's emission flows, and the elapsed-time texts they write.
#include "common/ZuLogFile.h"
#include "common/ZuUtils.h"
#include "modules/bpe/Logs.Register.Client.h"
#include "platform/rtl/FormatSettings.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

namespace bpe {

using Relogio = std::chrono::steady_clock;

// "hh:mm:ss:zzz" of the time since `inicio`.
inline std::string Decorrido(Relogio::time_point inicio)
{
    const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(Relogio::now() - inicio).count();
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld:%03lld", ms / 3600000, ms / 60000 % 60, ms / 1000 % 60,
                  ms % 1000);
    return buf;
}

// The daily emission log: "<home>/Logs/DD_MM_YYYY_Emissao_BPe.txt", each line dated when it is said
// and carrying the user's login. A call's lines are kept and written as one block through the text
// log (Descarregar): before the exchange with the service, so that a call waiting on it shows how far
// it came, and when the call ends, however it ends. One append a block instead of one a line keeps
// the sessions from queueing on the file's lock, and a call's lines stay together. Lines that cannot
// be written are lost: the log never fails an emission. Copies share the lines.
class LogEmissao {
public:
    explicit LogEmissao(std::string login) : linhas_(std::make_shared<Linhas>(std::move(login))) {}

    void operator()(const std::string& texto) const
    {
        try {
            Linhas& l = *linhas_;
            if (!l.texto.empty()) l.texto += '\n';
            l.texto += rtl::FormatDateTime("yyyy-mm-dd hh:nn:ss", zulog::Now()) + " - " + l.login + ": " + texto;
        } catch (...) {
            // the line is lost; the emission goes on
        }
    }

    void Descarregar() const noexcept
    {
        Linhas& l = *linhas_;
        if (l.texto.empty()) return;
        try {
            const std::string arquivo = (std::filesystem::path(PastaAplicacao()) / "Logs" /
                                         (rtl::FormatDateTime("dd_mm_yyyy", rtl::Now()) + "_Emissao_BPe.txt"))
                                            .string();
            LogsRegisterClient::TLog::Instance()->WriteLog(arquivo, l.texto, true, false, false);
        } catch (...) {
            // the lines are lost; the emission goes on
        }
        l.texto.clear();
    }

private:
    struct Linhas {
        explicit Linhas(std::string l) : login(std::move(l)) {}
        std::string login, texto;
    };
    std::shared_ptr<Linhas> linhas_;
};

} // namespace bpe
