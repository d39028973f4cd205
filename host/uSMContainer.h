#pragma once
// TKorvaneServidor: the service object of the server process. One instance, created by the main
// program and reached through the global KorvaneServidor. It names the service after its DataSnap
// TCP port, forces the process-wide number and date formats, starts, pauses, continues and stops
// the remote-method server, runs the restart watcher, and writes the text logs beside the
// executable (in the application folder, PastaAplicacao).
#include "host/uStopThread.h"
#include "platform/rtl/DateTime.h"
#include "platform/service/Service.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <string>

namespace host {

// The remote-method layer as the service drives it: the DataSnap server with its TCP transport,
// and the HTTP/REST service beside it. Without one the service runs and serves nothing.
class RemoteServer {
public:
    virtual ~RemoteServer() = default;
    // Starts the server; its TCP transport listens on the port.
    virtual void Start(std::int32_t tcpPort) = 0;
    // Stops the server; the HTTP service is left as it is.
    virtual void Stop() = 0;
    virtual bool Started() const = 0;
    // Activates the HTTP/REST service on the port.
    virtual void ActivateHttp(std::uint16_t httpPort) = 0;
};

// The text of an error for the logs: its message, followed by its stack trace when the platform
// recorded one (none is recorded on this platform yet).
std::string ErrorWithTrace(const std::exception& e);

} // namespace host

class TKorvaneServidor : public service::TService {
public:
    TKorvaneServidor();
    ~TKorvaneServidor() override;

    // The remote-method server (DSServer with DSTCPServerTransport and DSHTTPService).
    std::unique_ptr<host::RemoteServer> DSServer;
    // Ports of the TCP transport and of the HTTP service: the form's values until creation sets
    // them from the INI file.
    std::int32_t DSTCPServerTransportPort = 1414;
    std::uint16_t DSHTTPServicePort = 9036;

    std::unique_ptr<TStopThread> StopThread;
    rtl::TDateTime FDataHoraIncio; // creation of the service object; the monitor's up-time

    // Life cycle.
    void ServiceCreate() override;
    void ServiceDestroy() override;
    void ServiceBeforeInstall() override;
    void ServiceAfterInstall() override;
    void ServiceBeforeUninstall() override;
    void ServiceStart(bool& Started) override;
    void ServiceStop(bool& Stopped) override;
    bool DoStop() override;
    bool DoPause() override;
    bool DoContinue() override;
    void DoInterrogate() override;
    service::TServiceController GetServiceController() override;
    // Errors of the service application (such as a refused creation) go to the service log too.
    void LogMessage(const std::string& Message) override;

    // Service name "KorvaneServidor_" + port; display name "Servidor DataSnap Korvane - Porta " + port.
    void DefinirNomeServico();
    void DefinirDisplayName();
    // Asks the service thread to stop, as the supervisor would.
    void PararServico();

    // True when a TCP connection to the address and port opens within 500 ms.
    static bool PortIsOpen(std::int32_t APort, const std::string& AAddress);

    // Text logs, in folders of the application folder. The service log never fails its caller;
    // the others let an error of the file system through.
    void LogServidor(const std::string& Texto) const;                    // Log/<Mês-aaaa>/KorvaneServidor dd-mm-yyyy.log
    void InserirLog(const std::string& Texto) const;                     // LogServidor/dd-mm-yy.txt, when ModoDebug
    void LogBPeText(const std::string& sMsg, const std::string& sArquivo = "") const; // LogBPe/dd-mm-yy[_name].txt
    void LogPrecificacao(const std::string& sMsg) const;                 // LogPrecificacao/dd-mm-yy.txt
    void LogGeradorDeLinkPagamento(const std::string& Texto) const;      // LinkPagamento/dd-mm-yy.txt
    void LogTXT(const std::string& sTexto, const std::string& sArquivo) const; // any relative path
    void LogTarifaHorario(const std::string& sMsg) const;                // records nothing
    void LogFormatSettings(const std::string& FileName) const;          // dump of the format settings

protected:
    // Steps of creation and destruction that the session, connection and remote-method layers
    // fill in; each is empty until its layer exists.
    void CriarServidorDataSnap();          // the DataSnap server components (DSServer)
    void CriarListasConexao();             // client list, session names, TCP connections, connection maps
    void SetarConexaoLocal();              // the local connection definition "ZGV_Gravacao_Local"
    void AddSessionListener();             // the session manager's listener
    void RemoverConexaoInativaDatasnap();  // close this instance's session rows left "Ativa"
    void FecharComponentesBanco();         // close the queries, connections and datasets owned
    void LiberarListasConexao();           // free the lists and client records
};

// The one service object of the process (null before it is created and after it is freed).
extern TKorvaneServidor* KorvaneServidor;
