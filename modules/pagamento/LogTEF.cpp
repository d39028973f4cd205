// The daily TEF log (see LogTEF.h).
#include "modules/pagamento/LogTEF.h"

#include "common/ZuLogFile.h"
#include "common/ZuUtils.h"
#include "platform/rpc/CallContext.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"

#include <filesystem>
#include <mutex>

namespace pagamento {

namespace {

// One lock for every TEF entry of the process: entries are written one at a time, in the order their
// callers took it, and the clock is read under it so that the times in a file never go back.
std::mutex& TravaLogTEF()
{
    static std::mutex trava;
    return trava;
}

} // namespace

void GravarLogTEF(const std::string& Texto)
{
    const std::string sessao = PadR(rpc::CurrentSessionName(), 25, U' ');
    const std::string pasta = PastaAplicacao() + "LogTEF/";
    std::lock_guard<std::mutex> guard(TravaLogTEF());
    const rtl::TDateTime agora = zulog::Now();
    std::error_code ec;
    if (!std::filesystem::is_directory(pasta, ec)) {
        std::filesystem::create_directory(pasta, ec);
        if (ec) throw rtl::EInOutError("Cannot create directory \"" + pasta + "\". " + ec.message());
    }
    zulog::Append(pasta + rtl::FormatDateTime("dd-mm-yy", agora) + ".txt",
                  rtl::FormatDateTime("hh:nn:ss", agora) + " | " + sessao + Texto + "\n");
}

} // namespace pagamento
