// TSMManutencaoSuporte: the support gate, the audit writer and the transaction frame that every
// correction of the module uses.
#include "modules/manutencao/uSMManutencaoSuporte.h"

#include "common/ZuDialogs.h"
#include "host/uLogSistema.h"
#include "host/uPermissao.h"
#include "host/uSMContainer.h"
#include "host/uUsuarioSessao.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/rtl/StrUtils.h"

namespace {

// The grant holds when one of the module's rows names the action (in any case, as the database
// compares it) and the user does not block it.
bool Concedida(db::Connection* conexao, std::int32_t usuario)
{
    db::Query perfil;
    perfil.SetConnection(conexao);
    perfil.SetSQL(host::kSqlPerfil);
    db::AssignParams(perfil.Params(), {{"IdUser", usuario}});
    perfil.Open();
    // No user row, or a NULL or 0 profile: no profile to hold the grant.
    const std::int32_t perfil_Id = perfil.IsEmpty() ? 0 : perfil.Fields(0).AsInteger();
    if (perfil_Id == 0) return false;

    db::Query linhas;
    linhas.SetConnection(conexao);
    linhas.SetSQL(host::kSqlPermissoesDoModulo);
    db::AssignParams(linhas.Params(), {{"User_Id", usuario},
                                       {"Perfil_Id", perfil_Id},
                                       {"Modulo", std::string(TSMManutencaoSuporte::kModuloPermissao)}});
    linhas.Open();
    for (linhas.First(); !linhas.Eof(); linhas.Next())
        if (rtl::SameText(linhas.FieldByName("ObjName").AsString(), TSMManutencaoSuporte::kPermissaoSuporte))
            return linhas.FieldByName("UsuarioBloqueado").AsInteger() == 0;
    return false;
}

} // namespace

TSMManutencaoSuporte::TSMManutencaoSuporte() = default;

TSMManutencaoSuporte::~TSMManutencaoSuporte() = default;

std::int32_t TSMManutencaoSuporte::VerificarPermissaoSuporte()
{
    const std::int32_t usuario = host::UsuarioLogado();
    if (usuario == 0 || !Concedida(KorvaneServidor->ConexaoMysqlLeitura(), usuario)) GerarErro(kSemPermissao);
    return usuario;
}

std::int32_t TSMManutencaoSuporte::VerificarPermissaoSuporte(std::int32_t Usuario_Id)
{
    // A client cannot act in another user's name: the id it passes must be the logged-in user's.
    if (Usuario_Id != host::UsuarioLogado()) GerarErro(kSemPermissao);
    return VerificarPermissaoSuporte();
}

void TSMManutencaoSuporte::RegistrarLogSuporte(const std::string& Texto, const std::string& Mensagem,
                                               std::int32_t Usuario_Id)
{
    host::GravarLogSistema("ZGV XE", "Manutenção suporte", Texto, Mensagem, 0, Usuario_Id);
}

void TSMManutencaoSuporte::EmTransacao(const std::function<void()>& corpo)
{
    db::Connection* conexao = KorvaneServidor->ConexaoMysqlGravacao();
    conexao->StartTransaction();
    try {
        corpo();
        conexao->Commit();
    } catch (...) {
        conexao->Rollback();
        throw;
    }
}
