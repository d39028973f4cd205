// The session database connections of the service object and the SQL helpers on them.
//
// Every session gets a write and a read connection on its first database use; they live in two
// process-wide maps under the session's name (each map under its own lock) until the session closes,
// or, for an HTTP/REST session, until it has been idle a while (LiberarConexoesDaChamada). They come
// from and go back to one pool (uPoolConexoes.h), which counts them under the MaxConexoesBanco cap. The shared local
// write connection serves work outside a session (parameters, session rows), counted under the same
// cap; its users hold the local-connection lock.
#include "host/uConfigLocal.h"
#include "host/uPoolConexoes.h"
#include "host/uSMContainer.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/rpc/CallContext.h"
#include "platform/rpc/Session.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

const char* const kLocal = "ZGV_Gravacao_Local";

// How long an HTTP session's connection waits in the session map after its call before it goes back
// to the pool (where any session may have it).
constexpr std::chrono::seconds kOciosaNoMapa{5};

std::int64_t AgoraNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

db::ConnectionSettings Configuracao(const std::string& servidor, const std::string& banco, const std::string& usuario,
                                    const std::string& senha, std::int32_t porta)
{
    db::ConnectionSettings s;
    s.Server = servidor;
    s.Database = banco;
    s.UserName = usuario;
    s.Password = senha;
    s.Port = porta;
    s.ConnectTimeoutSeconds = std::max(1, ConfigLocal().TempoLimiteConexaoBanco());
    return s;
}

} // namespace

db::ConnectionSettings TKorvaneServidor::ConfiguracaoGravacao() const
{
    TConfigLocal& c = ConfigLocal();
    return Configuracao(c.SServidorGravacao(), c.SBancoGravacao(), c.SUsuarioGravacao(), c.SSenhaGravacao(),
                        c.SPortaGravacao());
}

db::ConnectionSettings TKorvaneServidor::ConfiguracaoLeitura() const
{
    TConfigLocal& c = ConfigLocal();
    return Configuracao(c.SServidorLeitura(), c.SBancoLeitura(), c.SUsuarioLeitura(), c.SSenhaLeitura(),
                        c.SPortaLeitura());
}

// Registers the local connection definition "ZGV_Gravacao_Local" from the write settings; it is
// the only definition that names its character set.
void TKorvaneServidor::SetarConexaoLocal()
{
    std::lock_guard lock(FLockConexaoLocal);
    if (FDefinicaoLocalRegistrada) return;
    FDefinicaoLocal = ConfiguracaoGravacao();
    FDefinicaoLocal.CharacterSetNamed = true;
    FDefinicaoLocalRegistrada = true;
}

// The pool that every session connection comes from, with its cap from the INI file (read once).
host::TPoolConexoes& TKorvaneServidor::PoolConexoes()
{
    std::call_once(FPoolCriado, [this] {
        FPool = std::make_unique<host::TPoolConexoes>([this](host::TTipoConexao tipo) {
            const bool gravacao = tipo == host::TTipoConexao::Gravacao;
            auto c = std::make_unique<db::Connection>(gravacao ? ConfiguracaoGravacao() : ConfiguracaoLeitura());
            if (gravacao) {
                c->OnError = [this](const std::string& initiator, const db::EMySQLNativeException& e) {
                    ADConexaoGravacaoError(initiator, e);
                };
                c->OnRecover = [this] { return ADConnectionGravacaoRecover(); };
            } else {
                c->OnRecover = [this] { return ADConnectionLeituraRecover(); };
            }
            return c;
        });
        FPool->SetMaximo(ConfigLocal().MaxConexoesBanco());
        FPool->AoVigiar = [this] { DevolverConexoesOciosas(kOciosaNoMapa); };
        FPool->AoFaltar = [this] { DevolverConexoesOciosas(std::chrono::nanoseconds(0)); };
    });
    return *FPool;
}

// Get-or-create of the calling session's connection in one map. The map's lock is held for the
// look-up and the insertion only: the creation (a connect may take up to its time-out) runs under a
// lock of that session and map alone, so that one slow connect holds up no other session, and two
// calls of one session still end with one connection.
db::Connection* TKorvaneServidor::ConexaoDaSessao(TMapaConexoes& mapa, const std::string& prefixo)
{
    const std::string& sessao = rpc::CurrentSessionName();
    if (sessao.empty())
        throw rtl::Exception("Conexão com o banco de dados pedida fora de uma sessão DataSnap.");
    TMapaConexoes::Parte& parte = mapa.De(sessao);
    {
        std::lock_guard guard(parte.Lock);
        auto it = parte.Mapa.find(sessao);
        if (it != parte.Mapa.end()) {
            it->second.OciosaDesde = 0; // in use again
            return it->second.Conexao.get();
        }
    }

    const std::string chave = (mapa.Tipo == host::TTipoConexao::Gravacao ? "G:" : "L:") + sessao;
    std::shared_ptr<TCriacaoConexao> criacao;
    {
        std::lock_guard guard(FLockCriacao);
        auto& c = FCriacoes[chave];
        if (!c) c = std::make_shared<TCriacaoConexao>();
        ++c->Esperando;
        criacao = c;
    }
    struct Saida {
        TKorvaneServidor& s;
        const std::string& chave;
        std::shared_ptr<TCriacaoConexao>& c;
        ~Saida()
        {
            std::lock_guard guard(s.FLockCriacao);
            if (--c->Esperando == 0) s.FCriacoes.erase(chave);
        }
    } saida{*this, chave, criacao};

    std::lock_guard criando(criacao->Mutex);
    {
        std::lock_guard guard(parte.Lock);
        auto it = parte.Mapa.find(sessao);
        if (it != parte.Mapa.end()) return it->second.Conexao.get(); // made meanwhile by another call of the session
    }
    // A refused connection reaches the caller and is not kept: the next call tries again.
    std::unique_ptr<db::Connection> conexao = PoolConexoes().Obter(mapa.Tipo, sessao);
    conexao->ConnectionName = prefixo + sessao;
    db::Connection* c = conexao.get();
    std::lock_guard guard(parte.Lock);
    parte.Mapa[sessao] = TConexaoSessao{std::move(conexao), 0};
    return c;
}

db::Connection* TKorvaneServidor::ConexaoMysqlGravacaoExistente()
{
    const std::string& sessao = rpc::CurrentSessionName();
    if (sessao.empty()) return nullptr;
    TMapaConexoes::Parte& parte = FConexoesGravacao.De(sessao);
    std::lock_guard guard(parte.Lock);
    auto it = parte.Mapa.find(sessao);
    return it == parte.Mapa.end() ? nullptr : it->second.Conexao.get();
}

db::Connection* TKorvaneServidor::ConexaoMysqlGravacao()
{
    return ConexaoDaSessao(FConexoesGravacao, "ZGV_Gravacao_");
}

db::Connection* TKorvaneServidor::ConexaoMysqlLeitura()
{
    return ConexaoDaSessao(FConexoesLeitura, "ZGV_Leitura");
}

db::Connection* TKorvaneServidor::ConexaoMysqlLeituraLocal()
{
    return ConexaoDaSessao(FConexoesLeitura, "ZGV_Leitura_local");
}

db::Connection* TKorvaneServidor::ConexaoMysqlGravacaoLocal()
{
    std::lock_guard lock(FLockConexaoLocal);
    try {
        rtl::ExceptionTraceScope rastro; // the handler logs the call stack
        if (FConexao) return FConexao.get();
        SetarConexaoLocal();
        auto conexao = std::make_unique<db::Connection>(FDefinicaoLocal);
        conexao->ConnectionName = kLocal;
        conexao->OnError = [this](const std::string& initiator, const db::EMySQLNativeException& e) {
            ADConexaoGravacaoError(initiator, e);
        };
        conexao->OnRecover = [this] { return ADConnectionGravacaoRecover(); };
        conexao->OnLost = [this] { ADConnectionOnLostLocal(); };
        // counted under the cap with the sessions' connections
        PoolConexoes().Reservar();
        try {
            conexao->Open();
        } catch (...) {
            PoolConexoes().Liberar();
            throw;
        }
        FConexao = std::move(conexao);
        return FConexao.get();
    } catch (const std::exception& e) {
        LogServidor("ConexãoMySQLGravacaoLocal: " + host::ErrorWithTrace(e));
        return nullptr;
    }
}

// Event handlers of the connections: errors of the write and local connections go to the debug log
// (and go on), a lost connection is reconnected and the statement tried again, and the loss of the
// local connection is noted in the service log.
void TKorvaneServidor::ADConexaoGravacaoError(const std::string& initiator, const db::EMySQLNativeException& e)
{
    InserirLog(initiator + " - " + e.Message());
}

db::RecoverAction TKorvaneServidor::ADConnectionGravacaoRecover() { return db::RecoverAction::Retry; }

db::RecoverAction TKorvaneServidor::ADConnectionLeituraRecover() { return db::RecoverAction::Retry; }

void TKorvaneServidor::ADConnectionOnLostLocal() { LogServidor("Conexão perdida local... ON LOST"); }

void TKorvaneServidor::SoltarConexaoDaSessao(TMapaConexoes& mapa, const std::string& sessao, bool devolver,
                                             const std::string& dono, bool reclamada)
{
    std::unique_ptr<db::Connection> conexao;
    {
        TMapaConexoes::Parte& parte = mapa.De(sessao);
        std::lock_guard guard(parte.Lock);
        auto it = parte.Mapa.find(sessao);
        if (it == parte.Mapa.end()) return;
        conexao = std::move(it->second.Conexao);
        parte.Mapa.erase(it);
    }
    // outside the lock: closing talks to the server
    if (devolver) PoolConexoes().Devolver(mapa.Tipo, dono, std::move(conexao), reclamada);
    else PoolConexoes().Descartar(std::move(conexao));
}

void TKorvaneServidor::ConexaoMysqlGravacaoClose()
{
    try {
        rtl::ExceptionTraceScope rastro; // the handler logs the call stack
        SoltarConexaoDaSessao(FConexoesGravacao, rpc::CurrentSessionName(), false);
    } catch (const std::exception& e) {
        LogServidor("ConexãoMySQLGravacaoClose: " + host::ErrorWithTrace(e));
    }
}

void TKorvaneServidor::ConexaoMysqlLeituraClose()
{
    try {
        rtl::ExceptionTraceScope rastro; // the handler logs the call stack
        SoltarConexaoDaSessao(FConexoesLeitura, rpc::CurrentSessionName(), false);
    } catch (const std::exception& e) {
        LogServidor("ConexãoMySQLLeituraClose: " + host::ErrorWithTrace(e));
    }
}

// A session that ended releases its connections: to the pool, or closed when a transaction was left
// open (it rolls back). A reset before the next session uses them wipes what the session left.
void TKorvaneServidor::FecharConexoesSessao(const std::string& Sessao)
{
    SoltarConexaoDaSessao(FConexoesGravacao, Sessao, true);
    SoltarConexaoDaSessao(FConexoesLeitura, Sessao, true);
}

// After a remote call of an HTTP/REST session. Its first call (a plain REST client opens a new
// session with every call) gives its connections back to the pool at once, so that such a client
// holds no connection between calls. A session that came back keeps them, marked idle, until it
// stays away a while or the pool runs short, so that its calls cost no trip through the pool.
// A connection with a transaction open stays with its session. A point-of-sale TCP session keeps
// its two connections for its whole life.
void TKorvaneServidor::LiberarConexoesDaChamada(const rpc::TDSSession& sessao)
{
    if (sessao.Protocol() != rpc::ProtocolHttp) return;
    const bool voltou = sessao.CallCount() > 1;
    const std::int64_t agora = AgoraNs();
    for (TMapaConexoes* mapa : {&FConexoesGravacao, &FConexoesLeitura}) {
        std::unique_ptr<db::Connection> conexao;
        {
            TMapaConexoes::Parte& parte = mapa->De(sessao.Name());
            std::lock_guard guard(parte.Lock);
            auto it = parte.Mapa.find(sessao.Name());
            if (it == parte.Mapa.end() || it->second.Conexao->ServerInTransaction()) continue;
            if (voltou) {
                it->second.OciosaDesde = agora;
                continue;
            }
            conexao = std::move(it->second.Conexao);
            parte.Mapa.erase(it);
        }
        PoolConexoes().Devolver(mapa->Tipo, sessao.Name(), std::move(conexao), false);
    }
}

void TKorvaneServidor::DevolverConexoesOciosas(std::chrono::nanoseconds idade)
{
    const std::int64_t limite = AgoraNs() - idade.count();
    for (TMapaConexoes* mapa : {&FConexoesGravacao, &FConexoesLeitura}) {
        std::vector<std::pair<std::string, std::unique_ptr<db::Connection>>> ociosas;
        for (auto& parte : mapa->Partes) {
            std::lock_guard guard(parte.Lock);
            for (auto it = parte.Mapa.begin(); it != parte.Mapa.end();) {
                if (it->second.OciosaDesde != 0 && it->second.OciosaDesde <= limite) {
                    ociosas.emplace_back(it->first, std::move(it->second.Conexao));
                    it = parte.Mapa.erase(it);
                } else {
                    ++it;
                }
            }
        }
        for (auto& [sessao, conexao] : ociosas) PoolConexoes().Devolver(mapa->Tipo, sessao, std::move(conexao), true);
    }
}

int TKorvaneServidor::ContarConexoes(TMapaConexoes& mapa)
{
    int n = 0;
    for (auto& parte : mapa.Partes) {
        std::lock_guard guard(parte.Lock);
        n += static_cast<int>(parte.Mapa.size());
    }
    return n;
}

int TKorvaneServidor::QtdConexoesGravacao()
{
    return ContarConexoes(FConexoesGravacao);
}

int TKorvaneServidor::QtdConexoesLeitura()
{
    return ContarConexoes(FConexoesLeitura);
}

std::unique_ptr<db::Query> TKorvaneServidor::CriarADQueryGravacao()
{
    auto q = std::make_unique<db::Query>();
    q->SetConnection(ConexaoMysqlGravacao());
    return q;
}

std::unique_ptr<db::Query> TKorvaneServidor::CriarADQueryGravacao(const std::string& sql)
{
    auto q = CriarADQueryGravacao();
    q->SetSQL(sql);
    return q;
}

std::unique_ptr<db::Query> TKorvaneServidor::CriarADQueryLeitura()
{
    auto q = std::make_unique<db::Query>();
    q->SetConnection(ConexaoMysqlLeitura());
    return q;
}

rtl::TDateTime TKorvaneServidor::GetDataHoraServidor()
{
    auto q = CriarADQueryGravacao();
    q->Open(" SELECT CURRENT_TIMESTAMP ");
    return q->Fields(0).AsDateTime();
}

std::int32_t TKorvaneServidor::GetLastInsertId(db::Connection* Conexao)
{
    db::Query q;
    q.SetConnection(Conexao);
    q.Open("SELECT LAST_INSERT_ID()");
    return q.Fields(0).AsInteger();
}

std::string TKorvaneServidor::Query_AsString(const std::string& ASQL, const db::TParamValues& Params)
{
    auto q = CriarADQueryLeitura();
    q->SetSQL(ASQL);
    db::AssignParams(q->Params(), Params);
    q->Open();
    return q->IsEmpty() ? std::string() : q->Fields(0).AsString();
}

bool TKorvaneServidor::ExecuteSQL(const std::string& pSQL, db::Connection* Conexao, const db::TParamValues& Params)
{
    db::Query q;
    q.SetConnection(Conexao);
    q.SetSQL(pSQL);
    db::AssignParams(q.Params(), Params);
    q.ExecSQL();
    return q.RowsAffected() == 1;
}

std::unique_ptr<db::Query> TKorvaneServidor::GetDataSet(const std::string& pSQL, db::Connection* Conexao,
                                                         const db::TParamValues& Params)
{
    auto q = std::make_unique<db::Query>();
    try {
        q->SetConnection(Conexao);
        q->SetSQL(pSQL);
        db::AssignParams(q->Params(), Params);
        q->Open();
    } catch (const std::exception& e) {
        throw rtl::Exception(e.what());
    }
    return q;
}

std::unique_ptr<db::StoredProc> TKorvaneServidor::GetStoredProc(const std::string& sName)
{
    auto sp = std::make_unique<db::StoredProc>();
    try {
        sp->SetConnection(ConexaoMysqlGravacao());
        sp->SetStoredProcName(rtl::UpperCase(sName));
        sp->Prepare();
    } catch (const std::exception& e) {
        throw rtl::Exception(std::string("Stored procedure error: ") + e.what());
    }
    return sp;
}

void TKorvaneServidor::CallStoredProc(db::StoredProc* pStoredProc, bool bOpen)
{
    if (!pStoredProc) return;
    if (bOpen)
        pStoredProc->Open();
    else
        pStoredProc->ExecProc();
}
