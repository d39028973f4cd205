#pragma once
// TSMPrincipal: the main session module of the point of sale. One instance per client session; other
// modules create one for a call when they need one of its answers.
//
// Conventions: the module keeps no query or connection between calls; the shared business facts it
// answers are those of the service object (KorvaneServidor), asked in the calling session.
#include "platform/db/Params.h"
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
