#pragma once
// TSMUsuario: user administration of the point of sale. It lists and changes what each user may do in
// the point-of-sale client (module "SISPDV"), manages the access profiles that group those
// permissions, clones one user's permissions onto another, keeps the history of permission changes,
// changes passwords with their history, moves users between agencies, and tells a workstation its
// electronic-ticket series per company. It also answers the permission check that other modules ask
// (the rule in host/uPermissao.h). One instance per client session; other modules create one in process.
//
// Conventions of every method:
//   - each call makes its own query on the calling session's read or write connection and frees it;
//   - every value from the caller is bound as a statement parameter, never pasted into the text; a
//     client's `Filtro` is read as a structured restriction (host/uFiltroEstruturado.h);
//   - a single permission change runs in one transaction together with its history row (Tipo 11); a
//     clone and a password change run in one transaction each and answer false, with every row left
//     as it was, when anything inside fails;
//   - stored passwords never leave the server: a client sends the password it wants compared and gets
//     the answer only, compared in the stored (scrambled) form byte for byte, as the login compares;
//   - the administration methods trust their caller (the session held by the client), as every module
//     does: they check no right of the acting user;
//   - messages are raised through the framework's error routines and reach the client unchanged.
//
// Families, one source file each: the permission checks (uSMUsuarioVerificacao.cpp), permission
// changes (uSMUsuarioPermissao.cpp), listings and the permission provider (uSMUsuarioListagem.cpp),
// profiles, clones and agencies (uSMUsuarioPerfil.cpp), passwords (uSMUsuarioSenha.cpp), the
// electronic-ticket series (uSMUsuarioSerieBPe.cpp). The server class and its published methods are
// registered in uSMUsuarioRegistro.cpp.
#include "platform/db/DataSetProvider.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/rpc/Out.h"
#include "platform/rpc/Session.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace rpc {
class TDSServer;
}

class TSMUsuario : public rpc::TDSServerModule {
public:
    // The module class name the point of sale addresses (host::CreateServerClass reads it).
    static constexpr std::string_view ClassName = "TSMUsuario";

    TSMUsuario();
    ~TSMUsuario() override;

    // Binds the design-time queries to the calling session's write connection (at creation and
    // before every provider call).
    void DSServerModuleCreate();
    // Closes every design-time query.
    void DSServerModuleDestroy();

    // ---- Design-time queries and the providers ---------------------------------------------------
    db::Query QPerfil;      // IdUser, Nome, Tipo of the Usuarios rows of one Tipo, by Nome
    db::TDataSetProvider dspPerfil;
    db::Query QUsuario;     // no statement: the provider answers an empty packet and refuses updates
    db::TDataSetProvider dspUsuario;
    db::Query QPermissoes;  // set by CarregarPermissoes
    db::TDataSetProvider dspPermissoes;

    // ---- Permission checks -----------------------------------------------------------------------
    bool VerificarPermissaoUsuarioPerfil(std::int32_t IdUser, std::int32_t IdPerfil, const std::string& ObjName);
    bool ExistePermissao(const std::string& ObjName, std::int32_t IdUser);
    rtl::Variant AplicarPerfil(std::int32_t IdUser, std::int32_t Perfil, const std::string& Modulo);

    // ---- Permission changes ----------------------------------------------------------------------
    void InserePermissaoPerfil(std::int32_t IdUser, const std::string& ObjName);
    void InserePermissaoUsuario(std::int32_t IdUser, std::int32_t IdPerfil, const std::string& ObjName,
                                std::int32_t Usuario_Id);
    bool DesativarPermissao(std::int32_t IdUser, const std::string& ObjName, std::int32_t Usuario_Id);
    void DeletarPermissoes(std::int32_t IdUser, const std::string& Modulo, const std::string& ObjName,
                           std::int32_t Usuario_Id);
    void GravarHistoricoPermissao(std::int32_t pUsuario, const std::string& pEntidade, const std::string& pAtributo,
                                  std::int32_t pChave, const std::string& pOperacao, std::int32_t pTipo,
                                  const std::string& pValor);

    // ---- Listings --------------------------------------------------------------------------------
    rtl::Variant PermissoesExtrasHabilitadas(std::int32_t IdUser, const std::string& ObjName);
    rtl::Variant PermissoesExtrasDesabilitadas(std::int32_t IdUser, const std::string& ObjName);
    rtl::Variant CarregarListagemPermissoes(std::int32_t Usuario_Id, std::int32_t Perfil_Id, bool SomentePerfis,
                                            const std::string& CEEM_Descricao, const std::string& MenuAcoes);
    rtl::Variant CarregarHistoricoPermissao(std::int32_t User, const std::string& FiltroPermissao,
                                            const std::string& FiltroData);
    void CarregarPermissoes(const std::string& Filtro, std::int32_t IdUser);

    // ---- Profiles, clones and agencies -----------------------------------------------------------
    bool InserirPerfil(const std::string& Perfil, const std::string& Tipo);
    void AtualizarPerfil(const std::string& pLogin, std::int32_t pPerfil_Id, std::int32_t Usuario_Id);
    void AtualizarSeccionamento(const std::string& Login, const std::string& Seccionamento_Codigo);
    std::string PerfilSetText(std::int32_t pId);
    std::string PerfilUsuarioSetText(std::int32_t pId);
    bool ClonarPerfilUsuario(std::int32_t pIdOrigem, std::int32_t pPerfilOrigem, std::int32_t pIdDestino,
                             std::int32_t pPerfilDestino);
    bool ClonarPerfilUsuario_v2(std::int32_t pIdOrigem, std::int32_t pPerfilOrigem, std::int32_t pIdDestino,
                                std::int32_t pPerfilDestino, std::int32_t pUsuario_Id);

    // ---- Passwords -------------------------------------------------------------------------------
    bool AtualizarSenhaUsuario(const std::string& Senha, const std::string& Login, std::int32_t IdUser);
    void LogAlteracaoSenha(std::int32_t Usuario_Id, std::int32_t Usuario_Id_Alterador);
    bool SenhaUsuario(std::int32_t IdUser, const std::string& Senha);
    bool SenhaAnterior(std::int32_t IdUser, const std::string& Senha);

    // ---- Electronic-ticket series of a workstation -----------------------------------------------
    bool BPe_VerificarSerie(const std::string& pUF, const std::string& pMAC, rpc::Out<rtl::Variant>& Dados);

protected:
    void BeforeProviderCall(db::TDataSetProvider& provider) override;

private:
    void MontarProviders();
    // Before dspPermissoes sends records: OwnerData [Filtro, IdUser] prepares QPermissoes.
    void dspPermissoesBeforeGetRecords(rtl::Variant& OwnerData);
    // Gives QPermissoes the statement and values of CarregarPermissoes, without opening it.
    void PrepararPermissoes(const std::string& Filtro, std::int32_t IdUser);

    static constexpr bool R = false;
    static constexpr bool W = true;
    std::unique_ptr<db::Query> Abrir(bool gravacao, const std::string& sql, const db::TParamValues& params);
    // Runs a statement on the write connection; the rows it changed (matched).
    std::int64_t Executar(const std::string& sql, const db::TParamValues& params);
    // Makes the user's rows for ObjName one row with that Bloqueio (inside the caller's transaction).
    void UmaLinhaDoUsuario(std::int32_t IdUser, const std::string& ObjName, int Bloqueio);
    // The clone of both generations; `historico` writes the history rows and database log of the
    // second.
    bool Clonar(std::int32_t pIdOrigem, std::int32_t pPerfilOrigem, std::int32_t pIdDestino,
                std::int32_t pPerfilDestino, bool historico, std::int32_t pUsuario_Id);
};

void RegistrarSMUsuario(rpc::TDSServer& server);
