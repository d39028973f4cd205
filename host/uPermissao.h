#pragma once
// The permission rule of client actions, one query for every module that asks it (users, refunds,
// sales, agency, login): the user may use an action of a module when the user's profile or the user
// holds a Permissoes row for it in that module and the user holds no row for it with Bloqueio 1. So a
// profile row grants to every user of the profile, a user's own row with Bloqueio 0 (or NULL) is an
// extra for that user alone, and a user's row with Bloqueio 1 withdraws a profile grant.
//
// The check query gives one row per holder (profile, user) and action, each with UsuarioBloqueado 1
// when the user blocks the action (the same value on every row), ordered by the action: no row means
// no grant.
#include <cstdint>
#include <string>

namespace db {
class Connection;
}

namespace host {

// The user's profile (:IdUser), first row.
extern const char* const kSqlPerfil;
// The check of one action of the point of sale (module "SISPDV"): :User_Id, :Perfil_Id, :Permissao.
extern const char* const kSqlPermissao;
// The same rows for every action of one module: :User_Id, :Perfil_Id, :Modulo. An action held by the
// profile and by the user comes twice.
extern const char* const kSqlPermissoesDoModulo;

// The rule for `Permissao` with the profile the caller gives.
bool PermissaoConcedidaNoPerfil(db::Connection* conexao, std::int32_t IdUser, std::int32_t IdPerfil,
                                const std::string& Permissao);

// The rule with the user's own profile. A user without a profile (no row, or profile 0) is refused
// with "não foi possível determinar o perfil do Usuário!" and "Tente novamente por favor." on two
// lines, not answered false.
bool PermissaoConcedida(db::Connection* conexao, const std::string& Permissao, std::int32_t IdUser);

} // namespace host
