// The permission rule of client actions, on the connection the caller names.
#include "host/uPermissao.h"

#include "common/ZuDialogs.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

namespace host {

// The profile is read by position, so Perfil must stay the first column.
const char* const kSqlPerfil = "SELECT Perfil FROM Usuarios WHERE IdUser = :IdUser LIMIT 1";

// The rows of the profile and of the user, one per holder and action, with the user's blocking flag.
#define KORVANE_PERMISSAO_LINHAS                                                                      \
    "SELECT Permissoes.ObjName,"                                                                      \
    " EXISTS(SELECT 1 FROM Permissoes Bloqueio WHERE Bloqueio.IdUser = :User_Id"                      \
    "   AND Bloqueio.ObjName = Permissoes.ObjName AND Bloqueio.Modulo = Permissoes.Modulo"            \
    "   AND Bloqueio.Bloqueio = 1) AS UsuarioBloqueado"                                               \
    " FROM Permissoes"                                                                                \
    " WHERE (Permissoes.IdUser = :Perfil_Id OR Permissoes.IdUser = :User_Id)"
// Grouping folds repeated rows of one holder into one, but an action held by both profile and user
// still gives two rows, which the ordering keeps together.
#define KORVANE_PERMISSAO_GRUPO                                                                       \
    " GROUP BY Permissoes.Modulo, Permissoes.IdUser, Permissoes.ObjName"                              \
    " ORDER BY Permissoes.ObjName"

// Up to two rows can come back, and both carry the same flag, since it depends on the user and the
// action and not on the row's holder.
const char* const kSqlPermissao = KORVANE_PERMISSAO_LINHAS
    " AND Permissoes.Modulo = 'SISPDV' AND Permissoes.ObjName = :Permissao" KORVANE_PERMISSAO_GRUPO;

// Blocked actions are listed too, so a reader has to look at UsuarioBloqueado as well as the name.
const char* const kSqlPermissoesDoModulo = KORVANE_PERMISSAO_LINHAS
    " AND Permissoes.Modulo = :Modulo" KORVANE_PERMISSAO_GRUPO;

#undef KORVANE_PERMISSAO_LINHAS
#undef KORVANE_PERMISSAO_GRUPO

// A block on the user beats a grant from the profile: if profile 3 holds the action and user 40
// has a row for it with Bloqueio 1, the flag is 1 and the answer is false.
bool PermissaoConcedidaNoPerfil(db::Connection* conexao, std::int32_t IdUser, std::int32_t IdPerfil,
                                const std::string& Permissao)
{
    db::Query q;
    q.SetConnection(conexao);
    q.SetSQL(kSqlPermissao);
    q.SetLeituraDeReferencia(true); // a user's grants do not change during a call
    db::AssignParams(q.Params(), {{"User_Id", IdUser}, {"Perfil_Id", IdPerfil}, {"Permissao", Permissao}});
    q.Open();
    if (q.IsEmpty()) return false;
    // Reading the first row is enough, as the flag is equal on all of them.
    return q.FieldByName("UsuarioBloqueado").AsInteger() == 0;
}

bool PermissaoConcedida(db::Connection* conexao, const std::string& Permissao, std::int32_t IdUser)
{
    db::Query q;
    q.SetConnection(conexao);
    q.SetSQL(kSqlPerfil);
    q.SetLeituraDeReferencia(true);
    db::AssignParams(q.Params(), {{"IdUser", IdUser}});
    q.Open();
    // An unknown user and a stored profile of 0 both end up as 0.
    const std::int32_t perfil = q.IsEmpty() ? 0 : q.Fields(0).AsInteger();
    q.Close();
    // Raising keeps an undetermined profile distinct from a plain refusal, which returns false.
    if (perfil == 0) GerarErro("não foi possível determinar o perfil do Usuário!\rTente novamente por favor.");
    return PermissaoConcedidaNoPerfil(conexao, IdUser, perfil, Permissao);
}

} // namespace host
