#pragma once
// TSMPrincipal: the main session module of the point of sale. One instance per client session; other
// modules create one for a call when they need one of its answers.
//
// Conventions: the module keeps no query or connection between calls; the shared business facts it
// answers are those of the service object (KorvaneServidor), asked in the calling session.
#include "platform/rpc/Out.h"
#include "platform/rpc/Session.h"
#include "platform/rtl/Variant.h"

#include <cstdint>

#include <string>

class TSMPrincipal : public rpc::TDSServerModule {
public:
    TSMPrincipal();
    ~TSMPrincipal() override;

    // Nothing is held between calls: nothing to close.
    void DSServerModuleDestroy();

    // ---- Boarding-fee tickets -----------------------------------------------------------------------
    // Whether the company has an active electronic turnstile at the agency that counts (the issuing
    // agency or the boarding agency, by the parameter HabilitarCatracaEletronicaEmitente).
    bool VerificarEmissaoTaxaVirtual(const std::string& pEmpresa, const std::string& pAgenciaEmbarque,
                                     const std::string& pAgenciaEmitente);

    // ---- Login and user sessions ----------------------------------------------------------------
    // The login checks answer yes or no; the texts in pMsg are for the user. A password matches its
    // stored scramble byte for byte; logins compare as the collation does (case ignored).
    bool VerificaLogin(const std::string& Usuario, const std::string& Senha);
    bool VerificaLoginNew(const std::string& pUsuario, const std::string& pSenha, rpc::Out<std::string>& pMsg);
    bool VerificaLoginNew2(const std::string& pUsuario, const std::string& pSenha, rpc::Out<std::string>& pMsg,
                           rtl::Variant& Sessao);
    bool VerificaLoginNew3(const std::string& pUsuario, const std::string& pSenha, const std::string& pVersao,
                           rpc::Out<std::string>& pMsg, rtl::Variant& Sessao);
    bool VerificaLoginTerminalSeccionamento(const std::string& pUsuario, const std::string& pSenha,
                                            const std::string& pVersao, const std::string& pTerminal,
                                            const std::string& pNumeroHD, rpc::Out<std::string>& pMsg,
                                            rtl::Variant& Sessao);
    // True, or raises: an active user with that password who may use pPermissao in the point of sale.
    bool VerificaLoginPermissao(const std::string& pUsuario, const std::string& pSenha, const std::string& pPermissao);
    // "CodigoSAT - NAME" of the user's employee, or raises.
    bool VerificaLoginDadosAutorizacao(const std::string& pUsuario, rpc::Out<std::string>& pAutorizadoPor);
    // Who holds a permission of the point of sale (active users and profiles, not blocked).
    rtl::Variant ConsultarPermissoes(const std::string& pObjName);
    // Session packets: of a login; of a login with its agency's terminal of that name; of an employee.
    rtl::Variant ConfiguraSessao(const std::string& Usuario);
    rtl::Variant ConfigurarSessaoTerminal(const std::string& Usuario, const std::string& Terminal);
    rtl::Variant ConfigurarSessaoFuncionario(const std::string& CodigoSAT);
    // The user's one terminal (UsuarioSecao): registered, taken over, removed, asked about.
    bool RegistrarSecaoUsuario(std::int32_t pUsuario_Id, const std::string& pTerminal, const std::string& pNumeroHD,
                               rpc::Out<std::string>& pMsg);
    std::int32_t RegistrarSecaoUsuario_v2(std::int32_t pUsuario_Id, const std::string& pTerminal,
                                          const std::string& pNumeroHD, rpc::Out<std::string>& pMsg);
    void RemoverSecaoUsuario(std::int32_t pUsuario_Id);
    void RemoverSecaoUsuario_v2(std::int32_t pUsuarioSecao_Id);
    bool ExisteSecaoUsuario(std::int32_t pUsuarioSecao_Id);

    // ---- Terminals ---------------------------------------------------------------------------------
    bool RegistrarTerminal(std::int32_t pSeccionamento_Id, const std::string& pTerminal);
    bool RegistrarTerminal_v2(std::int32_t pSeccionamento_Id, const std::string& pTerminal, std::int32_t pPdv);
    bool RegistrarTerminal_v3(std::int32_t pSeccionamento_Id, const std::string& pTerminal,
                              const std::string& pNumeroHD, std::int32_t pPdv);
    // True, or raises on missing data or a database error.
    bool RegistrarTerminal_v4(std::int32_t pSeccionamento_Id, const std::string& pTerminal,
                              const std::string& pNumeroHD, const std::string& pVersao, std::int32_t pPdv);
    // The client's application server (ServidorConexao id, 0 when none could be given); never raises.
    std::int32_t VerificarConexaoDataSnap(std::int32_t pTerminal, const std::string& sIPCliente,
                                          rpc::Out<std::string>& sIPServidor);
    // Keeps the first screen size recorded for a terminal.
    void GravarTamanhoTela(std::int32_t Seccionamento_Id, std::int32_t Tamanho_Largura, std::int32_t Tamanho_Altura,
                           const std::string& Terminal_Nome);
    // Whether the terminal may be used at the agency: always outside the restricted agencies; there,
    // by its newest situation row, whose digest must match (a forged row raises).
    bool TerminalAutorizado(std::int32_t pTerminal_Id, const std::string& pSeccionamento_Codigo);
    // SHA-256 of the text, "|" and the installation's salt, in 64 lower-case hexadecimal characters.
    static std::string GerarChaveSistema(const std::string& Texto);

private:
    // The login's own terminal row: found, or created when agency, name and serial are given, with
    // the client's address refreshed; 0 when there is none.
    std::int32_t TerminalDoLogin(std::int32_t pSeccionamento_Id, const std::string& pTerminal,
                                 const std::string& pNumeroHD, const std::string& pVersao);
    // The checks shared by the login generations (see uSMPrincipalLogin.cpp).
    struct TLoginUsuario;
    bool LocalizarUsuario(const std::string& pUsuario, const std::string& pSenha, bool distinguirSenha,
                          TLoginUsuario& u, std::string& msg);
    bool VerificarLoginComum(const std::string& pUsuario, const std::string& pSenha, bool distinguirSenha,
                             std::string& msg, rtl::Variant* Sessao);
    void AvisoVencimentoSenha(std::int32_t Usuario_Id, std::string& msg);
    void VerificarAfastamento(const std::string& pUsuario, std::string& msg);
    void VerificarSeccionamento(const std::string& Secc_Codigo, std::int32_t DiaLimite, std::string& msg);
public:
};

// Registers the server class DSCPrincipal (module TSMPrincipal) and its published methods.
namespace rpc {
class TDSServer;
}
void RegistrarSMPrincipal(rpc::TDSServer& server);
