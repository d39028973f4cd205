// TSMUsuario: grants, withdrawals and deletions of permissions. Each change runs in one transaction
// on the session's write connection together with its history row, so a failure leaves neither.
#include "common/ZuDialogs.h"
#include "host/uSMContainer.h"
#include "modules/usuario/uSMUsuario.h"
#include "platform/db/Connection.h"

#include <functional>

namespace {

const char* const kInclusao = "Inclusão";
const char* const kExclusao = "Exclusão";
constexpr std::int32_t kTipoAlteracaoUnica = 11;

const char* const kSqlLinhaDoTitular =
    "SELECT 1 FROM Permissoes WHERE IdUser = :IdUser AND Modulo = 'SISPDV' AND ObjName = :ObjName LIMIT 1";
const char* const kSqlContarLinhas = "SELECT COUNT(*) FROM Permissoes WHERE IdUser = :IdUser AND ObjName = :ObjName";
const char* const kSqlApagarLinhas = "DELETE FROM Permissoes WHERE IdUser = :IdUser AND ObjName = :ObjName";
const char* const kSqlDefinirBloqueio =
    "UPDATE Permissoes SET Bloqueio = :Bloqueio WHERE IdUser = :IdUser AND ObjName = :ObjName";
const char* const kSqlInserirLinha =
    "INSERT INTO Permissoes (IdUser, Modulo, ObjName, Bloqueio) VALUES (:IdUser, 'SISPDV', :ObjName, :Bloqueio)";
const char* const kSqlPerfilDoUsuario = "SELECT Perfil FROM Usuarios WHERE IdUser = :IdUser LIMIT 1";

// The rows of an action held by the users of a profile who hold it in the point of sale: a grant of
// the profile replaces their extras and blocks.
const char* const kSqlApagarDosUsuariosDoPerfil =
    "DELETE FROM Permissoes WHERE ObjName = :ObjName"
    " AND IdUser IN (SELECT Usuarios.IdUser FROM Usuarios WHERE Usuarios.Tipo = 'U' AND Usuarios.Perfil = :Perfil)"
    " AND IdUser IN (SELECT Titular.IdUser FROM (SELECT IdUser FROM Permissoes"
    "   WHERE Modulo = 'SISPDV' AND ObjName = :ObjName) Titular)";

void EmTransacao(const std::function<void()>& passos)
{
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    c->StartTransaction();
    try {
        passos();
        c->Commit();
    } catch (...) {
        c->Rollback();
        throw;
    }
}

} // namespace

void TSMUsuario::InserePermissaoPerfil(std::int32_t IdUser, const std::string& ObjName)
{
    EmTransacao([&] {
        Executar(kSqlApagarLinhas, {{"IdUser", IdUser}, {"ObjName", ObjName}});
        Executar("INSERT INTO Permissoes (IdUser, Modulo, ObjName) VALUES (:IdUser, 'SISPDV', :ObjName)",
                 {{"IdUser", IdUser}, {"ObjName", ObjName}});
        Executar(kSqlApagarDosUsuariosDoPerfil, {{"ObjName", ObjName}, {"Perfil", IdUser}});
    });
}

// The user's rows for the action become one row with the given Bloqueio: a single row is changed in
// place, several (in any module) are replaced by one in the point of sale.
void TSMUsuario::UmaLinhaDoUsuario(std::int32_t IdUser, const std::string& ObjName, int Bloqueio)
{
    const db::TParamValues linha{{"IdUser", IdUser}, {"ObjName", ObjName}};
    if (Abrir(W, kSqlContarLinhas, linha)->Fields(0).AsLargeInt() < 2) {
        Executar(kSqlDefinirBloqueio, {{"Bloqueio", Bloqueio}, {"IdUser", IdUser}, {"ObjName", ObjName}});
    } else {
        Executar(kSqlApagarLinhas, linha);
        Executar(kSqlInserirLinha, {{"IdUser", IdUser}, {"ObjName", ObjName}, {"Bloqueio", Bloqueio}});
    }
}

void TSMUsuario::InserePermissaoUsuario(std::int32_t IdUser, std::int32_t IdPerfil, const std::string& ObjName,
                                        std::int32_t Usuario_Id)
{
    EmTransacao([&] {
        if (!Abrir(W, kSqlLinhaDoTitular, {{"IdUser", IdPerfil}, {"ObjName", ObjName}})->IsEmpty()) {
            // The profile grants it: lifting the user's block is enough.
            Executar(kSqlApagarLinhas, {{"IdUser", IdUser}, {"ObjName", ObjName}});
        } else if (!Abrir(W, kSqlLinhaDoTitular, {{"IdUser", IdUser}, {"ObjName", ObjName}})->IsEmpty()) {
            UmaLinhaDoUsuario(IdUser, ObjName, 0);
        } else {
            Executar(kSqlInserirLinha, {{"IdUser", IdUser}, {"ObjName", ObjName}, {"Bloqueio", 0}});
        }
        GravarHistoricoPermissao(Usuario_Id, "Permissoes", "ObjName", IdUser, kInclusao, kTipoAlteracaoUnica, ObjName);
    });
}

bool TSMUsuario::DesativarPermissao(std::int32_t IdUser, const std::string& ObjName, std::int32_t Usuario_Id)
{
    EmTransacao([&] {
        auto perfil = Abrir(W, kSqlPerfilDoUsuario, {{"IdUser", IdUser}});
        const std::int32_t idPerfil = perfil->IsEmpty() ? 0 : perfil->Fields(0).AsInteger();
        if (idPerfil != 0 && !Abrir(W, kSqlLinhaDoTitular, {{"IdUser", idPerfil}, {"ObjName", ObjName}})->IsEmpty()) {
            // The profile grants it: the user gets one block row.
            if (!Abrir(W, kSqlLinhaDoTitular, {{"IdUser", IdUser}, {"ObjName", ObjName}})->IsEmpty()) {
                UmaLinhaDoUsuario(IdUser, ObjName, 1);
            } else {
                Executar(kSqlInserirLinha, {{"IdUser", IdUser}, {"ObjName", ObjName}, {"Bloqueio", 1}});
            }
        } else {
            // Only an extra of the user's own can grant it: removing it withdraws the action.
            Executar(kSqlApagarLinhas, {{"IdUser", IdUser}, {"ObjName", ObjName}});
        }
        GravarHistoricoPermissao(Usuario_Id, "Permissoes", "ObjName", IdUser, kExclusao, kTipoAlteracaoUnica, ObjName);
    });
    return true;
}

void TSMUsuario::DeletarPermissoes(std::int32_t IdUser, const std::string& Modulo, const std::string& ObjName,
                                   std::int32_t Usuario_Id)
{
    const db::TParamValues linha{{"IdUser", IdUser}, {"Modulo", Modulo}, {"ObjName", ObjName}};
    EmTransacao([&] {
        if (!Abrir(W, "SELECT 1 FROM zgv.Permissoes WHERE IdUser = :IdUser AND Modulo = :Modulo AND ObjName = :ObjName"
                      " LIMIT 1",
                   linha)
                 ->IsEmpty()) {
            if (Executar("DELETE FROM zgv.Permissoes WHERE IdUser = :IdUser AND Modulo = :Modulo AND ObjName = :ObjName",
                         linha) == 0)
                GerarErro("Não foi possivel atualizar os dados");
            GravarHistoricoPermissao(Usuario_Id, "Permissoes", "ObjName", IdUser, kExclusao, kTipoAlteracaoUnica,
                                     ObjName);
        }
        // Deleting a profile's row also removes the extras and blocks its users hold for the action.
        Executar(kSqlApagarDosUsuariosDoPerfil, {{"ObjName", ObjName}, {"Perfil", IdUser}});
    });
}

void TSMUsuario::GravarHistoricoPermissao(std::int32_t pUsuario, const std::string& pEntidade,
                                          const std::string& pAtributo, std::int32_t pChave,
                                          const std::string& pOperacao, std::int32_t pTipo, const std::string& pValor)
{
    KorvaneServidor->LogHistoricoNew(pOperacao, pEntidade, pAtributo, pValor, pTipo, pChave, pUsuario);
}
