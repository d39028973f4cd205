/*
 * Collects recipients, bodies and attachments in the component's fields, turns them into one MIME
 * text and hands it to an SMTP session. BuildMimeMess fills FMimeText; SendAtOnce and SaveToFile
 * call it first, then deliver or write the text and empty the message with Clear. Failed SMTP
 * steps and rejected attachments go through Falhar, which ends in an exception or in Abortado;
 * Send and the AddAttachment methods swallow the latter. A background send works on a copy made by
 * Assign, so the caller's object keeps its message.
 */
#include "fiscal/ZuMail.h"

#include "fiscal/ZuMailMime.h"
#include "platform/net/Smtp.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

#include <openssl/crypto.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

namespace fiscal {

namespace {

constexpr const char* kErroLogin = "SMTP Error: Unable to Login.";
constexpr const char* kErroRemetente = "SMTP Error: Unable to send MailFrom.";
constexpr const char* kErroPara = "SMTP Error: Unable to send MailTo.";
constexpr const char* kErroCC = "SMTP Error: Unable to send CC list.";
constexpr const char* kErroBCC = "SMTP Error: Unable to send BCC list.";
constexpr const char* kErroDados = "SMTP Error: Unable to send Mail data.";
constexpr const char* kErroLogout = "SMTP Error: Unable to Logout.";

// An address text without a name: split at the first of ";", "," or "|" that it holds.
std::vector<std::string> Dividir(const std::string& texto)
{
    // The order of this list decides, not the position in the text: "a,b;c" is cut at ";" into
    // "a,b" and "c". Blank pieces are dropped.
    for (char d : {';', ',', '|'}) {
        if (texto.find(d) == std::string::npos) continue;
        std::vector<std::string> partes;
        std::size_t p = 0;
        for (;;) {
            std::size_t f = texto.find(d, p);
            std::string parte = rtl::Trim(texto.substr(p, f == std::string::npos ? std::string::npos : f - p));
            if (!parte.empty()) partes.push_back(parte);
            if (f == std::string::npos) break;
            p = f + 1;
        }
        return partes;
    }
    return {texto};
}

// A named address stays one entry; without a name each piece becomes an entry, and so a recipient,
// of its own.
void Adicionar(rtl::TStringList& lista, const std::string& email, const std::string& nome)
{
    if (!rtl::Trim(nome).empty()) {
        lista.Add("\"" + nome + "\" <" + email + ">");
        return;
    }
    for (const auto& parte : Dividir(email)) lista.Add(parte);
}

// The address of an entry: between "<" and ">", else the trimmed entry.
std::string Endereco(const std::string& entrada)
{
    // The ">" is sought from the "<" onward, so an earlier one can't spoil the length. If either
    // is missing, b is npos.
    std::size_t a = entrada.find('<');
    std::size_t b = a == std::string::npos ? a : entrada.find('>', a);
    return b == std::string::npos ? rtl::Trim(entrada) : entrada.substr(a + 1, b - a - 1);
}

std::string Juntar(const rtl::TStringList& lista, const std::string& separador)
{
    std::string s;
    for (const auto& l : lista) s += (s.empty() ? "" : separador) + l;
    return s;
}

std::string DataRfc5322(std::time_t t)
{
    std::tm local{};
    ::localtime_r(&t, &local);
    // Fixed tables, because strftime's %a and %b follow the locale while mail dates need English
    // names. Their order must match tm_wday (Sunday is 0) and tm_mon (January is 0).
    static const char* dias[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* meses[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char zona[8];
    std::strftime(zona, sizeof zona, "%z", &local);
    char texto[64];
    std::snprintf(texto, sizeof texto, "%s, %02d %s %04d %02d:%02d:%02d %s", dias[local.tm_wday], local.tm_mday,
        meses[local.tm_mon], local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec, zona);
    return texto;
}

// "file_" + the time as hhnnsszzz.
std::string NomeDeStream()
{
    auto agora = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(agora);
    std::tm local{};
    ::localtime_r(&t, &local);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(agora.time_since_epoch()).count() % 1000;
    char texto[32];
    std::snprintf(texto, sizeof texto, "file_%02d%02d%02d%03d", local.tm_hour, local.tm_min, local.tm_sec,
        static_cast<int>(ms));
    return texto;
}

mime::Parte Texto(const std::string& tipo, const std::string& texto, const std::string& descricao,
    const std::string& charset)
{
    mime::Parte p;
    p.cabecalhos = {{"Content-Type", tipo + "; charset=" + charset}, {"Content-Transfer-Encoding", "quoted-printable"},
        {"Content-Disposition", "inline"}, {"Content-Description", descricao}};
    p.corpo = mime::QuotedPrintable(texto);
    return p;
}

// Runs during the build, so a file that vanished after AddAttachment accepted it raises
// EInOutError here, without passing through Falhar or OnMailException.
std::string LerArquivo(const std::string& nome)
{
    std::ifstream f(nome, std::ios::binary);
    if (!f) throw rtl::EInOutError("Cannot open file \"" + nome + "\"");
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

} // namespace

TZuMail::TZuMail(TZuComponent* AOwner) : TZuComponent(AOwner)
{
    ReplyTo.Delimiter = ';';
    BCC.Delimiter = ';';
}

TZuMail::~TZuMail()
{
    if (!Password.empty()) OPENSSL_cleanse(Password.data(), Password.size());
}

std::mutex& TZuMail::MailLock()
{
    static std::mutex trava;
    return trava;
}

void TZuMail::MailProcess(TMailStatus aStatus)
{
    if (OnMailProcess) OnMailProcess(this, aStatus);
}

// The text is stored before the handlers run, so they can read it with GetLastSmtpError, and the
// message is cleared after them, so they still see its fields. Without a handler throwIt stays
// true. Control does not come back from here, and callers rely on that.
void TZuMail::Falhar(const std::string& mensagem, bool limpar)
{
    FLastSmtpError = mensagem;
    MailProcess(pmsError);
    rtl::Exception e(mensagem);
    bool throwIt = true;
    if (OnMailException) OnMailException(this, e, throwIt);
    if (limpar) Clear();
    if (!throwIt) throw Abortado{};
    throw e;
}

void TZuMail::AddAddress(const std::string& aEmail, const std::string& aName)
{
    Adicionar(ToList, aEmail, aName);
}

void TZuMail::AddCC(const std::string& aEmail, const std::string& aName)
{
    Adicionar(CCList, aEmail, aName);
}

void TZuMail::AddReplyTo(const std::string& aEmail, const std::string& aName)
{
    Adicionar(ReplyTo, aEmail, aName);
}

void TZuMail::AddBCC(const std::string& aEmail)
{
    Adicionar(BCC, aEmail, "");
}

// Stores just the path; the content is read at build time. If the handler drops the failure, the
// call returns with nothing attached and the rest of the message intact.
void TZuMail::AddAttachment(const std::string& aFileName, const std::string& aNameRef)
{
    try {
        if (!std::filesystem::is_regular_file(aFileName)) Falhar("Add Attachment: File not Exists.", false);
    } catch (const Abortado&) {
        return;
    }
    FAttachments.push_back({aFileName, nullptr, aNameRef});
}

void TZuMail::AddAttachment(std::istream* aStream, const std::string& aNameRef)
{
    try {
        if (!aStream) Falhar("Add Attachment: Access Violation.", false);
    } catch (const Abortado&) {
        return;
    }
    // State bits left by an earlier read can block the seek, so they are cleared first; the copy
    // then starts at byte 0.
    aStream->clear();
    aStream->seekg(0);
    std::ostringstream copia;
    copia << aStream->rdbuf();
    FAttachments.push_back({"", std::make_shared<const std::string>(copia.str()), aNameRef});
}

void TZuMail::ClearAttachments()
{
    FAttachments.clear();
}

// Server settings, sender, priority and handlers stay for the next message. FMimeText,
// FLastSmtpError and FDialogo also survive, so the built text and the outcome can be read after a
// send.
void TZuMail::Clear()
{
    ClearAttachments();
    ToList.Clear();
    CCList.Clear();
    CustomHeaders.Clear();
    Organization.clear();
    Date = 0;
    ReplyTo.Clear();
    BCC.Clear();
    Subject.clear();
    Body.Clear();
    AltBody.Clear();
}

void TZuMail::BuildMimeMess()
{
    if (OnBeforeMailProcess) OnBeforeMailProcess(this);
    MailProcess(pmsStartProcess);
    auto conv = [&](const std::string& t) { return mime::Converter(t, IDECharset, DefaultCharset); };
    const std::string html = Body.Count() ? conv(Body.Text()) : "";
    const std::string texto = AltBody.Count() ? conv(AltBody.Text()) : "";

    MailProcess(pmsConfigHeaders);
    mime::Parte raiz;
    auto& h = raiz.cabecalhos;
    if (ReadingConfirmation) h.emplace_back("Disposition-Notification-To", From);
    for (const auto& linha : CustomHeaders) {
        // Cut at the first colon: "X-Ref: a:b" has the value "a:b". A line without a colon is
        // skipped.
        std::size_t p = linha.find(':');
        if (p != std::string::npos) h.emplace_back(linha.substr(0, p), rtl::Trim(linha.substr(p + 1)));
    }
    if (rtl::Trim(FromName).empty())
        h.emplace_back("From", From);
    else {
        std::string nome = mime::PalavraCodificada(conv(FromName), DefaultCharset);
        // An unchanged name is plain ASCII and goes in quotes; RFC 2047 does not allow an encoded
        // word inside them.
        h.emplace_back("From", (nome == conv(FromName) ? "\"" + nome + "\"" : nome) + " <" + From + ">");
    }
    // BCC gets no header, which would show it to the other recipients; SendAtOnce puts it in the
    // envelope alone.
    if (ToList.Count()) h.emplace_back("To", Juntar(ToList, ", "));
    if (CCList.Count()) h.emplace_back("CC", Juntar(CCList, ", "));
    if (ReplyTo.Count()) {
        rtl::TStringList r;
        r.Delimiter = ';';
        r.QuoteChar = '"';
        r.StrictDelimiter = true;
        for (const auto& l : ReplyTo) r.Add(l);
        h.emplace_back("Reply-To", r.DelimitedText());
    }
    h.emplace_back("Subject", mime::PalavraCodificada(conv(Subject), DefaultCharset));
    if (!Organization.empty()) h.emplace_back("Organization", mime::PalavraCodificada(conv(Organization), DefaultCharset));
    h.emplace_back("Date", DataRfc5322(Date ? Date : std::time(nullptr)));
    h.emplace_back("X-Mailer", XMailer);
    if (Priority == MP_high) h.emplace_back("X-Priority", "1 (Highest)");
    if (Priority == MP_normal) h.emplace_back("X-Priority", "3 (Normal)");
    if (Priority == MP_low) h.emplace_back("X-Priority", "5 (Lowest)");
    h.emplace_back("MIME-Version", "1.0");

    MailProcess(pmsAddingMimeParts);
    // With both bodies the root is "alternative": the plain text, then a "related" part with the
    // HTML and the attachments, as readers prefer the last form they can show. Otherwise a "mixed"
    // root holds all parts directly. Without IsHTML, Body is left out even when filled.
    const bool alternativa = IsHTML && Body.Count() && AltBody.Count();
    raiz.multipart = alternativa ? "alternative" : "mixed";
    if (AltBody.Count()) raiz.filhas.push_back(Texto("text/plain", texto, "Message text", DefaultCharset));
    mime::Parte* pai = &raiz;
    if (alternativa) {
        raiz.filhas.push_back(mime::Parte{{}, "related", {}, {}});
        // This pointer stays valid because later parts go into pai's own children; another push
        // onto raiz.filhas could move the element.
        pai = &raiz.filhas.back();
    }
    if (IsHTML && Body.Count()) pai->filhas.push_back(Texto("text/html", html, "HTML text", DefaultCharset));
    const std::string htmlMinusculo = rtl::AnsiLowerCase(Body.Text());
    for (const TMailAttachment& a : FAttachments) {
        std::string nome = a.NameRef;
        if (rtl::Trim(nome).empty())
            nome = a.Stream ? NomeDeStream() : std::filesystem::path(a.FileName).filename().string();
        // A name found after a colon in the HTML, in either letter case, counts as embedded:
        // src="cid:Logo.png" matches the attachment logo.png, which then gets a Content-ID.
        const bool embutido = IsHTML && htmlMinusculo.find(":" + rtl::AnsiLowerCase(nome)) != std::string::npos;
        mime::Parte p;
        p.cabecalhos = {{"Content-Type", mime::TipoPorExtensao(nome) + "; name=\"" + nome + "\""},
            {"Content-Transfer-Encoding", "base64"},
            {"Content-Disposition", std::string(embutido ? "inline" : "attachment") + "; filename=\"" + nome + "\""}};
        if (embutido) p.cabecalhos.emplace_back("Content-ID", "<" + nome + ">");
        p.cabecalhos.emplace_back("Content-Description", nome);
        p.corpo = mime::Base64EmLinhas(a.Stream ? *a.Stream : LerArquivo(a.FileName));
        pai->filhas.push_back(std::move(p));
    }
    FMimeText = mime::Escrever(raiz);
}

void TZuMail::Send(bool UseThreadNow)
{
    if (UseThreadNow) {
        // The copy is completed on the caller's thread, so an attached file that is missing by now
        // is reported here, before any thread starts.
        auto copia = std::make_unique<TZuMail>();
        copia->Assign(this);
        TZuMailThread::Iniciar(std::move(copia));
        return;
    }
    try {
        SendAtOnce();
    } catch (const Abortado&) {
    }
}

void TZuMail::SendAtOnce()
{
    BuildMimeMess();
    MailProcess(pmsLoginSMTP);
    if (Host.empty()) Falhar("SMTP Error: Server not informed", true);
    net::SmtpConfiguracao cfg;
    cfg.host = Host;
    cfg.porta = Port;
    cfg.usuario = Username;
    cfg.senha = Password;
    cfg.tlsImplicito = SetSSL;
    cfg.startTls = SetTLS;
    cfg.arquivoCA = ArquivoCA;
    net::SmtpSessao sessao(std::move(cfg));
    if (!cfg.senha.empty()) OPENSSL_cleanse(cfg.senha.data(), cfg.senha.size());
    // The dialogue is saved before the raise, because sessao is destroyed as the exception leaves
    // this method.
    auto falhar = [&](const char* mensagem) {
        FDialogo = sessao.Dialogo();
        Falhar(mensagem, true);
    };

    bool entrou = false;
    for (int i = 0; i < Attempts && !entrou; ++i) entrou = sessao.Entrar().ok;
    if (!entrou) falhar(kErroLogin);

    std::vector<std::string> para;
    // tipo depends on this order to tell a recipient's list from its index: with two To and one
    // CC, 0 and 1 are To, 2 is CC and 3 onward BCC.
    for (const auto* lista : {&ToList, &CCList, &BCC})
        for (const auto& entrada : *lista) para.push_back(Endereco(entrada));
    const std::size_t nPara = static_cast<std::size_t>(ToList.Count());
    const std::size_t nCC = static_cast<std::size_t>(CCList.Count());
    auto tipo = [&](std::size_t i) { return i < nPara ? 0 : i < nPara + nCC ? 1 : 2; };
    auto antes = [&](net::SmtpEtapa etapa, std::size_t i) {
        switch (etapa) {
        case net::SmtpEtapa::Remetente: MailProcess(pmsStartSends); break;
        case net::SmtpEtapa::Destinatario: MailProcess(tipo(i) == 0 ? pmsSendTo : tipo(i) == 1 ? pmsSendCC : pmsSendBCC); break;
        case net::SmtpEtapa::Dados: MailProcess(pmsSendData); break;
        default: break;
        }
    };
    // Failures counted per step (and per recipient); each step has Attempts tries.
    std::map<std::pair<int, std::size_t>, int> falhas;
    // Failures count against their own step and recipient, so one recipient's trouble doesn't use
    // up another's tries. With Attempts at 3, the first two failures of a step lead to a new pass
    // and the third raises.
    for (;;) {
        net::SmtpResultado r = sessao.Enviar(From, para, FMimeText, antes);
        // Accepted data ends the loop even without ok, since another pass would deliver twice.
        if (r.ok || r.dadosAceitos) break;
        const char* mensagem = kErroLogin;
        switch (r.etapa) {
        case net::SmtpEtapa::Remetente: mensagem = kErroRemetente; break;
        case net::SmtpEtapa::Destinatario: mensagem = tipo(r.indice) == 0 ? kErroPara : tipo(r.indice) == 1 ? kErroCC : kErroBCC; break;
        case net::SmtpEtapa::Dados: mensagem = kErroDados; break;
        default: break;
        }
        if (++falhas[{static_cast<int>(r.etapa), r.indice}] >= Attempts) falhar(mensagem);
    }

    MailProcess(pmsLogoutSMTP);
    bool saiu = false;
    for (int i = 0; i < Attempts && !saiu; ++i) saiu = sessao.Sair().ok;
    // The server already has the message here, so a caller that sends again after this error would
    // deliver a second copy.
    if (!saiu) falhar(kErroLogout);
    FDialogo = sessao.Dialogo();

    // The message is already sent, so it is cleared even when a handler throws; the next one must
    // not inherit its recipients.
    try {
        MailProcess(pmsDone);
        if (OnAfterMailProcess) OnAfterMailProcess(this);
    } catch (...) {
        Clear();
        throw;
    }
    Clear();
}

// An empty name just builds and clears; SaveToStream can still write the text afterwards. If the
// file can't be created, the exception comes before Clear and the message stays filled.
void TZuMail::SaveToFile(const std::string& AFileName)
{
    BuildMimeMess();
    if (!AFileName.empty()) {
        std::ofstream f(AFileName, std::ios::binary | std::ios::trunc);
        if (!f) throw rtl::EInOutError("Cannot create file \"" + AFileName + "\"");
        f << FMimeText;
    }
    Clear();
}

// Writes the text of the last build without building again. A stream set to throw also ends in
// false.
bool TZuMail::SaveToStream(std::ostream& AStream)
{
    try {
        AStream.write(FMimeText.data(), static_cast<std::streamsize>(FMimeText.size()));
        return static_cast<bool>(AStream);
    } catch (...) {
        return false;
    }
}

void TZuMail::Assign(const TZuComponent* Source)
{
    const auto* m = dynamic_cast<const TZuMail*>(Source);
    if (!m) throw rtl::Exception("Source must be TZuMail");
    Host = m->Host;
    Port = m->Port;
    Username = m->Username;
    Password = m->Password;
    SetSSL = m->SetSSL;
    SetTLS = m->SetTLS;
    ArquivoCA = m->ArquivoCA;
    Priority = m->Priority;
    ReadingConfirmation = m->ReadingConfirmation;
    IsHTML = m->IsHTML;
    UseThread = m->UseThread;
    Attempts = m->Attempts;
    From = m->From;
    FromName = m->FromName;
    Subject = m->Subject;
    DefaultCharset = m->DefaultCharset;
    IDECharset = m->IDECharset;
    OnBeforeMailProcess = m->OnBeforeMailProcess;
    OnMailProcess = m->OnMailProcess;
    OnAfterMailProcess = m->OnAfterMailProcess;
    OnMailException = m->OnMailException;
    // The handlers must be assigned before this: AddAttachment checks each file again and reports
    // a missing one through this object's events.
    ClearAttachments();
    for (const TMailAttachment& a : m->FAttachments) {
        if (a.Stream)
            FAttachments.push_back(a); // the copy's bytes never change: shared
        else
            AddAttachment(a.FileName, a.NameRef);
    }
    AltBody = m->AltBody;
    Body = m->Body;
    ReplyTo = m->ReplyTo;
    BCC = m->BCC;
    ToList = m->ToList;
    CCList = m->CCList;
    Organization = m->Organization;
    CustomHeaders = m->CustomHeaders;
    Date = m->Date;
    XMailer = m->XMailer;
}

void TZuMailThread::Iniciar(std::unique_ptr<TZuMail> AMail)
{
    std::thread([mail = std::move(AMail)]() mutable {
        // No main thread in a server: the events run here, one send at a time under the lock. A
        // failure is offered to OnMailException with ThrowIt false and never raised.
        auto excecao = mail->OnMailException;
        mail->OnMailException = [excecao](TZuMail* m, const std::exception& e, bool& ThrowIt) {
            ThrowIt = false;
            if (excecao) excecao(m, e, ThrowIt);
            ThrowIt = false;
        };
        mail->UseThread = false;
        std::lock_guard trava(TZuMail::MailLock());
        // An exception leaving the thread's function would end the process through std::terminate.
        try {
            mail->Send(false);
        } catch (...) {
        }
        // Frees the copy, wiping its password, while the lock is still held; the capture would
        // otherwise outlive the lock.
        mail.reset();
    }).detach();
}

} // namespace fiscal
