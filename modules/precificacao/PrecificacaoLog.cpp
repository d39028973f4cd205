/*
 * Builds the dated error lines and appends them to the named file in the application folder, while
 * routine failures go through the server object to the pricing day log instead.
 */
#include "modules/precificacao/PrecificacaoLog.h"

#include "common/ZuLogFile.h"
#include "common/ZuUtils.h"
#include "host/uSMContainer.h"
#include "platform/rtl/FormatSettings.h"

namespace precificacao {

void GravarLinhaDeErro(const std::string& arquivo, const std::string& texto)
{
    // Read once, so the date and time of a line belong to the same moment even at midnight.
    const rtl::TDateTime agora = zulog::Now();
    zulog::Append(PastaAplicacao() + arquivo,
                  rtl::FormatDateTime("dd/mm/yyyy", agora) + " às " + rtl::FormatDateTime("hh:nn:ss", agora) + " = " +
                      texto + "\n");
}

void LogarFalha(const char* rotina, const std::exception& e)
{
    KorvaneServidor->LogPrecificacao(std::string(rotina) + ": " + e.what());
}

} // namespace precificacao
