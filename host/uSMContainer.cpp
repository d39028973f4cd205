#include "host/uSMContainer.h"

#include "common/ZuDialogs.h"
#include "common/ZuUtils.h"
#include "fiscal/ZuBlocoX.WebServices.h"
#include "fiscal/ZuBlocoX.h"
#include "host/uConfigLocal.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <malloc.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

TKorvaneServidor* KorvaneServidor = nullptr;

namespace host {

std::string ErrorWithTrace(const std::exception& e)
{
    const auto* ours = dynamic_cast<const rtl::Exception*>(&e);
    if (!ours || ours->StackTrace().Empty()) return e.what();
    return std::string(e.what()) + "\n" + ours->StackTrace().ToString();
}

} // namespace host

namespace {

// The control handler registered with the service application: every code goes to the service
// object's controller, which posts it to the service thread.
void ServiceController(std::uint32_t CtrlCode)
{
    if (KorvaneServidor) KorvaneServidor->Controller(CtrlCode);
}

const std::string kDescricao = "Servidor DataSnap Korvane - Mantenha este serviço iniciado.";

} // namespace

TKorvaneServidor::TKorvaneServidor()
{
    DisplayName = "Servidor DataSnap Korvane";
    if (!KorvaneServidor) KorvaneServidor = this;
}

TKorvaneServidor::~TKorvaneServidor()
{
    EndServiceThread();
    ServiceDestroy();
    StopThread.reset();
    if (KorvaneServidor == this) KorvaneServidor = nullptr;
}

void TKorvaneServidor::ServiceCreate()
{
    LogFormatSettings("FormatSettingsLog.txt");

    AplicarFormatosDaCriacao();

    LogFormatSettings("FormatSettingsLog_atualizado.txt");

    if (!service::Application().Installing()) DefinirNomeServico();
    FDataHoraIncio = rtl::Now();

    // The framework's desktop dialogs write their text to the debug log (through the global
    // reference, so that the sink never outlives the service object). A dialog never fails.
    SetZuDialogLog([](const std::string& texto) {
        try {
            if (KorvaneServidor) KorvaneServidor->InserirLog(texto);
        } catch (...) {
        }
    });

    // Before the network threads exist: each thread that meets a busy pool would otherwise open a
    // pool of its own, and 64 network threads then hold far more memory than their calls use.
    if (const std::int32_t arenas = ConfigLocal().ArenasMemoria(); arenas > 0) mallopt(M_ARENA_MAX, arenas);

    // The scramble values must be in place before any password of the INI file is read.
    ConfigLocal().AplicarConfigCriptografia();
    // The BlocoX component starts from the deployment's identification.
    fiscal::DefinirPadroesBlocoX({ConfigLocal().BlocoXNumeroCredenciamento(), ConfigLocal().BlocoXCnpj(),
                                  ConfigLocal().BlocoXNomeEmpresarial(), ConfigLocal().BlocoXIe()});
    fiscal::DefinirEnderecosBlocoX({ConfigLocal().BlocoXHostProducao(), ConfigLocal().BlocoXHostHomologacao(),
                                    ConfigLocal().BlocoXNameSpace()});

    CriarServidorDataSnap();
    CriarListasConexao();
    SetarConexaoLocal();

    // The HTTP port follows the TCP port; the INI key DatasnapPortaHTTP is not consulted.
    const std::int32_t porta = ConfigLocal().SDatasnapPortaTCP();
    DSTCPServerTransportPort = porta;
    DSHTTPServicePort = static_cast<std::uint16_t>(porta + 100);
    if (porta == 0)
        throw rtl::Exception("Porta não configurada corretamente!\n"
                             "\n"
                             "[ConfigPadrao]\n"
                             "   DatasnapPortaTCP=1414");

    AddSessionListener();
    RemoverConexaoInativaDatasnap();
}

void TKorvaneServidor::ServiceDestroy()
{
    try {
        rtl::ExceptionTraceScope rastro; // the handler logs the call stack
        if (DSServer) DSServer->Stop();
        FecharComponentesBanco();
        LiberarListasConexao();
    } catch (const std::exception& e) {
        LogServidor("DataModuleDestroy: " + host::ErrorWithTrace(e));
    }
}

void TKorvaneServidor::DefinirNomeServico()
{
    Name = "KorvaneServidor_" + rtl::IntToStr(ConfigLocal().SDatasnapPortaTCP());
}

void TKorvaneServidor::DefinirDisplayName()
{
    DisplayName = "Servidor DataSnap Korvane - Porta " + rtl::IntToStr(ConfigLocal().SDatasnapPortaTCP());
}

void TKorvaneServidor::ServiceBeforeInstall()
{
    DefinirNomeServico();
    DefinirDisplayName();
}

void TKorvaneServidor::ServiceAfterInstall()
{
    service::TServiceKey key(service::Application().UnitDir(), Name);
    if (!key.Open()) return;
    // The program takes its name from the port; "/name" only tells a reader which instance it is.
    std::string home = PastaAplicacao();
    if (home.size() > 1 && home.back() == '/') home.pop_back();
    key.WriteString("Description", kDescricao);
    key.WriteString("ImagePath", service::CommandLine({service::ExecutablePath(), "--home", home, "/name", Name}));
}

void TKorvaneServidor::ServiceBeforeUninstall()
{
    DefinirNomeServico();
}

void TKorvaneServidor::AplicarFormatosDaCriacao()
{
    // The process settings, built afresh from the machine's locale with our separators and formats.
    rtl::TFormatSettings fs = rtl::TFormatSettings::Create();
    fs.DecimalSeparator = ',';
    fs.ThousandSeparator = '.';
    fs.ShortDateFormat = "dd/MM/yyyy";
    fs.ShortTimeFormat = "hh:mm:ss";
    rtl::SetFormatSettings(fs);
}

void TKorvaneServidor::AplicarFormatosDoInicio()
{
    // The currency and date formats of the whole process, fixed before anything listens.
    rtl::TFormatSettings fs = rtl::FormatSettings();
    fs.DecimalSeparator = ',';
    fs.ThousandSeparator = '.';
    fs.ShortDateFormat = "dd/mm/yyyy";
    fs.DateSeparator = '/';
    fs.CurrencyString = "R$ ";
    fs.CurrencyFormat = 0;
    fs.CurrencyDecimals = 2;
    rtl::SetFormatSettings(fs);
}

void TKorvaneServidor::ServiceStart(bool& Started)
{
    bool servindo = false;
    try {
        rtl::ExceptionTraceScope rastro; // the handler logs the call stack
        TConfigLocal& cfg = ConfigLocal();
        const std::string linha(32, '-');
        LogServidor("Servidor Gravação: " + cfg.SServidorGravacao());
        LogServidor("Banco Gravação: " + cfg.SBancoGravacao());
        LogServidor("Porta Gravação: " + rtl::IntToStr(cfg.SPortaGravacao()));
        LogServidor(linha);
        LogServidor("Servidor Leitura: " + cfg.SServidorLeitura());
        LogServidor("Banco Leitura: " + cfg.SBancoLeitura());
        LogServidor("Porta Leitura: " + rtl::IntToStr(cfg.SPortaLeitura()));
        LogServidor(linha);
        LogServidor("Porta DataSnap: " + rtl::IntToStr(DSTCPServerTransportPort));
        LogServidor(FClassesServidas);
        LogServidor("Iniciando servidor DataSnap...");

        AplicarFormatosDoInicio();

        try {
            rtl::ExceptionTraceScope rastro; // the handler logs the call stack
            if (DSServer) {
                DSServer->Start(DSTCPServerTransportPort);
                DSServer->ActivateHttp(DSHTTPServicePort);
            }
        } catch (const std::exception& e) {
            LogServidor("StartServer: " + host::ErrorWithTrace(e));
            // The console hears the reason too: a start by hand (a port already taken, say) that
            // ends at once must not end in silence.
            TService::LogMessage(std::string("StartServer: ") + e.what());
        }
        servindo = DSServer && DSServer->Started();
        if (servindo) {
            LogServidor("Servidor DataSnap iniciado com sucesso.");
        } else {
            LogServidor("Não foi possível iniciar servidor DataSnap.");
            TService::LogMessage("Não foi possível iniciar servidor DataSnap.");
        }

        cfg.SetReinicioForcado(false);

        if (servindo) {
            StopThread = std::make_unique<TStopThread>([this] { PararServico(); });
            StopThread->Start();
        }
    } catch (const std::exception& e) {
        LogServidor("StartServer: " + host::ErrorWithTrace(e));
    }
    // A server that does not serve (a port already taken, say) ends the process with a failure, so
    // that the supervisor sees it, instead of running on as a started service.
    if (!servindo) EncerrarServidorRemoto();
    Started = servindo;
}

void TKorvaneServidor::ServiceStop(bool& Stopped)
{
    if (StopThread) {
        StopThread->Terminate();
        StopThread->WaitFor(5000);
    }
    ReportStatus(service::csStopped);
    LogServidor("Servidor DataSnap parado com sucesso.");
    Stopped = true;
}

bool TKorvaneServidor::DoStop()
{
    if (DSServer) DSServer->Stop();
    return TService::DoStop();
}

bool TKorvaneServidor::DoPause()
{
    if (DSServer) DSServer->Stop();
    return TService::DoPause();
}

bool TKorvaneServidor::DoContinue()
{
    bool result = TService::DoContinue();
    try {
        rtl::ExceptionTraceScope rastro; // the handler logs the call stack
        if (DSServer) DSServer->Start(DSTCPServerTransportPort);
    } catch (const std::exception& e) {
        LogServidor("StartServer: " + host::ErrorWithTrace(e));
    }
    return result;
}

void TKorvaneServidor::DoInterrogate()
{
    TService::DoInterrogate();
}

service::TServiceController TKorvaneServidor::GetServiceController()
{
    return &ServiceController;
}

void TKorvaneServidor::LogMessage(const std::string& Message)
{
    LogServidor(Message);
    TService::LogMessage(Message);
}

void TKorvaneServidor::PararServico()
{
    // The same road as the supervisor's stop: a control code posted to the service thread.
    if (KorvaneServidor == this) GetServiceController()(service::SERVICE_CONTROL_STOP);
    else Controller(service::SERVICE_CONTROL_STOP);
}

bool TKorvaneServidor::PortIsOpen(std::int32_t APort, const std::string& AAddress)
{
    if (APort <= 0 || APort > 65535) return false;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(AAddress.c_str(), std::to_string(APort).c_str(), &hints, &found) != 0) return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    bool open = false;
    for (addrinfo* ai = found; ai && !open; ai = ai->ai_next) {
        int fd = ::socket(ai->ai_family, ai->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, ai->ai_protocol);
        if (fd < 0) continue;
        int rc = ::connect(fd, ai->ai_addr, ai->ai_addrlen);
        if (rc == 0) {
            open = true;
        } else if (errno == EINPROGRESS) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd p{fd, POLLOUT, 0};
            if (left.count() > 0 && ::poll(&p, 1, static_cast<int>(left.count())) == 1) {
                int err = 0;
                socklen_t len = sizeof err;
                open = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0;
            }
        }
        ::close(fd);
        if (std::chrono::steady_clock::now() >= deadline) break;
    }
    ::freeaddrinfo(found);
    return open;
}
