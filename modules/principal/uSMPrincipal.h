#pragma once
// TSMPrincipal: the main session module of the point of sale. One instance per client session; other
// modules create one for a call when they need one of its answers.
//
// Conventions: the module keeps no query or connection between calls (the parameter provider's
// queries are bound to the session's write connection for each provider call); the shared business facts it
// answers are those of the service object (KorvaneServidor), asked in the calling session.
#include "platform/db/DataSetProvider.h"
#include "platform/db/Query.h"
#include "platform/rpc/Out.h"
#include "platform/rpc/Session.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <memory>
#include <string>

namespace boost::json {
class object;
}
class TRespostaEmbarqueVirtual;
class TVigencia;

class TSMPrincipal : public rpc::TDSServerModule {
public:
    TSMPrincipal();
    ~TSMPrincipal() override;

    // Closes the queries of the parameter provider (nothing else is held between calls).
    void DSServerModuleDestroy();

    // ---- Boarding-fee tickets -----------------------------------------------------------------------
    // Whether the company has an active electronic turnstile at the agency that counts (the issuing
    // agency or the boarding agency, by the parameter HabilitarCatracaEletronicaEmitente).
    bool VerificarEmissaoTaxaVirtual(const std::string& pEmpresa, const std::string& pAgenciaEmbarque,
                                     const std::string& pAgenciaEmitente);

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
    rtl::TDateTime DataServidor();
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

private:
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
};

// Registers the server class DSCPrincipal (module TSMPrincipal) and its published methods.
namespace rpc {
class TDSServer;
}
void RegistrarSMPrincipal(rpc::TDSServer& server);
