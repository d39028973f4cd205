#pragma once
// Error routines and the two message dialogs of the framework library.
//
// The error routines raise rtl::Exception (class name "Exception"): its message reaches the calling
// client unchanged and the server's error event does not log it.
//
// The server has no desktop, so the dialogs are written to a text sink (the host points it at its
// debug log; by default standard error) and answer at once as if dismissed without a click.
#include "platform/rtl/FormatSettings.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

namespace data {
class TField;
}

// ---- Error routines --------------------------------------------------------------------------

[[noreturn]] void GerarErro(const std::string& mensagem);
[[noreturn]] void GerarErroFmt(const std::string& formato, std::initializer_list<rtl::FormatArg> argumentos);
// There is no input focus on a server: the field (which may be null) only names the culprit.
[[noreturn]] void GerarErroCampo(data::TField* campo, const std::string& mensagem);
[[noreturn]] void GerarErroCampoFmt(data::TField* campo, const std::string& formato,
                                    std::initializer_list<rtl::FormatArg> argumentos);
// Re-raises a message received from a remote call without the "Remote error: " prefix (14
// characters, dropped when the message starts with "Remote").
[[noreturn]] void GerarErroRemoto(const std::string& mensagem);
// The object a published method was given; a call that came without one (null on the wire) is refused
// with "Parâmetro não informado: " and the argument's name, never read.
[[noreturn]] void GerarErroParametroNaoInformado(const char* nome);
template <class T>
T& ParametroInformado(const std::shared_ptr<T>& objeto, const char* nome)
{
    if (!objeto) GerarErroParametroNaoInformado(nome);
    return *objeto;
}

// ---- Dialog kinds, buttons and results -------------------------------------------------------

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp, mbClose };

// A set of dialog buttons.
class TMsgDlgButtons {
public:
    constexpr TMsgDlgButtons() = default;
    constexpr TMsgDlgButtons(std::initializer_list<TMsgDlgBtn> botoes)
    {
        for (TMsgDlgBtn b : botoes)
            bits_ |= Bit(b);
    }
    constexpr bool Contains(TMsgDlgBtn b) const { return (bits_ & Bit(b)) != 0; }
    constexpr void Include(TMsgDlgBtn b) { bits_ |= Bit(b); }
    constexpr void Exclude(TMsgDlgBtn b) { bits_ &= ~Bit(b); }
    constexpr bool Empty() const { return bits_ == 0; }
    friend constexpr bool operator==(TMsgDlgButtons, TMsgDlgButtons) = default;

private:
    static constexpr std::uint32_t Bit(TMsgDlgBtn b) { return 1u << static_cast<unsigned>(b); }
    std::uint32_t bits_ = 0;
};

using TModalResult = std::int32_t;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;
inline constexpr TModalResult mrAbort = 3;
inline constexpr TModalResult mrRetry = 4;
inline constexpr TModalResult mrIgnore = 5;
inline constexpr TModalResult mrYes = 6;
inline constexpr TModalResult mrNo = 7;
inline constexpr TModalResult mrClose = 8;
inline constexpr TModalResult mrHelp = 9;
inline constexpr TModalResult mrTryAgain = 10;
inline constexpr TModalResult mrContinue = 11;
inline constexpr TModalResult mrAll = 12;
inline constexpr TModalResult mrNoToAll = 13;
inline constexpr TModalResult mrYesToAll = 14;

// ---- Dialogs -------------------------------------------------------------------------------

// Where the dialogs write their text; an empty function goes back to standard error.
void SetZuDialogLog(std::function<void(const std::string&)> sink);

// Warning with an OK button: written to the dialog sink; returns at once.
void Aviso(const std::string& mensagem);

// Message dialog that closes itself after Interval ms with the cancel result. Nobody can press a
// button on the server, so Execute writes the message to the dialog sink and returns that result
// at once instead of holding a worker thread for Interval ms.
class TZuTimerMsgDlg {
public:
    TZuTimerMsgDlg() = default;

    std::string Msg;
    TMsgDlgType DlgType = mtInformation;
    TMsgDlgButtons Buttons{mbOK};
    std::int32_t HelpCtx = 0;
    std::uint32_t Interval = 5000;

    TModalResult Execute();
    static TModalResult ClassExecute(const std::string& msg, TMsgDlgType dlgType, TMsgDlgButtons buttons,
                                     std::int32_t helpCtx, std::uint32_t interval);
};
