// TSMUsuario: the permission checks, all on the one rule of host/uPermissao.h.
#include "common/ZuDialogs.h"
#include "host/uPermissao.h"
#include "host/uSMContainer.h"
#include "modules/usuario/uSMUsuario.h"

bool TSMUsuario::VerificarPermissaoUsuarioPerfil(std::int32_t IdUser, std::int32_t IdPerfil, const std::string& ObjName)
{
    return host::PermissaoConcedidaNoPerfil(KorvaneServidor->ConexaoMysqlGravacao(), IdUser, IdPerfil, ObjName);
}

// Whatever its Bloqueio: a grant or a block row of the user's own.
bool TSMUsuario::ExistePermissao(const std::string& ObjName, std::int32_t IdUser)
{
    return !Abrir(R,
                  "SELECT 1 FROM Permissoes WHERE IdUser = :IdUser AND Modulo = 'SISPDV' AND ObjName = :ObjName"
                  " LIMIT 1",
                  {{"IdUser", IdUser}, {"ObjName", ObjName}})
                ->IsEmpty();
}

rtl::Variant TSMUsuario::AplicarPerfil(std::int32_t IdUser, std::int32_t Perfil, const std::string& Modulo)
{
    if (Perfil == 0) GerarErro("Não foi possível determinar o perfil do usuário!\rTente novamente por favor.");
    return KorvaneServidor->ResultOleVariant(host::kSqlPermissoesDoModulo,
                                             {{"User_Id", IdUser}, {"Perfil_Id", Perfil}, {"Modulo", Modulo}});
}
