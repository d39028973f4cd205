// The session database connections of the service object and the SQL helpers on them.
//
// Every session gets a write and a read connection on its first database use; they live in two
// process-wide maps under the session's name (each map under its own lock, held from the look-up
// to the insertion) until the session closes. The shared local write connection serves work
// outside a session (parameters, session rows); its users hold the local-connection lock.
#include "host/uConfigLocal.h"
#include "host/uSMContainer.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/rpc/CallContext.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

namespace {

const char* const kLocal = "ZGV_Gravacao_Local";

db::ConnectionSettings Configuracao(const std::string& servidor, const std::string& banco, const std::string& usuario,
                                    const std::string& senha, std::int32_t porta)
{
    db::ConnectionSettings s;
    s.Server = servidor;
    s.Database = banco;
    s.UserName = usuario;
    s.Password = senha;
    s.Port = porta;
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

db::Connection* TKorvaneServidor::ConexaoDaSessao(std::map<std::string, std::unique_ptr<db::Connection>>& mapa,
                                                  std::mutex& lock, const std::string& prefixo, bool gravacao)
{
    const std::string& sessao = rpc::CurrentSessionName();
    std::lock_guard guard(lock);
    auto it = mapa.find(sessao);
    if (it != mapa.end()) return it->second.get();

    auto conexao = std::make_unique<db::Connection>(gravacao ? ConfiguracaoGravacao() : ConfiguracaoLeitura());
    conexao->ConnectionName = prefixo + sessao;
    if (gravacao) {
        conexao->OnError = [this](const std::string& initiator, const rtl::Exception& e) {
            InserirLog(initiator + " - " + e.Message());
        };
    }
    conexao->Open(); // a refused connection reaches the caller and is not kept: the next call tries again
    db::Connection* c = conexao.get();
    mapa.emplace(sessao, std::move(conexao));
    return c;
}

db::Connection* TKorvaneServidor::ConexaoMysqlGravacao()
{
    return ConexaoDaSessao(FConexoesGravacao, FLockGravacao, "ZGV_Gravacao_", true);
}

db::Connection* TKorvaneServidor::ConexaoMysqlLeitura()
{
    return ConexaoDaSessao(FConexoesLeitura, FLockLeitura, "ZGV_Leitura", false);
}

db::Connection* TKorvaneServidor::ConexaoMysqlLeituraLocal()
{
    return ConexaoDaSessao(FConexoesLeitura, FLockLeitura, "ZGV_Leitura_local", false);
}

db::Connection* TKorvaneServidor::ConexaoMysqlGravacaoLocal()
{
    std::lock_guard lock(FLockConexaoLocal);
    try {
        if (FConexao) return FConexao.get();
        SetarConexaoLocal();
        auto conexao = std::make_unique<db::Connection>(FDefinicaoLocal);
        conexao->ConnectionName = kLocal;
        conexao->OnError = [this](const std::string& initiator, const rtl::Exception& e) {
            InserirLog(initiator + " - " + e.Message());
        };
        conexao->OnLost = [this] { LogServidor("Conexão perdida local... ON LOST"); };
        conexao->Open();
        FConexao = std::move(conexao);
        return FConexao.get();
    } catch (const std::exception& e) {
        LogServidor("ConexãoMySQLGravacaoLocal: " + host::ErrorWithTrace(e));
        return nullptr;
    }
}

void TKorvaneServidor::FecharConexaoDaSessao(std::map<std::string, std::unique_ptr<db::Connection>>& mapa,
                                             std::mutex& lock, const std::string& sessao)
{
    std::unique_ptr<db::Connection> conexao;
    {
        std::lock_guard guard(lock);
        auto it = mapa.find(sessao);
        if (it == mapa.end()) return;
        conexao = std::move(it->second);
        mapa.erase(it);
    }
    conexao->Close(); // outside the lock: closing talks to the server
}

void TKorvaneServidor::ConexaoMysqlGravacaoClose()
{
    try {
        FecharConexaoDaSessao(FConexoesGravacao, FLockGravacao, rpc::CurrentSessionName());
    } catch (const std::exception& e) {
        LogServidor("ConexãoMySQLGravacaoClose: " + host::ErrorWithTrace(e));
    }
}

void TKorvaneServidor::ConexaoMysqlLeituraClose()
{
    try {
        FecharConexaoDaSessao(FConexoesLeitura, FLockLeitura, rpc::CurrentSessionName());
    } catch (const std::exception& e) {
        LogServidor("ConexãoMySQLLeituraClose: " + host::ErrorWithTrace(e));
    }
}

void TKorvaneServidor::FecharConexoesSessao(const std::string& Sessao)
{
    FecharConexaoDaSessao(FConexoesGravacao, FLockGravacao, Sessao);
    FecharConexaoDaSessao(FConexoesLeitura, FLockLeitura, Sessao);
}

int TKorvaneServidor::QtdConexoesGravacao()
{
    std::lock_guard guard(FLockGravacao);
    return static_cast<int>(FConexoesGravacao.size());
}

int TKorvaneServidor::QtdConexoesLeitura()
{
    std::lock_guard guard(FLockLeitura);
    return static_cast<int>(FConexoesLeitura.size());
}

std::unique_ptr<db::Query> TKorvaneServidor::CriarADQueryGravacao()
{
    auto q = std::make_unique<db::Query>();
    q->SetConnection(ConexaoMysqlGravacao());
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
