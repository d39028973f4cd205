// The database logs of the service object: the system log table and the change history, written on
// the calling session's write connection (inside the caller's transaction when one is open). Every
// value is bound; the date and time are the database's.
#include "host/uSMContainer.h"
#include "host/uLogSistema.h"
#include "platform/db/Query.h"

namespace {

// GravarLogSistema binds these placeholders by name, so a column added here needs its pair in that
// method's list as well.
const char* const kLogSistema =
    "INSERT INTO LogSistema (Usuario_Id, DataOperacao, HoraOperacao, Sistema, Operacao, Texto, Mensagem, Atualizado)"
    " VALUES (:Usuario_Id, CURRENT_DATE, CURRENT_TIME, :Sistema, :Operacao, :Texto, :Mensagem, :Atualizado)";

// Shared by LogHistoricoNew and LogHistorico, which both have to bind the same seven names. The
// table is qualified with its schema, so the insert does not depend on the connection's default
// database.
const char* const kHistorico =
    "INSERT INTO Historico.Historico (Usuario, Entidade, Atributo, Chave, Operacao, Tipo, Valor, DataOperacao,"
    " HoraOperacao)"
    " VALUES (:Usuario, :Entidade, :Atributo, :Chave, :Operacao, :Tipo, :Valor, CURRENT_DATE, CURRENT_TIME)";

// The change-history rows of LogHistorico.
constexpr std::int32_t kTipoHistorico = 25;

// The query is local and is freed on return, also when ExecSQL throws. Errors pass through to the
// caller; of the methods built on this helper, LogBanco is the one that stops them.
void Executar(db::Connection* conexao, const char* sql, const db::TParamValues& valores)
{
    db::Query q;
    q.SetConnection(conexao);
    q.SetSQL(sql);
    db::AssignParams(q.Params(), valores);
    q.ExecSQL();
}

} // namespace

// Reaches the connection through the global KorvaneServidor, which therefore has to exist before
// the first call. A failed insert raises here; callers that must go on regardless use LogBanco.
void host::GravarLogSistema(const std::string& Sistema, const std::string& Operacao, const std::string& Texto,
                            const std::string& Mensagem, std::int32_t Atualizado, std::int32_t Usuario_Id)
{
    Executar(KorvaneServidor->ConexaoMysqlGravacao(), kLogSistema,
             {{"Usuario_Id", Usuario_Id},
              {"Sistema", Sistema},
              {"Operacao", Operacao},
              {"Texto", Texto},
              {"Mensagem", Mensagem},
              {"Atualizado", Atualizado}});
}

// The false result is the sole sign that the row was not written: the reason is dropped and
// nothing is rolled back here.
bool TKorvaneServidor::LogBanco(const std::string& Sistema, const std::string& Operacao, const std::string& Texto,
                                const std::string& Mensagem, std::int32_t Atualizado, std::int32_t Usuario_Id)
{
    try {
        host::GravarLogSistema(Sistema, Operacao, Texto, Mensagem, Atualizado, Usuario_Id);
        return true;
    } catch (...) {
        // A log row that cannot be written never breaks the caller.
        return false;
    }
}

// The caller chooses both the operation text and Tipo, whereas LogHistorico fixes Tipo and stores
// a number as the operation. A failed insert raises to the caller.
void TKorvaneServidor::LogHistoricoNew(const std::string& Operacao, const std::string& Entidade,
                                       const std::string& Atributo, const std::string& Valor, std::int32_t Tipo,
                                       std::int32_t Chave, std::int32_t Usuario)
{
    Executar(ConexaoMysqlGravacao(), kHistorico,
             {{"Usuario", Usuario},
              {"Entidade", Entidade},
              {"Atributo", Atributo},
              {"Chave", Chave},
              {"Operacao", Operacao},
              {"Tipo", Tipo},
              {"Valor", Valor}});
}

// The operation is stored as the enumerator's number. Renumbering TOperacaoLog would change what
// new rows mean while the rows already written keep the old numbers.
void TKorvaneServidor::LogHistorico(std::int32_t pUsuario, const std::string& pEntidade, const std::string& pAtributo,
                                    std::int32_t pChave, TOperacaoLog pOperacao, const std::string& pValor)
{
    Executar(ConexaoMysqlGravacao(), kHistorico,
             {{"Usuario", pUsuario},
              {"Entidade", pEntidade},
              {"Atributo", pAtributo},
              {"Chave", pChave},
              {"Operacao", static_cast<std::int32_t>(pOperacao)},
              {"Tipo", kTipoHistorico},
              {"Valor", pValor}});
}
