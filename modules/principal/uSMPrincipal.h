#pragma once
// TSMPrincipal: the main session module of the point of sale. One instance per client session; other
// modules create one for a call when they need one of its answers.
//
// Conventions: the module keeps no query or connection between calls (the parameter provider's
// queries are bound to the session's write connection for each provider call); the shared business facts it
// answers are those of the service object (KorvaneServidor), asked in the calling session.
#include "platform/db/Params.h"
#include "platform/db/DataSetProvider.h"
#include "platform/db/Query.h"
#include "platform/rpc/Out.h"
#include "platform/rpc/Session.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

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
namespace boost::json {
class object;
}
class TRespostaEmbarqueVirtual;
class TVigencia;

class TSMPrincipal : public rpc::TDSServerModule {
public:
    // The module class name the point of sale addresses (host::CreateServerClass reads it).
    static constexpr std::string_view ClassName = "TSMPrincipal";

    TSMPrincipal();
    ~TSMPrincipal() override;

    // Closes the queries of the parameter provider (nothing else is held between calls).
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

    // ---- Point-of-sale versions (uSMPrincipalVersao.cpp) ----------------------------------------
    // A release is offered when its build number is above the client's and the major numbers are
    // equal; an agency release, when there is one, decides alone. Database errors are logged and
    // answer false. The download address is the INI setting ClientHostUpdate.
    bool VersaoDisponivelPdv_v2(const std::string& pVersao, const std::string& pTerminalNome,
                                const std::string& pNumeroHD, bool pCritica, rpc::Out<std::string>& sHost,
                                rpc::Out<std::string>& sArquivoZip);
    bool VersaoDisponivelPdv(const std::string& pVersao, const std::string& pTerminalNome,
                             const std::string& pNumeroHD, rpc::Out<std::string>& sHost,
                             rpc::Out<std::string>& sArquivoZip);
    // Against the refused version (VersaoNegada), or the manual-installation message when
    // ExibeExcecaoUpdate is set.
    std::string VersaoDisponivel(const std::string& Arquivo);
    // Against the required version (VersaoPDV).
    std::string VersaoDisponivelHostAtualizacao(const std::string& Arquivo, rpc::Out<std::string>& sHost);
    // Remembers the client's file name for EnviarAtualizacao; the client's path names a file of the
    // client's machine, so the server never opens it.
    bool VerificarVersao(const std::string& Arquivo);
    // Files of the update folder as a packed parameter list with the one parameter "UPDATE".
    rtl::Variant EnviarAtualizacao();
    rtl::Variant EnviarNovaVersao(const std::string& Arq);
    rtl::Variant EnviarArquivo();
    bool NovoModeloUpdate();
    // ---- Other services (uSMPrincipalServicos.cpp) ------------------------------------------------
    // The parameter table for the point of sale, read only, without the credential rows.
    db::TDataSetProvider DSPParametro;
    void ZuWinCmd(const std::string& Comando);
    std::string GerarNumRmd(rtl::TDateTime dVenda, const std::string& cTipoBilh, const std::string& cTipLin,
                            const std::string& cClass, const std::string& cTipoSI, const std::string& cCodOAg,
                            const std::string& cCodAgExt);
    std::string TipoRMD(const std::string& CodigoSAT);
    boost::json::object DataSNAPStatus();
    void StatusServidor(rpc::Out<std::int32_t>& QtdMaster, rpc::Out<std::int32_t>& QtdSlave,
                        rpc::Out<std::int32_t>& QtdQuelma, rpc::Out<std::string>& IPMaster,
                        rpc::Out<std::string>& IPSlave, rpc::Out<std::string>& IPQuelma,
                        rpc::Out<std::int32_t>& PortaMaster, rpc::Out<std::int32_t>& PortaSlave,
                        rpc::Out<std::int32_t>& PortaQuelma);
    bool Ativo();
    [[noreturn]] void Msg(const std::string& Msg);
    bool GravaPesquisaSatisfacao(std::int32_t usuario);
    std::string GravarRamalFuncionario(std::int32_t Funcionario_Id, const std::string& Ramal);
    // The softphone password is never handed out: Senha is always empty.
    std::string ConsultarRamalFuncionario(std::int32_t Funcionario_Id, rpc::Out<std::string>& Usuario,
                                          rpc::Out<std::string>& Senha, rpc::Out<std::string>& URL);
    rtl::Variant RetornarIconeKorvane();
    std::int32_t VigenciaDataDlg(const std::shared_ptr<TVigencia>& pVigencia);
    // The ticket's boarding-fee proof (TSMEmbarqueVirtual.QRCode with the ticket's regulator and the
    // distance cut to whole kilometres); pAgenciaEmitente is not used.
    std::shared_ptr<TRespostaEmbarqueVirtual> DadosEmissaoTaxaVirtual(const std::string& pEmpresa,
                                                                     const std::string& pAgenciaEmbarque,
                                                                     const std::string& pAgenciaEmitente,
                                                                     double pKmPercurso, std::int32_t pPassagem_Id);
    // One value of a table: plain identifiers for the table and column, the filter in the structured
    // form (host/uFiltroEstruturado.h), and the client-read rule of host/uParametrosReservados.h.
    bool DBMisc_Exists(const std::string& TableName, const std::string& Filter);
    std::string DBMisc_String(const std::string& Campo, const std::string& Tabela, const std::string& Filtro);
    std::int32_t DBMisc_Integer(const std::string& Campo, const std::string& Tabela, const std::string& Filtro);

protected:
    void BeforeProviderCall(db::TDataSetProvider& provider) override;
    // The queries of DSPParametro: the parameters and, nested in each, the agencies it applies to.
    db::Query QParametro;
    db::Query QSeccionmanento;
    void MontarDSPParametro();
    void DSServerModuleCreate();
    // Set by VerificarVersao: the client's file and the update folder.
    std::string FArquivo;
    std::string FPasta;
    bool VersaoDisponivelPdvComum(const std::string& pVersao, const std::string& pTerminalNome,
                                  const std::string& pNumeroHD, bool pCritica, bool porVersao,
                                  rpc::Out<std::string>& sHost, rpc::Out<std::string>& sArquivoZip);
private:
    static constexpr bool R = false; // the session's read connection
    static constexpr bool W = true;  // the session's write connection
    // A query on the calling session's read (false) or write (true) connection, opened with the text.
    std::unique_ptr<db::Query> Abrir(bool gravacao, const std::string& sql, const db::TParamValues& params = {});
};

// Registers the server class DSCPrincipal (module TSMPrincipal) and its published methods.
namespace rpc {
class TDSServer;
}
void RegistrarSMPrincipal(rpc::TDSServer& server);
