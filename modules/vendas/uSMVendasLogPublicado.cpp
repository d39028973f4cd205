// TSMVendas: the three logs the point of sale writes through the server, each handed to the service's
// own writer: a line of the application's text log, a LogSistema row, a change-history row.
#include "common/ZuDialogs.h"
#include "common/ZuLogFile.h"
#include "common/ZuUtils.h"
#include "host/uSMContainer.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/service/Service.h"

#include <exception>
#include <filesystem>
#include <string>

namespace {

// The text log named like the executable, with ".log", in the application folder.
std::string ArquivoLogAplicacao()
{
    return PastaAplicacao() + std::filesystem::path(service::ExecutablePath()).stem().string() + ".log";
}

} // namespace

void TSMVendas::LogArquivo(const std::string& Operacao, const std::string& Texto, const std::string& Usuario_Login)
{
    try {
        TZuLogFile::ClassWrite(ArquivoLogAplicacao(), PadR(Usuario_Login, 15, U' ') + PadR(Operacao, 20, U' ') + Texto);
    } catch (const std::exception& e) {
        // A line that cannot be written is reported and otherwise ignored.
        TZuTimerMsgDlg::ClassExecute(e.what(), mtError, {mbOK}, 0, 1000);
    }
}

void TSMVendas::LogBanco(const std::string& Sistema, const std::string& Operacao, const std::string& Texto,
                         const std::string& Mensagem, std::int32_t Atualizado, std::int32_t Usuario_Id)
{
    // A row that cannot be written goes to the text log instead; the caller hears nothing of it.
    if (!KorvaneServidor->LogBanco(Sistema, Operacao, Texto, Mensagem, Atualizado, Usuario_Id))
        LogArquivo(Operacao, Texto, "");
}

void TSMVendas::LogHistorico(const std::string& Operacao, const std::string& Entidade, const std::string& Atributo,
                             const std::string& Valor, std::int32_t Chave, std::int32_t Tipo, std::int32_t Usuario_Id)
{
    KorvaneServidor->LogHistoricoNew(Operacao, Entidade, Atributo, Valor, Tipo, Chave, Usuario_Id);
}
