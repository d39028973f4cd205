/*
 * Raises the library's plain errors and turns its message dialogs into lines of text. The error
 * helpers finish their message and end in GerarErro, the one throw. The dialogs go through
 * Escrever to the sink that SetZuDialogLog stores, and one mutex guards that sink, so it can be
 * replaced while other threads write.
 */
#include "common/ZuDialogs.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

#include <climits>
#include <iostream>
#include <mutex>

namespace {

std::mutex gSinkMutex;
std::function<void(const std::string&)> gSink;

void Escrever(const std::string& texto)
{
    // The sink is copied under the lock and called after its release, so a slow sink holds up no
    // other thread and one that calls SetZuDialogLog itself does not deadlock.
    std::function<void(const std::string&)> sink;
    {
        std::lock_guard lock(gSinkMutex);
        sink = gSink;
    }
    if (sink)
        sink(texto);
    else
        std::cerr << texto << std::endl;
}

const char* Titulo(TMsgDlgType tipo)
{
    switch (tipo) {
    case mtWarning: return "Aviso";
    case mtError: return "Erro";
    case mtInformation: return "Informação";
    case mtConfirmation: return "Confirmação";
    case mtCustom: break;
    }
    return "Mensagem";
}

} // namespace

void GerarErro(const std::string& mensagem) { throw rtl::Exception(mensagem); }

void GerarErroParametroNaoInformado(const char* nome) { GerarErro(std::string("Parâmetro não informado: ") + nome); }

void GerarErroFmt(const std::string& formato, std::initializer_list<rtl::FormatArg> argumentos)
{
    GerarErro(rtl::Format(formato, argumentos));
}

void GerarErroCampo(data::TField* /*campo*/, const std::string& mensagem) { GerarErro(mensagem); }

void GerarErroCampoFmt(data::TField* campo, const std::string& formato,
                       std::initializer_list<rtl::FormatArg> argumentos)
{
    GerarErroCampo(campo, rtl::Format(formato, argumentos));
}

void GerarErroRemoto(const std::string& mensagem)
{
    // Copy counts from 1, so starting at 15 skips 14 characters: "Remote error: Falha" becomes
    // "Falha". A text shorter than six characters simply compares unequal.
    if (mensagem.compare(0, 6, "Remote") == 0)
        GerarErro(rtl::Copy(mensagem, 15, INT_MAX));
    GerarErro(mensagem);
}

void SetZuDialogLog(std::function<void(const std::string&)> sink)
{
    std::lock_guard lock(gSinkMutex);
    gSink = std::move(sink);
}

void Aviso(const std::string& mensagem) { Escrever(std::string("Aviso: ") + mensagem); }

TModalResult TZuTimerMsgDlg::Execute()
{
    Escrever(std::string(Titulo(DlgType)) + ": " + Msg);
    return mrCancel; // what the dialog's timer answers when nobody presses a button
}

TModalResult TZuTimerMsgDlg::ClassExecute(const std::string& msg, TMsgDlgType dlgType, TMsgDlgButtons buttons,
                                          std::int32_t helpCtx, std::uint32_t interval)
{
    TZuTimerMsgDlg dlg;
    dlg.Msg = msg;
    dlg.DlgType = dlgType;
    dlg.Buttons = buttons;
    dlg.HelpCtx = helpCtx;
    dlg.Interval = interval;
    return dlg.Execute();
}
