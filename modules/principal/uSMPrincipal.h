#pragma once
// TSMPrincipal: the main session module of the point of sale. One instance per client session; other
// modules create one for a call when they need one of its answers.
//
// Conventions: the module keeps no query or connection between calls; the shared business facts it
// answers are those of the service object (KorvaneServidor), asked in the calling session.
#include "platform/db/Params.h"
#include "platform/rpc/Out.h"
#include "platform/rpc/Session.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <memory>
#include <string>

class TClassLocalidade;
class TClassPais;
class TClassRegiao;
namespace db {
class Query;
}
namespace rpc {
template <class T>
class Out; // platform/rpc/Convert.h
}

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
    // ---- Reference look-ups ---------------------------------------------------------------------
    // Agencies, companies, lines, tax numbers, localities, countries, regions and postal codes, the
    // contingency data of the electronic ticket and an agency's voucher trips. Each call makes its
    // own query on the session's read or write connection, every value bound; a look-up that finds
    // nothing gives its no-row value or raises its message (uSMPrincipalReferencias.cpp,
    // uSMPrincipalLocalidade.cpp, uSMPrincipalContingencia.cpp).
    std::int32_t Secc_Id(const std::string& Codigo);
    std::int32_t Seccionamento_Id(const std::string& Usuario);
    std::int32_t Seccionamento_Id_Usuario(std::int32_t Usuario);
    rtl::TDateTime Seccionamento_DataHora(const std::string& Codigo);
    rtl::Variant SeccionamentoSimples();
    // The coordinates of the agency's town; 0 and 0 when there are none or on any error.
    void RetornaGeoLocalizacaoSeccionamento(const std::string& pSeccionamento_Codigo, rpc::Out<double>& pX,
                                            rpc::Out<double>& pY);
    // "2" same state, "3" two states of one country, "4" two countries, "" an unknown code.
    std::string CalcTipLin(const std::string& Origem, const std::string& Destino);
    // False with the reason in pMsg when the agency is blocked or, being outsourced or a travel
    // agency, has no contract in force for the coming PrazoLimiteEmDiasParaAcessoTerceiroVencido days.
    bool ValidarSituacaoSeccionamento(std::int32_t pSeccionamento_Id, rpc::Out<std::string>& pMsg);
    bool ExisteEmpresaAgenciadoraNFSe(const std::string& pEmpresa_Codigo, const std::string& pSeccionamento_Codigo);
    std::string Empresa_Nome(const std::string& Codigo);
    std::string Empresa_NomeUsual(const std::string& Codigo);
    std::string Empresa_CNPJ(const std::string& Codigo);
    // Whether a person has the CPF (up to 11 characters) or CNPJ, looked up in its masked form.
    bool ExistsCPF_CNPJ(const std::string& CPF_CNPJ);
    std::string Linha_Descricao(const std::string& Codigo);
    std::string Prefixo_Linha(const std::string& Linha_Codigo, const std::string& Categoria_Codigo);
    std::string PoderConcedente_Descricao(std::int32_t Id);
    std::string MapaViagem(std::int32_t Viagem_Id);
    std::shared_ptr<TClassLocalidade> SetLocalidade(const std::string& Text);
    // The first of the operational unit, community post box, large user, street and whole-town codes
    // that matches.
    std::shared_ptr<TClassLocalidade> SetLogradouro_CEP(const std::string& CEP);
    std::shared_ptr<TClassPais> SetPais(const std::string& Text);
    std::shared_ptr<TClassRegiao> SetRegiao(const std::string& Text);
    void CarregarDadosBPeContingencia(rpc::Out<rtl::Variant>& Seccionamento, rpc::Out<rtl::Variant>& Emitente,
                                      rpc::Out<rtl::Variant>& Linha, rpc::Out<rtl::Variant>& LinhaCategoria);
    rtl::Variant ConfigEmitirVoucherImprimir(std::int32_t iSeccionamento_Id);
    // The database server's clock (the write connection's CURRENT_TIMESTAMP).
    rtl::TDateTime DataServidor();

private:
    static constexpr bool R = false; // the session's read connection
    static constexpr bool W = true;  // the session's write connection
    // A query on the calling session's read (false) or write (true) connection, opened with the text.
    std::unique_ptr<db::Query> Abrir(bool gravacao, const std::string& sql, const db::TParamValues& params);
};

// Registers the server class DSCPrincipal (module TSMPrincipal) and its published methods.
namespace rpc {
class TDSServer;
}
void RegistrarSMPrincipal(rpc::TDSServer& server);
