#pragma once
// TZuMail (unit ZuBlocoX.Mail): the e-mail component of the fiscal framework. It builds a MIME message
// (plain and HTML bodies, inline and attached files) with our MIME writer and sends it over SMTP
// (platform/net, libcurl), at once or on a background thread (TZuMailThread).
//
// Each SMTP step (login, sender, each recipient, copy and blind copy, data, logout) is tried up to
// Attempts times and fails with its own message. libcurl runs the sender, recipients and data as one
// transaction, so a retried step runs the transaction again from MAIL FROM; once the server accepted
// the data the message is never sent again. With SetTLS and a password, a server without STARTTLS is
// refused ("SMTP Error: Unable to Login.") rather than given the password in the clear.
//
// Background sends run one at a time under the process-wide mail lock. A server has no main thread:
// the events of a background send run on the mail thread, one send at a time. Texts are UTF-8 here,
// so IDECharset defaults to UTF-8.
#include "fiscal/ZuBlocoX.Base.h"
#include "platform/rtl/Classes.h"

#include <cstdint>
#include <ctime>
#include <exception>
#include <functional>
#include <istream>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

namespace fiscal {

enum TMailStatus {
    pmsStartProcess,
    pmsConfigHeaders,
    pmsAddingMimeParts,
    pmsLoginSMTP,
    pmsStartSends,
    pmsSendTo,
    pmsSendCC,
    pmsSendBCC,
    pmsSendReplyTo, // never reported
    pmsSendData,
    pmsLogoutSMTP,
    pmsDone,
    pmsError
};

enum TMessPriority { MP_unknown, MP_low, MP_normal, MP_high };

class TZuMail;
using TZuOnMailProcess = std::function<void(TZuMail* AMail, TMailStatus aStatus)>;
using TZuOnMailException = std::function<void(TZuMail* AMail, const std::exception& E, bool& ThrowIt)>;
using TZuOnMail = std::function<void(TZuMail* AMail)>;

struct TMailAttachment {
    std::string FileName;
    std::shared_ptr<const std::string> Stream; // owned copy of a stream's bytes, or none
    std::string NameRef;
};
using TMailAttachments = std::vector<TMailAttachment>;

class TZuMail : public TZuComponent {
public:
    explicit TZuMail(TZuComponent* AOwner = nullptr);
    ~TZuMail() override; // the password is wiped

    // SMTP server.
    std::string Host;
    std::string Port;
    std::string Username;
    std::string Password;
    bool SetSSL = false;
    bool SetTLS = false;
    // CA file the server's certificate is checked against; empty: the system store.
    std::string ArquivoCA;

    TMessPriority Priority = MP_normal;
    bool ReadingConfirmation = false;
    bool IsHTML = false;
    bool UseThread = false;
    std::uint8_t Attempts = 3;
    std::string From;
    std::string FromName;
    std::string Subject;
    std::string DefaultCharset = "UTF-8";
    std::string IDECharset = "UTF-8";

    TZuOnMail OnBeforeMailProcess;
    TZuOnMailProcess OnMailProcess;
    TZuOnMail OnAfterMailProcess;
    TZuOnMailException OnMailException;

    rtl::TStringList Body;    // HTML (used only when IsHTML)
    rtl::TStringList AltBody; // plain text
    rtl::TStringList ReplyTo;
    rtl::TStringList BCC;

    // The message header's lists and fields (kept by Assign, emptied by Clear).
    rtl::TStringList ToList;
    rtl::TStringList CCList;
    std::string Organization;
    rtl::TStringList CustomHeaders; // "Name: value" lines
    std::time_t Date = 0;           // 0: the time of the build
    std::string XMailer = "Synapse - ZuMail";

    const TMailAttachments& Attachments() const { return FAttachments; }
    const std::string& GetLastSmtpError() const { return FLastSmtpError; }
    // The SMTP dialogue of the last send, authentication masked.
    const std::vector<std::string>& DialogoSmtp() const { return FDialogo; }

    void AddAddress(const std::string& aEmail, const std::string& aName = "");
    void AddCC(const std::string& aEmail, const std::string& aName = "");
    void AddReplyTo(const std::string& aEmail, const std::string& aName = "");
    void AddBCC(const std::string& aEmail);
    void AddAttachment(const std::string& aFileName, const std::string& aNameRef = "");
    void AddAttachment(std::istream* aStream, const std::string& aNameRef = "");
    void ClearAttachments();
    void Clear();

    void BuildMimeMess();
    void Send(bool UseThreadNow);
    void Send() { Send(UseThread); }
    void SaveToFile(const std::string& AFileName);
    bool SaveToStream(std::ostream& AStream);
    void Assign(const TZuComponent* Source);
    void MailProcess(TMailStatus aStatus);

    // The lock that background sends hold for the whole send.
    static std::mutex& MailLock();

private:
    void SendAtOnce();
    // Records the failure, reports it and offers it to OnMailException; raises it, or Abortado when
    // the handler dropped it.
    void Falhar(const std::string& mensagem, bool limpar);
    struct Abortado {}; // the handler dropped the failure: the operation ends quietly

    TMailAttachments FAttachments;
    std::string FLastSmtpError;
    std::string FMimeText; // the last built message
    std::vector<std::string> FDialogo;
};

// Sends a copy of a mail on a thread of its own, under the mail lock; the thread frees itself and
// the copy when done.
class TZuMailThread {
public:
    // Takes the mail (a copy made by Send) and starts the thread.
    static void Iniciar(std::unique_ptr<TZuMail> AMail);
};

} // namespace fiscal
