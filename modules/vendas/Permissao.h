#pragma once
// The permission rule of client actions of the point of sale, shared by the sales and the agency
// modules (each runs it on its own connection): the user holds the action when the user's profile
// or the user has a grant row for it in module "SISPDV" and the user has no blocking row for it. A
// user without a profile (no row, or profile 0) is refused with an error, not answered false.
#include <cstdint>
#include <string>

namespace db {
class Connection;
}

namespace vendas {

// Its two statements: the user's profile (:IdUser), then the grant rows with the user's blocking flag
// (:User_Id, :Perfil_Id, :Permissao).
extern const char* const kSqlPerfil;
extern const char* const kSqlPermissao;

bool PermissaoConcedida(db::Connection* conexao, const std::string& Permissao, std::int32_t IdUser);

} // namespace vendas
