// The permission rule of client actions, on the connection the caller names.
#include "modules/vendas/Permissao.h"

#include "common/ZuDialogs.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

namespace vendas {

const char* const kSqlPerfil = "SELECT Perfil FROM Usuarios WHERE IdUser = :IdUser LIMIT 1";

// At most one row for the profile and one for the user; each says whether the user has a blocking
// row for the action (the same value on every row).
const char* const kSqlPermissao =
    "SELECT Permissoes.ObjName,"
    " EXISTS(SELECT 1 FROM Permissoes Bloqueio WHERE Bloqueio.IdUser = :User_Id"
    "   AND Bloqueio.ObjName = Permissoes.ObjName AND Bloqueio.Modulo = Permissoes.Modulo"
    "   AND Bloqueio.Bloqueio = 1) AS UsuarioBloqueado"
    " FROM Permissoes"
    " WHERE Permissoes.Modulo = 'SISPDV' AND Permissoes.ObjName = :Permissao"
    "   AND (Permissoes.IdUser = :Perfil_Id OR Permissoes.IdUser = :User_Id)"
    " GROUP BY Permissoes.Modulo, Permissoes.IdUser, Permissoes.ObjName";

bool PermissaoConcedida(db::Connection* conexao, const std::string& Permissao, std::int32_t IdUser)
{
    db::Query q;
    q.SetConnection(conexao);
    q.SetSQL(kSqlPerfil);
    db::AssignParams(q.Params(), {{"IdUser", IdUser}});
    q.Open();
    const std::int32_t perfil = q.IsEmpty() ? 0 : q.Fields(0).AsInteger();
    q.Close();
    if (perfil == 0) GerarErro("não foi possível determinar o perfil do Usuário!\rTente novamente por favor.");

    q.SetSQL(kSqlPermissao);
    db::AssignParams(q.Params(), {{"User_Id", IdUser}, {"Perfil_Id", perfil}, {"Permissao", Permissao}});
    q.Open();
    if (q.IsEmpty()) return false;
    return q.FieldByName("UsuarioBloqueado").AsInteger() != 1;
}

} // namespace vendas
