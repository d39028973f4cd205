#pragma once
// TKorvaneServidor: the service object of the server process. One instance, created by the main
// program and reached through the global KorvaneServidor. It names the service after its DataSnap
// TCP port, forces the process-wide number and date formats, starts, pauses, continues and stops
// the remote-method server, runs the restart watcher, and writes the text logs beside the
// executable (in the application folder, PastaAplicacao).
#include "host/uPoolConexoes.h"
#include "host/uStopThread.h"
#include "platform/db/Connection.h"
#include "platform/db/Params.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"
#include "platform/service/Service.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

namespace db {
class Query;
class StoredProc;
} // namespace db

namespace rpc {
class TDSSession;
class TDSServer;
class TDSSessionManager;
class TDSTCPConnection;
struct TDSConnectEventObject;
struct TDSErrorEventObject;
struct TDSAuthorizeEventObject;
struct TDSTCPConnectEventObject;
struct TDSHTTPResponse;
} // namespace rpc

namespace boost::json {
class value;
}

class TDescontoBusca;
struct TBuscaTarifaDesconto;
struct TItinerarioTarifaDesconto;

class TConexaoDataSnap;
class TBPe_Bilhete;
struct TFidelidade;
namespace data {
class TDataSet;
} // namespace data

// Operation of a change-history row.
enum TOperacaoLog { opInclusao = 0, opAlteracao = 1, opExclusao = 2 };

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

// The text of an error for the logs: its message and, for an exception of the runtime raised inside
// an rtl::ExceptionTraceScope (which the caller's guarded code opens), a line break and the call stack
// where it was raised, one line per frame.
std::string ErrorWithTrace(const std::exception& e);

// The machine's address as the session rows record it: the first IPv4 address of its network
// interfaces that is not a loopback one, else "127.0.0.1".
std::string EnderecoIPLocal();

// The loyalty rule's call of ConsRegraFidalidade (a search reads it ahead for all its trips).
inline constexpr const char* kConsFidelidade =
    "CALL Proc_ConsFidelidade( :pVendaData, :pViagemData, :pLinha_Id, :pHorario_Id, :pViagem_Id,"
    " :pOrigemCodigo, :pDestinoCodigo, :pEmbarqueCodigo, :pDesembarqueCodigo, :pAgencia_Id,"
    " 'Korvane PDV'); ";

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
    // The process-wide number, date and currency formats: those the creation forces, and those a
    // started service adds.
    static void AplicarFormatosDaCriacao();
    static void AplicarFormatosDoInicio();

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

    // Session database connections. Each session has a write and a read connection, created on its
    // first use from the INI settings and kept under the calling session's name until the session
    // closes; they must be asked for on a thread that runs a session's call.
    db::Connection* ConexaoMysqlGravacao();      // "ZGV_Gravacao_" + session
    db::Connection* ConexaoMysqlGravacaoExistente(); // that one when the session has it already, else nullptr
    db::Connection* ConexaoMysqlLeitura();       // "ZGV_Leitura" + session
    db::Connection* ConexaoMysqlLeituraLocal();  // "ZGV_Leitura_local" + session, in the read map
    // The one shared local write connection ("ZGV_Gravacao_Local", names its character set), or
    // nullptr when it cannot be opened. Its users hold LockConexaoLocal() while they use it.
    db::Connection* ConexaoMysqlGravacaoLocal();
    std::recursive_mutex& LockConexaoLocal() { return FLockConexaoLocal; }
    db::Connection* Conexao() const { return FConexao.get(); }
    // Close the calling session's connection for good; its next use makes a new one.
    void ConexaoMysqlGravacaoClose();
    void ConexaoMysqlLeituraClose();
    // Both connections of a session that closed leave the maps (back to the pool, or closed).
    void FecharConexoesSessao(const std::string& Sessao);
    // At the end of every remote call: an HTTP/REST session gives its connections back unless a
    // transaction is open on them.
    void LiberarConexoesDaChamada(const rpc::TDSSession& sessao);
    // Where the session connections come from, with the cap MaxConexoesBanco.
    host::TPoolConexoes& PoolConexoes();
    // Event handlers of the connections.
    void ADConexaoGravacaoError(const std::string& initiator, const db::EMySQLNativeException& e);
    db::RecoverAction ADConnectionGravacaoRecover();
    db::RecoverAction ADConnectionLeituraRecover();
    void ADConnectionOnLostLocal();
    int QtdConexoesGravacao();
    int QtdConexoesLeitura();

    // New queries on the calling session's write or read connection; the caller owns them.
    std::unique_ptr<db::Query> CriarADQueryGravacao();
    std::unique_ptr<db::Query> CriarADQueryLeitura();
    // The same on the write connection, with its statement set and not yet opened (for binding
    // parameters by name before Open or ExecSQL).
    std::unique_ptr<db::Query> CriarADQueryGravacao(const std::string& sql);

    // SQL helpers. Values from outside travel as bound parameters (Params).
    rtl::TDateTime GetDataHoraServidor();
    std::int32_t GetLastInsertId(db::Connection* Conexao);
    std::string Query_AsString(const std::string& ASQL, const db::TParamValues& Params = {});
    bool ExecuteSQL(const std::string& pSQL, db::Connection* Conexao, const db::TParamValues& Params = {});
    std::unique_ptr<db::Query> GetDataSet(const std::string& pSQL, db::Connection* Conexao,
                                          const db::TParamValues& Params = {});
    std::unique_ptr<db::StoredProc> GetStoredProc(const std::string& sName);
    void CallStoredProc(db::StoredProc* pStoredProc, bool bOpen);

    // Result routines: the rows of one statement packed as a client-dataset data packet (a Variant
    // holding the packet's bytes), each routine with its own mapping of field types.
    rtl::Variant ResultOleVariant(const std::string& SQL, const db::TParamValues& Params = {});
    bool ResultOleVariantBool(const std::string& SQL, rtl::Variant& pOleVariant, const db::TParamValues& Params = {});
    rtl::Variant ResultOleVariantConexao(const std::string& SQL, db::Connection* pConexao,
                                         const db::TParamValues& Params = {});
    rtl::Variant ResultOleVariantMaster(const std::string& SQL, const db::TParamValues& Params = {});
    rtl::Variant ResultOleVariantQuery(db::Query& pADQuery);
    // The dataset as a text table in the debug log (there is no screen for the dataset dialog).
    void ExecutarDlgDataSet(data::TDataSet& cds);

    // Database logs, on the calling session's write connection. LogBanco never raises: it answers
    // whether the row was written.
    bool LogBanco(const std::string& Sistema, const std::string& Operacao, const std::string& Texto,
                  const std::string& Mensagem, std::int32_t Atualizado, std::int32_t Usuario_Id);
    void LogHistoricoNew(const std::string& Operacao, const std::string& Entidade, const std::string& Atributo,
                         const std::string& Valor, std::int32_t Tipo, std::int32_t Chave, std::int32_t Usuario);
    void LogHistorico(std::int32_t pUsuario, const std::string& pEntidade, const std::string& pAtributo,
                      std::int32_t pChave, TOperacaoLog pOperacao, const std::string& pValor);

    // ---- DataSnap server, authentication and sessions (uSMContainerDataSnap.cpp) ----

    // The rpc server behind DSServer, where the server classes are registered; nullptr when DSServer
    // is another implementation.
    rpc::TDSServer* ServidorRemoto() const;

    // One entry of ConnectionsList: an open TCP connection and its text, "0" or the running count
    // FQtdAcesso at the moment it connected.
    struct TConexaoTCP {
        std::string Texto;
        const rpc::TDSTCPConnection* Conexao = nullptr;
    };

    // The client lock guards the four members below; hold it for every read or change, and never
    // while waiting for another lock.
    std::mutex& LockClientes() { return FLockClientes; }
    std::vector<std::shared_ptr<TConexaoDataSnap>> FListaUsuario; // admitted point-of-sale clients
    std::vector<TConexaoTCP> ConnectionsList;                     // open TCP connections
    std::unordered_set<std::string> SessionIdList;                // names of the open sessions
    std::int32_t FQtdAcesso = 0;                                  // TCP connections that had an address
    // Copies under the client lock.
    std::vector<TConexaoDataSnap> ListaUsuarioCopia();
    std::vector<std::string> ConnectionsListTextos();
    std::vector<std::string> SessionIdListCopia();
    // The agency code of the calling session's terminal, as the connect event recorded it; "" for a
    // session without a terminal (REST, the monitor) and outside a call.
    std::string SeccionamentoCodigoSessao();

    // Authentication manager: TCP sessions are judged by the connect event; HTTP/REST calls need
    // the parameters DataSnapWebUser and DataSnapWebPassword. Every call is authorized.
    void CMAuthManagerUserAuthenticate(const std::string& Protocol, const std::string& Context,
                                       const std::string& User, const std::string& Password, bool& valid,
                                       std::vector<std::string>& UserRoles);
    void CMAuthManagerUserAuthorize(const rpc::TDSAuthorizeEventObject& e, bool& valid);
    // Server events: admission of a new session, its end, and errors that left a call.
    void DSServerConnect(rpc::TDSConnectEventObject& e);
    void DSServerDisconnect(rpc::TDSConnectEventObject& e);
    void DSServerError(rpc::TDSErrorEventObject& e);
    // TCP transport events: the connection map, ConnectionsList and keep-alive; at the end, the
    // client records of the connection's session and its session row.
    void DSTCPServerTransportConnect(rpc::TDSTCPConnectEventObject& e);
    void DSTCPServerTransportDisconnect(rpc::TDSTCPConnectEventObject& e);
    void RegistrarConexaoTCP(const std::shared_ptr<rpc::TDSTCPConnection>& Conexao);
    // REST answers: JSON, and a result array's first element in place of the array.
    void DSHTTPServiceFormatResult(boost::json::value& ResultVal, rpc::TDSHTTPResponse& Response, bool& Handled);
    // The session listener's work: a created session's name is kept; a closed one loses its client
    // record, its name and its database connections.
    void TratarEventoSessao(const std::string& Sessao, bool Criada);

    // Agency code of a terminal (on the calling session's write connection); "" for no such terminal.
    std::string Seccionamento_Codigo_Pdv(std::int32_t pTerminal_Id);

    // ---- Shared business look-ups (uSMContainerConsultas.cpp): one statement on the calling
    // session's connection, the first row's column; no row gives the empty text ----
    std::string TipoBilhete_Descricao(const std::string& pTipoBilh); // write connection
    std::int32_t Seccionamento_Id(const std::string& pCodigo);         // write connection; 0 when none
    // The local date and time of an agency now (Func_HoraLocalSecc of the database clock), by id or
    // by code (a code no agency has asks for agency 0); write connection.
    rtl::TDateTime DataHoraSeccionamento(std::int32_t Agencia);
    rtl::TDateTime DataHoraSeccionamento(const std::string& AgenciaCodigo);
    // The confirmed promotional ticket-sale action of that id with its ticket type, as a data packet
    // (read connection); no row when no confirmed action has the id.
    rtl::Variant VendaBilheteAcaoPromocional(std::int32_t pId);

    // ---- Agency, company, user and ticket facts (uSMContainerNegocio.cpp). Each runs one statement
    // on the calling session's connection (R read, W write: a W read sees the caller's uncommitted
    // writes) through a query of its own; with no row a text is empty, a number 0, a date-time day
    // zero. Database errors reach the caller as they are ----
    double AliquotaUF(const std::string& pUF);                                            // R
    // The BPe issuing company of a company at an agency (Func_EmpresaBpe); 0 when it issues none. W
    std::int32_t BPe_ConsEmpresaEmitente(const std::string& pEmpresa_Codigo, const std::string& pSeccionamento_Codigo);
    bool BPeHabilitado_EmpresaSeccionamento(const std::string& pEmpresa_Codigo,
                                            const std::string& pSeccionamento_Codigo); // W
    std::string CalcularIdentificadorSCD();                                              // W
    rtl::Currency EmpresaPercentualIntermediacao(const std::string& sEmpres_Codigo);     // W
    rtl::Currency SeccionamentoPercentualIntermediacao(const std::string& sSeccionamento_Codigo); // W
    // The newest cash movement of the agency and user still open (no closing time). W
    std::int32_t MovimentoFinanceiroEmAberto_Id(std::int32_t iSeccionamento_Id, std::int32_t iUsuario_Id);
    std::string Seccionamento_Codigo(std::int32_t pId);                                  // W
    std::string Seccionamento_Descricao(const std::string& pCodigo);                     // W; "code - name"
    std::string UF_Seccionamento(const std::string& pAgencia);                           // W; state of the agency
    std::int32_t Usuario_Id_CodigoSAT(const std::string& pCodigoSAT);                    // W
    std::string Usuario_Nome(std::int32_t pId);                                          // R
    rtl::Currency ValorTotalPassagem(std::int32_t iPassagem_Id);                         // W; fare and fees
    std::string RetornaOrgaoReguladorPassagem(std::int32_t pPassagem_Id);                // W
    // True when the company has an active electronic turnstile at the agency: the issuing agency when
    // the parameter HabilitarCatracaEletronicaEmitente is true, the boarding agency otherwise. W
    bool VerificarEmissaoTaxaVirtual(const std::string& pEmpresa, const std::string& pAgenciaEmbarque,
                                     const std::string& pAgenciaEmitente);

    // ---- Writers and composed look-ups (uSMContainerNegocio.cpp) ----
    // The fare parts of a ticket, in the caller's transaction on the write connection; always true.
    bool AtualizarIntermediacaoPassagem(std::int32_t iPassagem_Id, rtl::Currency vTarifa, rtl::Currency vIntermedicao,
                                        rtl::Currency vPercentual);
    bool AtualizarTaxaServicoPassagem(std::int32_t iPassagem_Id, rtl::Currency vTarifa, rtl::Currency vTaxaServico,
                                      rtl::Currency vPercentual);
    // The BPe series and next ticket number of a company, agency and model; the model "BPE" is sent
    // with the agency code (and the origin state) appended. Every number is handed out once. A
    // failure raises "SMVendas.BPe_CalcularSerieBilhete - " and the error.
    std::unique_ptr<TBPe_Bilhete> BPe_CalcularSerieBilhete(const std::string& pAgencia, const std::string& pEmpresa,
                                                           const std::string& pModelo);
    std::unique_ptr<TBPe_Bilhete> BPe_CalcularSerieBilheteUF(const std::string& pAgencia, const std::string& pEmpresa,
                                                             const std::string& pModelo, const std::string& pUFOrigem);
    // Branded-card rows of a cancellation (a zero value refused) and of a refund; ids of 0 are stored
    // as NULL. W
    void CancelamentoCartaoZuCARD(std::int32_t iSeccionamento_Id, std::int32_t iVenda_Id, std::int32_t iALP_Id,
                                  rtl::Currency cValor);
    void DevolucaoCartaoZuCARD(std::int32_t iSeccionamento_Id, std::int32_t iDevolucaoPassagem_Id,
                               std::int32_t iVenda_Id, std::int32_t iALP_Id, rtl::Currency cValor);
    // The loyalty rule of a sale (Proc_ConsFidelidade); a zeroed record when none applies. R
    void ConsRegraFidalidade(rtl::TDateTime pVendaData, rtl::TDateTime pViagemData, std::int32_t pLinha_Id,
                             std::int32_t pHorario_Id, std::int32_t pViagem_Id, std::int32_t pAgencia_Id,
                             const std::string& pOrigemCodigo, const std::string& pDestinoCodigo,
                             const std::string& pEmbarqueCodigo, const std::string& pDesembarqueCodigo,
                             TFidelidade& Fidelidade);
    // The agency's intermediation percentage, else the company's, else 0; logged in
    // LogIntermedicao/dd-mm-yy.txt.
    rtl::Currency EmpresaSeccionamentoPercentualIntermediacao(const std::string& sEmpresa_Codigo,
                                                              const std::string& sSeccionamento_Codigo);
    // The company that issues the agency's vouchers: its newest link, else the agency's issuer. W
    std::string Empresa_CodigoVoucher(const std::string& sSeccionamento_Codigo);
    // A setting of the newest VaiSeguro insurance gateway; "" for a missing key. W
    std::string VaiSeguroInsurenceGatewayParam(const std::string& Index_Key);
    // The special seats of the promotional actions of a trip for a ticket type: "03, 12", or one seat
    // a line. W
    std::string ListaPoltronaEspecial_AcaoPromocional(std::int32_t Viagem_Id, const std::string& Agencia_Codigo,
                                                      const std::string& TipoBilhete_Codigo,
                                                      rtl::TDateTime Viagem_Data, bool RetornarStringList);
    std::int32_t QtdPoltronaEspecial_AcaoPromocional(std::int32_t Viagem_Id, const std::string& Agencia_Codigo,
                                                     std::int32_t VendaBilhete_Id, rtl::TDateTime Viagem_Data);

    // Session control rows (ControleSessaoDatasnap). RegistrarSessaoDatasnap records the calling
    // session once, from the first row of the user's session packet (fields Seccionamento_Id and
    // Usuario_Id); false, with a service log line, on any error.
    bool RegistrarSessaoDatasnap(const rtl::Variant& pSessao, std::int32_t pTerminal_Id);
    // Marks the session's rows "Inativa"; errors are logged and swallowed.
    void RegistrarTerminoSessaoDatasnap(const std::string& pSessaoDS);
    // This instance in the rows' column Servidor: EnderecoIPLocal() + ":" + the TCP port.
    std::string EnderecoServidor() const;

protected:
    // Steps of creation and destruction that the session, connection and remote-method layers
    // fill in; each is empty until its layer exists.
    void CriarServidorDataSnap();          // the DataSnap server components (DSServer)
    std::string FClassesServidas;          // the start-up log's line of the server classes it serves
    void CriarListasConexao();             // client list, session names, TCP connections, connection maps
    void SetarConexaoLocal();              // the local connection definition "ZGV_Gravacao_Local"
    void AddSessionListener();             // the session manager's listener
    // Closes this instance's session rows left "Ativa" (virtual: a life-cycle test without a database
    // leaves it out).
    virtual void RemoverConexaoInativaDatasnap();
    void FecharComponentesBanco();         // close the queries, connections and datasets owned
    void LiberarListasConexao();           // free the lists and client records

private:
    db::ConnectionSettings ConfiguracaoGravacao() const;
    db::ConnectionSettings ConfiguracaoLeitura() const;
    // One map of session connections (write or read) and its lock. An HTTP/REST session that came
    // back keeps its connection here between calls, marked with the moment its last call ended
    // (OciosaDesde, steady clock in ns; 0 while a call may use it): after a while idle, or when the
    // pool is short, it goes back to the pool.
    struct TConexaoSessao {
        std::unique_ptr<db::Connection> Conexao;
        std::int64_t OciosaDesde = 0;
    };
    // The map is cut in parts by the session name's hash, each under a lock of its own, so that the
    // calls of many sessions do not queue on one lock.
    struct TMapaConexoes {
        struct Parte {
            std::mutex Lock;
            std::map<std::string, TConexaoSessao> Mapa;
        };
        explicit TMapaConexoes(host::TTipoConexao tipo) : Tipo(tipo) {}
        Parte& De(const std::string& sessao) { return Partes[std::hash<std::string>{}(sessao) % Partes.size()]; }
        const host::TTipoConexao Tipo;
        std::array<Parte, 16> Partes;
    };
    db::Connection* ConexaoDaSessao(TMapaConexoes& mapa, const std::string& prefixo);
    static int ContarConexoes(TMapaConexoes& mapa);
    // Takes the session's connection out of the map: given back to the pool (`devolver`), or closed
    // for good. `dono`: the session that keeps a claim on it in the pool ("" for none).
    void SoltarConexaoDaSessao(TMapaConexoes& mapa, const std::string& sessao, bool devolver,
                               const std::string& dono = "", bool reclamada = false);
    // The connections of HTTP sessions idle in the maps for at least `idade` go back to the pool.
    void DevolverConexoesOciosas(std::chrono::nanoseconds idade);

    TMapaConexoes FConexoesGravacao{host::TTipoConexao::Gravacao};
    TMapaConexoes FConexoesLeitura{host::TTipoConexao::Leitura};
    std::recursive_mutex FLockConexaoLocal;
    db::ConnectionSettings FDefinicaoLocal; // "ZGV_Gravacao_Local"
    bool FDefinicaoLocalRegistrada = false;
    std::unique_ptr<db::Connection> FConexao;
    std::once_flag FPoolCriado;
    std::unique_ptr<host::TPoolConexoes> FPool;
    // Creations of session connections in progress, one lock per session and map.
    struct TCriacaoConexao {
        std::mutex Mutex;
        int Esperando = 0;
    };
    std::mutex FLockCriacao;
    std::map<std::string, std::shared_ptr<TCriacaoConexao>> FCriacoes;

    // Stops the HTTP service and the whole remote-method server before the connections go.
    void EncerrarServidorRemoto();
    // Removes the client records of a session; the removed ones are handed back.
    std::vector<std::shared_ptr<TConexaoDataSnap>> RemoverClientes(const std::string& Sessao, bool SoOPrimeiro);

    std::mutex FLockClientes;
    // The map from TCP connection to channel, under its own lock; FConnectionsCriado tells whether the
    // connection lists exist (the session listener and the TCP disconnect do nothing otherwise).
    std::mutex FLockConnections;
    std::map<const rpc::TDSTCPConnection*, std::shared_ptr<rpc::TDSTCPConnection>> FConnections;
    std::atomic<bool> FConnectionsCriado{false};
    rpc::TDSSessionManager* FSessionManager = nullptr;
    int FSessionListenerId = 0;

public:
    // ---- Ticket history, cash movement items and the fare with discount ----

    // Ticket history notes (host/uHistoricoPassagem.h has the numbering). Appends Texto as the next
    // note of the ticket, on the caller's connection and so in its transaction; nothing for a
    // Passagem_Id of 0 or a ticket that does not exist. Database errors reach the caller.
    void GravarHistoricoPassagem(std::int32_t Passagem_Id, const std::string& Texto, db::Connection* pConexao);
    // An item of a cash movement, on the session's write connection; a zero amount is stored as
    // NULL. True, or "Não foi possível gravar na tabela MovimentoFinanceiroItem: " + the database's
    // message.
    bool GravarMovimentoFinanceiro(std::int32_t iMovimentoFinanceiro_Id, std::int32_t iDocumentoFinanceiro_Id,
                                   std::int32_t iDocumentoFinanceiro_Documento_Id, rtl::Currency vValorEntrada,
                                   rtl::Currency vValorSaida);

    // One leg for one seat priced in one call (uSMContainerTarifaDesconto.cpp): the fare and its
    // parts (TZuTarifa on the write connection, at most eleven additional fares), then, unless the
    // passenger is a senior with a partial gratuity (half the fare, no discount), the effective
    // discount rule applied. The reference date of fare and discount is the travel date when an
    // active date rule of type 2 covers it, else the operation date. pViagemConexao_Id is not used.
    TBuscaTarifaDesconto BuscarTarifaDesconto(TItinerarioTarifaDesconto& pItinerario,
                                              TItinerarioTarifaDesconto& pItinerarioConexao,
                                              const std::string& pLinha_Codigo, const std::string& pCategoriaSAT,
                                              const std::string& pSentido, std::int32_t pPoltrona,
                                              rtl::TDateTime pDataOperacao, rtl::TDateTime pDataViagem,
                                              rtl::TDateTime pDataSaida, bool eExclusivoConexao, bool eIdosoParcial,
                                              std::int32_t pViagemConexao_Id);
    // The discount module's search of the effective rule (it fills the search's Efetivo). host does
    // not know the modules: the discount module hands its search over when it is registered.
    using TBuscaDescontoEfetivo = std::function<void(std::shared_ptr<TDescontoBusca>&)>;
    static void DefinirBuscaDescontoEfetivo(TBuscaDescontoEfetivo busca);
};

// The one service object of the process (null before it is created and after it is freed).
extern TKorvaneServidor* KorvaneServidor;
