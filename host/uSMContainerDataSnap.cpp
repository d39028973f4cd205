// The DataSnap server of the service object: the server with its TCP transport and its HTTP/REST
// service, the authentication manager, the server events, the bookkeeping of TCP connections,
// clients and sessions, and the session control rows of ControleSessaoDatasnap.
//
// Guards: the connection map has its own lock (FLockConnections); the client lock (FLockClientes)
// covers FListaUsuario, ConnectionsList, SessionIdList and FQtdAcesso. The TCP disconnect is the
// only place that nests them (connection map, then clients); the client lock is never held while
// another lock is taken, nor during database work. The session rows are written on the shared local
// connection under the local-connection lock.
#include "host/ServerClasses.h"
#include "host/uConexaoDataSnap.h"
#include "host/uConfigLocal.h"
#include "host/uParametro.h"
#include "host/uSMContainer.h"
#include "host/uUsuarioSessao.h"

#include "platform/data/ClientDataSet.h"
#include "platform/db/Query.h"
#include "platform/rpc/CallContext.h"
#include "platform/rpc/HttpService.h"
#include "platform/rpc/Server.h"
#include "platform/rpc/Session.h"
#include "platform/rpc/TcpTransport.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"
#include "platform/service/Service.h"

#include <boost/json/value.hpp>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>

namespace host {

namespace {

// The mark of a session admitted by the HTTP authentication, kept in the session's host slot: the
// connect event of that session finds it and admits the session without a client record.
struct TMarcaSessao {
    bool FDataSnapWeb = false;
};

void MarcarWeb(rpc::TDSSession* sessao, bool marca)
{
    if (!sessao) return;
    if (marca) {
        auto m = std::make_shared<TMarcaSessao>();
        m->FDataSnapWeb = true;
        sessao->SetHostData(std::move(m));
    } else {
        sessao->SetHostData(nullptr);
    }
}

bool MarcadoWeb(const rpc::TDSSession& sessao)
{
    auto m = std::static_pointer_cast<TMarcaSessao>(sessao.HostData());
    return m && m->FDataSnapWeb;
}

// The DataSnap server of the service: DSServer with DSTCPServerTransport, DSHTTPService and
// CMAuthManager, their settings and events. Stop stops the TCP transport only (a pause leaves the
// HTTP service serving); Shutdown stops everything.
class DataSnapServer final : public RemoteServer {
public:
    explicit DataSnapServer(TKorvaneServidor& servico)
        : DSTCPServerTransport(DSServer), DSHTTPService(DSServer)
    {
        TKorvaneServidor* s = &servico;
        DSServer.OnConnect = [s](rpc::TDSConnectEventObject& e) { s->DSServerConnect(e); };
        DSServer.OnDisconnect = [s](rpc::TDSConnectEventObject& e) { s->DSServerDisconnect(e); };
        DSServer.OnError = [s](rpc::TDSErrorEventObject& e) { s->DSServerError(e); };
        DSServer.OnCallEnd = [s](rpc::TDSSession& sessao) { s->LiberarConexoesDaChamada(sessao); };

        CMAuthManager.OnUserAuthenticate = [s](const std::string& protocol, const std::string& context,
                                               const std::string& user, const std::string& password, bool& valid,
                                               std::vector<std::string>& roles) {
            s->CMAuthManagerUserAuthenticate(protocol, context, user, password, valid, roles);
        };
        CMAuthManager.OnUserAuthorize = [s](const rpc::TDSAuthorizeEventObject& e, bool& valid) {
            s->CMAuthManagerUserAuthorize(e, valid);
        };

        DSTCPServerTransport.SetAuthenticationManager(&CMAuthManager);
        DSTCPServerTransport.SetKeepAliveEnablement(rpc::TKeepAliveEnablement::kaEnabled);
        DSTCPServerTransport.SetKeepAliveTime(1000);
        DSTCPServerTransport.OnConnect = [s](rpc::TDSTCPConnectEventObject& e) { s->DSTCPServerTransportConnect(e); };
        DSTCPServerTransport.OnDisconnect = [s](rpc::TDSTCPConnectEventObject& e) {
            s->DSTCPServerTransportDisconnect(e);
        };

        // The server's own limits, from the INI file.
        TConfigLocal& cfg = ConfigLocal();
        const auto segundos = [](std::int32_t s) { return std::chrono::milliseconds(std::int64_t{s > 0 ? s : 1} * 1000); };
        DSTCPServerTransport.SetMaxConnections(static_cast<std::size_t>(std::max(1, cfg.MaxConexoesTCP())));
        DSTCPServerTransport.SetMaxHelperThreads(cfg.MaxThreadsChamadas());
        DSTCPServerTransport.SetFrameTimeout(segundos(cfg.TempoLimiteQuadroTCP()));
        DSTCPServerTransport.SetConnectTimeout(segundos(cfg.TempoLimiteConexaoTCP()));
        DSHTTPService.SetMaxConnections(static_cast<std::size_t>(std::max(1, cfg.MaxConexoesHTTP())));
        DSHTTPService.SetMaxHelperThreads(cfg.MaxThreadsChamadas());
        rpc::TDSHTTPService::Timeouts tempos;
        tempos.Header = segundos(cfg.TempoLimiteCabecalhoHTTP());
        tempos.Body = segundos(cfg.TempoLimiteCorpoHTTP());
        tempos.KeepAliveIdle = segundos(cfg.TempoLimiteOciosoHTTP());
        tempos.Write = tempos.Body;
        DSHTTPService.SetTimeouts(tempos);

        DSHTTPService.SetAuthenticationManager(&CMAuthManager);
        DSHTTPService.OnFormatResult = [s](boost::json::value& result, rpc::TDSHTTPResponse& response, bool& handled) {
            s->DSHTTPServiceFormatResult(result, response, handled);
        };
    }

    ~DataSnapServer() override { Shutdown(); }

    void Start(std::int32_t tcpPort) override
    {
        std::lock_guard lock(mutex_);
        DSTCPServerTransport.SetPort(static_cast<std::uint16_t>(tcpPort));
        if (!DSServer.Started())
            DSServer.Start(); // starts the TCP transport with it
        else
            DSTCPServerTransport.Start();
    }

    void Stop() override
    {
        std::lock_guard lock(mutex_);
        DSTCPServerTransport.Stop(); // its connections end and their sessions close
    }

    bool Started() const override
    {
        std::lock_guard lock(mutex_);
        return DSServer.Started() && DSTCPServerTransport.Active();
    }

    void ActivateHttp(std::uint16_t httpPort) override
    {
        std::lock_guard lock(mutex_);
        DSHTTPService.SetPort(httpPort);
        DSHTTPService.Start();
    }

    void Shutdown()
    {
        std::lock_guard lock(mutex_);
        DSHTTPService.Stop();
        DSServer.Stop();
    }

    rpc::TDSServer DSServer;
    rpc::TDSAuthenticationManager CMAuthManager;
    rpc::TDSTCPServerTransport DSTCPServerTransport;
    rpc::TDSHTTPService DSHTTPService;

private:
    mutable std::mutex mutex_;
};

constexpr const char* kAtiva = "Ativa";
constexpr const char* kInativa = "Inativa";

} // namespace

std::string EnderecoIPLocal()
{
    std::string endereco;
    ifaddrs* lista = nullptr;
    if (::getifaddrs(&lista) == 0) {
        for (ifaddrs* i = lista; i && endereco.empty(); i = i->ifa_next) {
            if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET || (i->ifa_flags & IFF_LOOPBACK)) continue;
            char texto[INET_ADDRSTRLEN] = {};
            const auto* in = reinterpret_cast<const sockaddr_in*>(i->ifa_addr);
            if (::inet_ntop(AF_INET, &in->sin_addr, texto, sizeof texto)) endereco = texto;
        }
        ::freeifaddrs(lista);
    }
    return endereco.empty() ? std::string("127.0.0.1") : endereco;
}

} // namespace host

// ---------------------------------------------------------------------------------------------------
// Creation steps

// Creates DSServer: the DataSnap server with its TCP transport, the HTTP service, the
// authentication manager, and the server classes of the modules the program registered.
void TKorvaneServidor::CriarServidorDataSnap()
{
    auto servidor = std::make_unique<host::DataSnapServer>(*this);
    for (host::TModuleRegistration registrar : host::ModuleRegistrations()) registrar(servidor->DSServer);
    FClassesServidas = host::ServedClassesLine(servidor->DSServer);
    DSServer = std::move(servidor);
}

rpc::TDSServer* TKorvaneServidor::ServidorRemoto() const
{
    auto* s = dynamic_cast<host::DataSnapServer*>(DSServer.get());
    return s ? &s->DSServer : nullptr;
}

void TKorvaneServidor::EncerrarServidorRemoto()
{
    if (auto* s = dynamic_cast<host::DataSnapServer*>(DSServer.get())) s->Shutdown();
}

// Creates the client list, the session-name list, the TCP connection list and the map from TCP
// connection to channel; the maps of session connections live with the service object.
void TKorvaneServidor::CriarListasConexao()
{
    {
        std::lock_guard lock(FLockClientes);
        FListaUsuario.clear();
        ConnectionsList.clear();
        SessionIdList.clear();
    }
    {
        std::lock_guard lock(FLockConnections);
        FConnections.clear();
    }
    FConnectionsCriado = true;
}

// Frees the session-name list, the connection list, the client records and the client list, and
// takes the session listener off the session manager.
void TKorvaneServidor::LiberarListasConexao()
{
    if (FSessionManager) {
        FSessionManager->RemoveSessionEvent(FSessionListenerId);
        FSessionManager = nullptr;
    }
    FConnectionsCriado = false;
    {
        std::lock_guard lock(FLockConnections);
        FConnections.clear();
    }
    std::lock_guard lock(FLockClientes);
    SessionIdList.clear();
    ConnectionsList.clear();
    FListaUsuario.clear();
}

// Registers the session listener with the session manager of the server.
void TKorvaneServidor::AddSessionListener()
{
    rpc::TDSServer* servidor = ServidorRemoto();
    rpc::TDSSessionManager& manager = servidor ? servidor->SessionManager() : rpc::TDSSessionManager::Instance();
    if (FSessionManager) FSessionManager->RemoveSessionEvent(FSessionListenerId);
    FSessionManager = &manager;
    FSessionListenerId = manager.AddSessionEvent([this](const rpc::TDSSession& sessao, rpc::TDSSessionEventType ev) {
        if (!FConnectionsCriado) return;
        TratarEventoSessao(sessao.Name(), ev == rpc::TDSSessionEventType::SessionCreate);
    });
}

// Marks this instance's session rows still "Ativa" as "Inativa", except those of the sessions of
// current client records. A database failure here ends the creation. Installing and uninstalling
// never touch the database.
void TKorvaneServidor::RemoverConexaoInativaDatasnap()
{
    if (service::Application().Installing()) return;

    std::vector<std::string> sessoes;
    {
        std::lock_guard lock(FLockClientes);
        for (const auto& c : FListaUsuario) sessoes.push_back(c->Sessao);
    }
    std::string sql = "UPDATE ControleSessaoDatasnap "
                      "SET Situacao = :Inativa, DataHoraTerminoSessao = CURRENT_TIMESTAMP "
                      "WHERE Servidor = :Servidor AND Situacao = :Ativa";
    if (!sessoes.empty()) {
        sql += " AND Sessao NOT IN (";
        for (std::size_t i = 0; i < sessoes.size(); ++i) sql += (i ? ", :Sessao" : ":Sessao") + std::to_string(i);
        sql += ")";
    }

    std::lock_guard lock(LockConexaoLocal());
    db::Query q;
    q.SetConnection(ConexaoMysqlGravacaoLocal());
    q.SetSQL(sql);
    q.ParamByName("Inativa").SetAsString(host::kInativa);
    q.ParamByName("Ativa").SetAsString(host::kAtiva);
    q.ParamByName("Servidor").SetAsString(EnderecoServidor());
    for (std::size_t i = 0; i < sessoes.size(); ++i) q.ParamByName("Sessao" + std::to_string(i)).SetAsString(sessoes[i]);
    q.ExecSQL();
}

// ---------------------------------------------------------------------------------------------------
// Authentication and authorization

void TKorvaneServidor::CMAuthManagerUserAuthenticate(const std::string& Protocol, const std::string&,
                                                     const std::string& User, const std::string& Password,
                                                     bool& valid, std::vector<std::string>&)
{
    rpc::TDSSession* sessao = rpc::CurrentSession();
    host::MarcarWeb(sessao, false);
    if (Protocol != "datasnap") {
        // The TCP transport: the connect event judges the client by its properties.
        valid = true;
        return;
    }
    std::string usuario, senha;
    try {
        rtl::ExceptionTraceScope rastro; // the handler logs the call stack
        usuario = Parametro().AsString("DataSnapWebUser");
        senha = Parametro().AsString("DataSnapWebPassword");
    } catch (const EParametroNaoConfigurado&) {
        valid = false; // no web user configured: every REST call is refused
        return;
    } catch (const std::exception& e) {
        // The credentials could not be read (the database is down, say): not a refusal. The
        // transport answers it as a server error.
        LogServidor("CMAuthManagerUserAuthenticate: " + host::ErrorWithTrace(e));
        throw;
    }
    if (rtl::Trim(usuario).empty() || rtl::Trim(senha).empty()) {
        valid = false;
        return;
    }
    valid = User == usuario && Password == senha;
    if (valid) host::MarcarWeb(sessao, true);
}

void TKorvaneServidor::CMAuthManagerUserAuthorize(const rpc::TDSAuthorizeEventObject&, bool& valid)
{
    // No roles: what a user may do is decided by the modules themselves.
    valid = true;
}

// ---------------------------------------------------------------------------------------------------
// Server events

void TKorvaneServidor::DSServerConnect(rpc::TDSConnectEventObject& e)
{
    if (!e.Session) return;
    rpc::TDSSession& sessao = *e.Session;
    // The logged-in user is the login's word, never a connection property.
    host::EsquecerUsuarioLogado(sessao);

    // The monitor program: admitted as it is, without a client record.
    if (sessao.GetData("DSEstacao") == "Monitor-DataSnap") return;
    // A session the HTTP authentication admitted.
    if (host::MarcadoWeb(sessao)) {
        host::MarcarWeb(&sessao, false);
        return;
    }

    try {
        rtl::ExceptionTraceScope rastro; // the handler logs the call stack
        const std::string usuario = sessao.GetData("DSAuthenticationUser");
        const std::string nome = sessao.Name();
        const std::string versao = sessao.GetData("DSVersao");
        const std::string ip = sessao.GetData("DSIp");
        const std::string estacao = sessao.GetData("DSEstacao");
        const std::string versaoSO = sessao.GetData("DSVersaoSO");

        if (rtl::Trim(estacao).empty() || rtl::Trim(ip).empty() || rtl::Trim(versaoSO).empty())
            throw rtl::Exception("Conexão não autorizada.");

        auto cliente = std::make_shared<TConexaoDataSnap>();
        cliente->TerminalId = rtl::StrToInt(rtl::Trim(usuario).empty() ? std::string("000000") : usuario);
        cliente->SeccionamentoCodigo = cliente->TerminalId <= 0 ? std::string("0")
                                                                : Seccionamento_Codigo_Pdv(cliente->TerminalId);
        cliente->Estacao = estacao;
        cliente->Sessao = nome;
        cliente->IP = ip;
        cliente->Versao = versao;
        cliente->VersaoSO = versaoSO;
        {
            std::lock_guard lock(FLockClientes);
            FListaUsuario.push_back(std::move(cliente));
        }
        host::MarcarWeb(&sessao, false);
    } catch (const std::exception& ex) {
        // The closed session is what refuses the client; the event itself ends normally.
        LogServidor("DSServerConnect: " + host::ErrorWithTrace(ex));
        sessao.Close();
    }
}

void TKorvaneServidor::DSServerDisconnect(rpc::TDSConnectEventObject& e)
{
    if (!e.Session) return;
    const std::string sessao = e.Session->GetData("Sessao");
    if (sessao.empty()) return;
    // The property is the client's word: it may close its own session's row and records, never
    // another session's.
    if (sessao != e.Session->Name()) return;
    RegistrarTerminoSessaoDatasnap(sessao);
    RemoverClientes(sessao, false);
}

void TKorvaneServidor::DSServerError(rpc::TDSErrorEventObject& e)
{
    if (rtl::SameText(e.ClassName, "Exception") || rtl::SameText(e.ClassName, "EIdSocketError")) return;
    LogServidor("DSServerError: " + e.ClassName + " - " + e.Message);
}

// ---------------------------------------------------------------------------------------------------
// TCP transport events

void TKorvaneServidor::DSTCPServerTransportConnect(rpc::TDSTCPConnectEventObject& e)
{
    if (!e.Connection) return;
    std::string erro;
    {
        std::lock_guard lock(FLockConnections);
        try {
            if (!FConnections.emplace(e.Connection.get(), e.Connection).second) erro = "Duplicates not allowed";
        } catch (const std::exception& ex) {
            erro = ex.what();
        }
    }
    if (!erro.empty())
        LogServidor("Erro ao adicionar FConnections: " + erro + " : " + e.Connection->ChannelInfo().SessionId);
    RegistrarConexaoTCP(e.Connection);
    e.Connection->EnableKeepAlive(10000, 100);
}

void TKorvaneServidor::RegistrarConexaoTCP(const std::shared_ptr<rpc::TDSTCPConnection>& Conexao)
{
    const bool comEndereco = Conexao && !Conexao->ChannelInfo().ClientAddress.empty();
    std::lock_guard lock(FLockClientes);
    TConexaoTCP item;
    item.Conexao = Conexao.get();
    if (comEndereco) {
        ++FQtdAcesso;
        item.Texto = rtl::IntToStr(FQtdAcesso);
    } else {
        item.Texto = "0";
    }
    ConnectionsList.push_back(std::move(item));
}

void TKorvaneServidor::DSTCPServerTransportDisconnect(rpc::TDSTCPConnectEventObject& e)
{
    if (!FConnectionsCriado || !e.Connection) return;
    const rpc::TDSTCPConnection* conexao = e.Connection.get();
    std::string sessao;
    std::vector<std::shared_ptr<TConexaoDataSnap>> removidos;
    {
        std::lock_guard canais(FLockConnections);
        auto it = FConnections.find(conexao);
        sessao = (it != FConnections.end() ? it->second : e.Connection)->ChannelInfo().SessionId;
        if (it != FConnections.end()) FConnections.erase(it);

        std::lock_guard clientes(FLockClientes);
        auto c = std::find_if(ConnectionsList.begin(), ConnectionsList.end(),
                              [&](const TConexaoTCP& t) { return t.Conexao == conexao; });
        if (c != ConnectionsList.end()) ConnectionsList.erase(c);
        if (!sessao.empty()) {
            auto fim = std::stable_partition(FListaUsuario.begin(), FListaUsuario.end(),
                                             [&](const auto& r) { return r->Sessao != sessao; });
            removidos.assign(std::make_move_iterator(fim), std::make_move_iterator(FListaUsuario.end()));
            FListaUsuario.erase(fim, FListaUsuario.end());
        }
    }
    // The session row is closed outside the locks: a slow database holds up no other connection.
    if (!removidos.empty()) RegistrarTerminoSessaoDatasnap(sessao);
}

// ---------------------------------------------------------------------------------------------------
// HTTP/REST results

void TKorvaneServidor::DSHTTPServiceFormatResult(boost::json::value& ResultVal, rpc::TDSHTTPResponse& Response,
                                                 bool& Handled)
{
    Response.ContentType = "application/json";
    if (ResultVal.is_array() && !ResultVal.get_array().empty()) {
        boost::json::value primeiro = std::move(ResultVal.get_array()[0]);
        ResultVal = std::move(primeiro);
    }
    Handled = true;
}

// ---------------------------------------------------------------------------------------------------
// Sessions

std::vector<std::shared_ptr<TConexaoDataSnap>> TKorvaneServidor::RemoverClientes(const std::string& Sessao,
                                                                                 bool SoOPrimeiro)
{
    std::vector<std::shared_ptr<TConexaoDataSnap>> removidos;
    std::lock_guard lock(FLockClientes);
    for (auto it = FListaUsuario.begin(); it != FListaUsuario.end();) {
        if ((*it)->Sessao == Sessao) {
            removidos.push_back(std::move(*it));
            it = FListaUsuario.erase(it);
            if (SoOPrimeiro) break;
        } else {
            ++it;
        }
    }
    return removidos;
}

void TKorvaneServidor::TratarEventoSessao(const std::string& Sessao, bool Criada)
{
    try {
        rtl::ExceptionTraceScope rastro; // the handler logs the call stack
        if (Criada) {
            std::lock_guard lock(FLockClientes);
            SessionIdList.insert(Sessao);
            return;
        }
        RemoverClientes(Sessao, true);
        {
            std::lock_guard lock(FLockClientes);
            SessionIdList.erase(Sessao);
        }
        // Whatever the list said, a closed session keeps no database connection.
        FecharConexoesSessao(Sessao);
    } catch (const std::exception& e) {
        LogServidor(host::ErrorWithTrace(e));
    }
}

std::vector<TConexaoDataSnap> TKorvaneServidor::ListaUsuarioCopia()
{
    std::lock_guard lock(FLockClientes);
    std::vector<TConexaoDataSnap> copia;
    copia.reserve(FListaUsuario.size());
    for (const auto& c : FListaUsuario) copia.push_back(*c);
    return copia;
}

std::string TKorvaneServidor::SeccionamentoCodigoSessao()
{
    const std::string& sessao = rpc::CurrentSessionName();
    if (sessao.empty()) return {};
    std::lock_guard lock(FLockClientes);
    for (const auto& c : FListaUsuario)
        if (c->Sessao == sessao) return c->TerminalId > 0 ? c->SeccionamentoCodigo : std::string();
    return {};
}

std::vector<std::string> TKorvaneServidor::ConnectionsListTextos()
{
    std::lock_guard lock(FLockClientes);
    std::vector<std::string> textos;
    textos.reserve(ConnectionsList.size());
    for (const auto& c : ConnectionsList) textos.push_back(c.Texto);
    return textos;
}

std::vector<std::string> TKorvaneServidor::SessionIdListCopia()
{
    std::lock_guard lock(FLockClientes);
    return {SessionIdList.begin(), SessionIdList.end()};
}

// ---------------------------------------------------------------------------------------------------
// Look-ups and session control rows

std::string TKorvaneServidor::Seccionamento_Codigo_Pdv(std::int32_t pTerminal_Id)
{
    auto q = CriarADQueryGravacao();
    q->SetSQL("SELECT Seccionamento.Codigo FROM Seccionamentopdv "
              "JOIN Seccionamento ON Seccionamento.Id = Seccionamentopdv.Seccionamento_Id "
              "WHERE Seccionamentopdv.Id = :Terminal_Id ");
    q->ParamByName("Terminal_Id").SetAsInteger(pTerminal_Id);
    q->Open();
    return q->IsEmpty() ? std::string() : q->Fields(0).AsString();
}

std::string TKorvaneServidor::EnderecoServidor() const
{
    return host::EnderecoIPLocal() + ":" + rtl::IntToStr(DSTCPServerTransportPort);
}

bool TKorvaneServidor::RegistrarSessaoDatasnap(const rtl::Variant& pSessao, std::int32_t pTerminal_Id)
{
    try {
        data::TClientDataSet usuario;
        usuario.SetData(pSessao.AsBytes());
        usuario.First();
        const std::string sessao = rpc::CurrentSessionName();

        auto q = CriarADQueryGravacao("SELECT Id FROM ControleSessaoDatasnap WHERE Sessao = :Sessao");
        q->ParamByName("Sessao").SetAsString(sessao);
        q->Open();
        if (q->IsEmpty()) {
            q->SetSQL("INSERT INTO ControleSessaoDatasnap "
                      "(Seccionamento_Id, SeccionamentoPdv_Id, Usuario_Id, Sessao, Servidor, Situacao) "
                      "VALUES (:Seccionamento_Id, :SeccionamentoPdv_Id, :Usuario_Id, :Sessao, :Servidor, :Situacao)");
            q->ParamByName("Seccionamento_Id").SetValue(usuario.FieldByName("Seccionamento_Id").Value());
            q->ParamByName("SeccionamentoPdv_Id").SetAsInteger(pTerminal_Id);
            q->ParamByName("Usuario_Id").SetValue(usuario.FieldByName("Usuario_Id").Value());
            q->ParamByName("Sessao").SetAsString(sessao);
            q->ParamByName("Servidor").SetAsString(EnderecoServidor());
            q->ParamByName("Situacao").SetAsString(host::kAtiva);
            q->ExecSQL();
            host::GuardarUsuarioLogado(usuario.FieldByName("Usuario_Id").AsInteger());
        } else {
            // The session's row was written by an earlier login: its user stays the session's user.
            q->SetSQL("SELECT Usuario_Id FROM ControleSessaoDatasnap WHERE Sessao = :Sessao ORDER BY Id LIMIT 1");
            q->ParamByName("Sessao").SetAsString(sessao);
            q->Open();
            host::GuardarUsuarioLogado(q->IsEmpty() ? 0 : q->FieldByName("Usuario_Id").AsInteger());
        }
        return true;
    } catch (const std::exception& e) {
        LogServidor(std::string("Erro ao registrar sessão do datasnap: ") + e.what());
        return false;
    }
}

void TKorvaneServidor::RegistrarTerminoSessaoDatasnap(const std::string& pSessaoDS)
{
    try {
        std::lock_guard lock(LockConexaoLocal());
        db::Query q;
        q.SetConnection(ConexaoMysqlGravacaoLocal());
        q.SetSQL("UPDATE ControleSessaoDatasnap "
                 "SET Situacao = :Situacao, DataHoraTerminoSessao = CURRENT_TIMESTAMP "
                 "WHERE Sessao = :Sessao");
        q.ParamByName("Situacao").SetAsString(host::kInativa);
        q.ParamByName("Sessao").SetAsString(pSessaoDS);
        q.ExecSQL();
    } catch (const std::exception& e) {
        LogServidor(std::string("Erro ao remover seção do datasnap: ") + e.what());
    }
}
