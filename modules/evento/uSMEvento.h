#pragma once
// TSMEvento: the look-up module that answers the point of sale's field events (an operator types a
// code and the client looks it up, validates it and gets the row, one value or a yes/no answer), and
// the small checks and values that the sales flow needs. Other modules and the service create it in
// process in the same session and call its methods directly.
//
// Conventions of every method:
//   - each call makes its own query on the calling session's read or write connection and frees it;
//   - every value from the caller is bound as a statement parameter, never pasted into the text;
//   - a scalar read that finds no row gives the method's no-row value (empty text, 0, false) or raises
//     its message; a packet look-up that finds none gives an empty packet, a validating one (a
//     method named …SetText with a message) raises the message;
//   - messages are raised through the framework's error routines and reach the client unchanged;
//   - a `Filtro` is read as a structured restriction (EventoFiltro.h), never run as text.
//
// The methods are grouped by family, one source file each: agencies (uSMEventoSeccionamento.cpp),
// localities and states (uSMEventoLocalidade.cpp), parameters (uSMEventoParametro.cpp), lines,
// schedules, trips and vehicles (uSMEventoLinhas.cpp), trip reasons and payments
// (uSMEventoPagamentos.cpp), taxes, sold tickets, products and rules by date (uSMEventoTributos.cpp),
// people, employees, users and contracts (uSMEventoPessoas.cpp), special passes (uSMEventoPasses.cpp)
// and the e-mail outbox (uSMEventoEmail.cpp). The server class and its published methods are
// registered in uSMEventoRegistro.cpp.
#include "platform/db/Params.h"
#include "platform/rpc/Session.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace data {
class TDataSet;
}
namespace db {
class Query;
}
namespace rpc {
template <class T>
class Out; // platform/rpc/Convert.h
}
class TEnviarEmail; // common/uTipo.h
class TTipoRmd;     // common/uTipo.h

class TSMEvento : public rpc::TDSServerModule {
public:
    // The module class name the point of sale addresses (host::CreateServerClass reads it).
    static constexpr std::string_view ClassName = "TSMEvento";

    TSMEvento();
    ~TSMEvento() override;

    // Closes the module's own queries and client datasets (it owns none between calls).
    void DSServerModuleDestroy();

    // ---- Agencies ----------------------------------------------------------------------------
    std::int32_t Seccionamento_Id(const std::string& Codigo);
    std::string Seccionamento_Tipo(const std::string& Codigo);
    std::int32_t Seccionamento_BloqueioReservaPoltrona(const std::string& Codigo);
    std::string Seccionamento_UF(const std::string& Codigo);
    std::string SeccionamentoUF(const std::string& Codigo);
    std::int32_t Seccionamento_TimeZone(const std::string& Codigo);
    rtl::TDateTime Seccionamento_DataHora(const std::string& Codigo);
    std::int32_t Seccionamento_Fuso(const std::string& Codigo);
    rtl::Variant SeccionamentoSetText(const std::string& Text, const std::string& Filtro);
    bool SeccionamentoBloqueadoVendaGratuidade(const std::string& sCodigo);
    bool AgenciaBloqueadaVendaDinheiro(std::int32_t iSeccionamento_Id);
    bool AgenciaAtendeZuCARD(const std::string& sSeccionamento_Codigo);
    bool VerificarIntermediacaoAtiva(const std::string& Seccionamento_Codigo);
    std::string VerificarIntermediacaoTipoTrecho(const std::string& Seccionamento_Codigo);
    bool VerificarSeEmiteTaxaEmbarque(std::int32_t pSeccionamento_Id);
    std::int32_t VerificarSeccionamentoRegiao(std::int32_t Seccionamento_Id);
    std::string PessaEmpresaSeccionamentoEmitente(const std::string& sSeccionamento_Codigo);

    // ---- Localities, states and countries ------------------------------------------------------
    rtl::Variant LocalidadeSetText(const std::string& Text);
    rtl::Variant LocalidadeBairroSetText(const std::string& Text);
    rtl::Variant LocalidadeLogradouroSetText(const std::string& Text);
    rtl::Variant UFSetText(const std::string& Text, const std::string& Filtro);
    rtl::Variant UFPaisSetText(std::int32_t Pais_Id);
    rtl::Variant UF_ContingenciaManual();
    // Fills fields of the caller's client dataset from a state abbreviation (in process only: a
    // client dataset does not travel).
    void UFFiltroSetText(data::TDataSet& cds, const std::string& CampoId, const std::string& CampoSigla,
                         const std::string& CampoNome, const std::string& CampoPais, const std::string& Sigla,
                         const std::string& Filtro, const std::string& MsgNaoCad);

    // ---- Parameters and the agency restriction ---------------------------------------------------
    // The value of a Parametro row for an agency, as stored; in process, for the other modules.
    std::string Parametro(const std::string& Nome, const std::string& Seccionamento_Codigo);
    // The same for a client: parameters that hold credentials (host/uParametrosReservados.h) are
    // refused and never returned.
    std::string ParametroCliente(const std::string& Nome, const std::string& Seccionamento_Codigo);
    std::string FiltroSetor(const std::string& CampoSeccionamento_Id);

    // ---- Lines and companies ---------------------------------------------------------------------
    // The agency's lowest outbound kilometre mark on the line.
    double BuscarSeccKm(const std::string& Seccionamento_Codigo, const std::string& Linha_Codigo);
    // 1 (outbound) or 2, from the marks of origin, destination, boarding and alighting.
    double BuscarSentido(const std::string& Origem, const std::string& Destino, const std::string& Embarque,
                         const std::string& Desembarque, const std::string& Linha_Codigo);
    std::string EmpresaLinha(const std::string& Linha_Codigo);
    std::string CodigoEmpresaLInha(const std::string& Linha_Codigo);
    std::string LinhaSetText(const std::string& Linha_Codigo);
    std::string PrefixoLinha(const std::string& Linha_Codigo, const std::string& Categoria_Codigo);
    bool VerificarLinhaEstadual(const std::string& Linha_Codigo);
    bool VerificarSeLinhaEstadualRondonia(const std::string& Linha_Codigo);
    bool VerificaTrechoEstadual(const std::string& Embarque, const std::string& Desembarque);
    void EmpresaSetText(const std::string& Codigo, rpc::Out<std::int32_t>& Id, rpc::Out<std::string>& Nome,
                        rpc::Out<std::string>& NomeUsual);
    std::string CNPJPessoaEmpresa(const std::string& Codigo);

    // ---- Schedules, trips and vehicles -------------------------------------------------------------
    rtl::Variant Horario(const std::string& Filtro);
    std::int32_t MapaPoltronaId_Viagem(std::int32_t iViagem_Id);
    rtl::Variant CarregarListaSeccionamentoEmbarqueAlternativo(std::int32_t iViagem_Id,
                                                               const std::string& sCodigo_Embarque);
    bool VerificarVendaMultiplasTarifas(std::int32_t Horario_Id);
    std::string CategoriaSAT_Lista(std::int32_t MapaPoltrona_Id);
    std::string CategoriaSATConvencional();
    std::string CategoriaSetText(const std::string& Text);
    rtl::Variant TipoVeiculoSetText(std::int32_t TipoVeiculo_Id);
    std::string TipoVeiculo_DescricaoReduzida(const std::string& CategoriaSAT);
    std::int32_t TipoVeiculo_Id(const std::string& CategoriaSAT);
    std::string VeiculoPlaca(const std::string& VeiculoCodigo);

    // ---- Trip reasons ("the first" is the lowest Id) -----------------------------------------------
    rtl::Variant ViagemMotivoTipo();
    std::int32_t ViagemMotivoTipo_Id(const std::string& MotivoViagem); // no row: 1
    std::string ViagemMotivoTipo_Descricao(std::int32_t MotivoViagem_Id);
    std::int32_t ViagemMotivoTipo_Id_Default();
    std::string ViagemMotivoTipo_Descricao_Default();
    std::int32_t ViagemMotivoTipo_Acompanhante_Id();
    std::string ViagemMotivoTipo_Acompanhante_Descricao();

    // ---- Payments ------------------------------------------------------------------------------------
    std::string LojaTEF_MultiEmpresa(const std::string& pUF, const std::string& pEmpresa);
    std::string LojaPIX_MultiEmpresa(const std::string& pUF, const std::string& pEmpresa);
    bool UFHabilitado_MultiEmpresa(const std::string& pUF);
    rtl::Variant ListaBandeiraTEF();
    rtl::Variant ListaRedeTEF();
    std::string BandeiraTEF_Descricao(std::int32_t pId);
    std::string RedeTEF_Descricao(std::int32_t pId);
    bool BancoSetText(const std::string& pCodigo, rpc::Out<std::int32_t>& iId, rpc::Out<std::string>& sNome);

    // ---- Taxes -----------------------------------------------------------------------------------------
    double ICMSUFEquivalencia_UF(const std::string& pUF_Origem, const std::string& pUF_Destino);
    double ICMSUFEquivalencia_Seccionamento(const std::string& pOrigem_Codigo, const std::string& pDestino_Codigo);
    rtl::Currency ValorReducaoBaseDeCalculoUF(const std::string& pOrigem_Codigo, const std::string& pDestino_Codigo,
                                              rtl::Currency pValorTarifa);
    // The same from the states (UF.Sigla) of the two stops, for a caller that already read them.
    rtl::Currency ValorReducaoBaseDeCalculoSiglas(const std::string& pUF_Origem, const std::string& pUF_Destino,
                                                  rtl::Currency pValorTarifa);

    // ---- Sold tickets, sale menu, products and rules by date ---------------------------------------
    // Reads the value of a ticket's re-marking and marks it taken.
    double ValorRemarcacao(const std::string& pAgencia, const std::string& pEmpresa, const std::string& pSerie,
                           const std::string& pModelo, const std::string& pBilhete);
    double ValorSubstituicao(const std::string& pEmpresa, const std::string& pSerie, const std::string& pModelo,
                             const std::string& pBilehte);
    std::string TipoBilhete_Descricao(const std::string& pTipoBilhete_Codigo);
    rtl::Variant CarregarAcaoDeVendaNoMenu(const std::string& pAgencia_Codigo);
    rtl::Variant ProdutoSetText(const std::string& Codigo);
    std::string ProdutoDescricaoSetText(const std::string& pCodigo);
    bool VerificaRegraPorDataVigente(std::int32_t Seccionamento_Id, std::int32_t Tipo, rtl::TDateTime DataViagem);

    // ---- People, employees, users, contracts and special passes (uSMEventoPessoas.cpp,
    // uSMEventoPasses.cpp) -----------------------------------------------------------------------
    // People by id, CPF or CNPJ. CPF and CNPJ are stored masked (999.999.999-99, 99.999.999/9999-99);
    // each look-up compares them as its comment says.
    rtl::Variant ClienteSetText(const std::string& Text, const std::string& Filtro);
    rtl::Variant PessoaIDSetTex(std::int32_t Pessoa_Id);
    // A text of fourteen characters once masked (a CPF: eleven digits, or already masked) is compared
    // with the CPF, anything else with the CNPJ; the argument itself, not its masked form, is compared,
    // so eleven bare digits find nobody. pExcept has no effect.
    rtl::Variant PessoaCPF_CNPJSetTex(const std::string& CPF_CNPJ, bool pExcept);
    // Eleven digits are masked before the comparison.
    rtl::Variant PessoaCPFSetText(const std::string& CPF);
    rtl::Variant PessoaFisicaNomeCPF(std::int32_t PessoaFisica_Id);
    // By Id when it is not 0, else by CPF for Tipo "Residencial" or by CNPJ for "Comercial".
    rtl::Variant PessoaSetText(const std::string& CPF_CNPJ, const std::string& Tipo, std::int32_t Id);
    // By Id when it is not 0, else by CPF for Tipo "Residencial".
    rtl::Variant PessoaJovemSetText(const std::string& CPF_CNPJ, const std::string& Tipo, std::int32_t Id);

    // Employees and drivers, by the company's code or the six-digit register code (CodigoSAT).
    rtl::Variant PessoaFuncionarioCodigoSetTex(const std::string& Codigo);
    rtl::Variant FuncionarioSetText(const std::string& Codigo, const std::string& Filtro);
    rtl::Variant MotoristaSetText(const std::string& PessoaFuncionario_Codigo);
    rtl::Variant FuncionarioSatSetText(const std::string& Codigo, const std::string& Filtro);
    std::string Funcionario_NomeUsual(const std::string& Codigo, const std::string& CodigoSAT);
    std::string TipoRmdSetText(const std::string& pCodigo);
    // RMD receives a new object (the caller's), empty when the employee has no RMD type.
    void BuscarTipoRmd(std::shared_ptr<TTipoRmd>& RMD, const std::string& Funcionario_CodigoSAT);

    // Users by login; the re-marking exemption of an employee's own user.
    rtl::Variant UsuarioLoginSetText(const std::string& Text);
    std::string UsuarioNome(const std::string& Login);
    bool VerificarPermissaoIsentarRemarcacao(std::int32_t Pessoa_Id, std::string& Nome);

    // Customers of an approved contract: requisitioned tickets, discount customers.
    bool ContratoRequisitadaPessoa(std::int32_t Pessoa_Id, std::string& Nome, std::string& NomeUsual,
                                   std::string& NumDocto, std::string& RG, std::string& Telefone);
    bool ContratoClientePessoa(std::int32_t Pessoa_Id, std::string& Nome, std::string& NomeUsual,
                               std::string& NumDocto, std::string& RG, std::string& Telefone);

    // Special passes. A pass is current when it is confirmed and one of its validity periods, not
    // cancelled, covers today (an empty start or end is open).
    rtl::Variant NumeroPessoaPasseSetText(const std::string& Numero);
    rtl::Variant VerificarPasseLivreSetText(const std::string& Numero);
    rtl::Variant VerificarPasseLivreNumeroCPFSetText(const std::string& sNumero, const std::string& sCpf);
    rtl::Variant VerificarPasseAuditoresSetText(const std::string& Numero);
    rtl::Variant VerificarPasseAuditoresNumeroCPFSetText(const std::string& sNumero, const std::string& sCpf);
    rtl::Variant VerificarPasseDeficienteSetText(const std::string& Numero);
    rtl::Variant VerificarPasseDeficienteDocumentoSetText(const std::string& sCPF, const std::string& sNumero);
    rtl::Variant VerificarPasseDeficientePessoaId(std::int32_t iPessoa_Id);
    rtl::Variant VerificarPasseAcompanhanteSetText(const std::string& PessoaPasse_Id);
    rtl::Variant PessoaPasseCategoria(std::int32_t pPessoaPasse_Id);
    void AtualizarPessoaPasseDeficiente(std::int32_t pPessoaPasse_Id, bool eNecessitaDeAuxilioNoEmbarque,
                                        bool eTipoDeAuxilioNoEmbarque);
    // Whether the user is due for the satisfaction survey ("PesquisaSatisfacaoDias" days after the
    // last one; 0 days switches it off).
    bool VerificaPesquisaSatisfacao(std::int32_t usuario);

    // ---- E-mail outbox (uSMEventoEmail.cpp) ---------------------------------------------------------
    // One outbox row on the session's write connection, inside whatever transaction the caller holds
    // open there; nothing validated, nothing read back.
    void EnviarEmail(const std::shared_ptr<TEnviarEmail>& aDados);

private:
    static constexpr bool R = false; // the session's read connection
    static constexpr bool W = true;  // the session's write connection

    // A query on the calling session's read (false) or write (true) connection, opened with the text.
    std::unique_ptr<db::Query> Abrir(bool gravacao, const std::string& sql, const db::TParamValues& params);
    // A validating packet look-up: the packet of the statement (read connection), or semLinha raises
    // when it holds no row.
    rtl::Variant PacoteValidado(const std::string& sql, const db::TParamValues& params,
                                const std::function<void()>& semLinha);
    // Parametro, and for a client (cliente) the refusal of a reserved parameter.
    std::string LerParametro(const std::string& Nome, const std::string& Seccionamento_Codigo, bool cliente);
};

// Registers the server class DSCEvento (module TSMEvento) and its published methods.
namespace rpc {
class TDSServer;
}
void RegistrarSMEvento(rpc::TDSServer& server);
