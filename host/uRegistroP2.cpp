#include "host/uRegistroP2.h"

#include "common/ZuUtils.h"
#include "platform/rtl/Exceptions.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace host {

std::string ArquivoRegistroP2() { return PastaAplicacao() + "registroP2.cds"; }

std::recursive_mutex& LockRegistroP2()
{
    static std::recursive_mutex lock;
    return lock;
}

void GravarRegistroP2(const std::string& xml)
{
    std::lock_guard<std::recursive_mutex> guard(LockRegistroP2());
    const std::string destino = ArquivoRegistroP2();
    // Unique per process and write, in the same folder (a rename does not cross file systems).
    static std::atomic<unsigned> sequencia{0};
    const std::string temporario =
        destino + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(sequencia.fetch_add(1));
    {
        std::ofstream out(temporario, std::ios::binary | std::ios::trunc);
        out.write(xml.data(), static_cast<std::streamsize>(xml.size()));
        out.flush();
        if (!out) {
            const int erro = errno;
            std::remove(temporario.c_str());
            throw rtl::Exception("Não foi possível gravar " + destino + ": " + std::strerror(erro));
        }
    }
    if (std::rename(temporario.c_str(), destino.c_str()) != 0) {
        const int erro = errno;
        std::remove(temporario.c_str());
        throw rtl::Exception("Não foi possível gravar " + destino + ": " + std::strerror(erro));
    }
}

std::optional<std::string> LerRegistroP2()
{
    std::lock_guard<std::recursive_mutex> guard(LockRegistroP2());
    std::ifstream in(ArquivoRegistroP2(), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream texto;
    texto << in.rdbuf();
    return texto.str();
}

} // namespace host
