#pragma once
// TSMAgencia: the agency module. An agency opens, locks, closes and reviews the boarding of a trip
// with each passenger's state, tags the passengers' baggage from the form stock and hands it out,
// and lists the closed boardings that still show too many non-boarded passengers. One instance per
// client session; its methods are published to the point of sale.
//
// Conventions of every method:
//   - each call makes its own query on the calling session's read or write connection and frees it;
//   - every value from the caller is bound as a statement parameter, never pasted into the text;
//   - boarding statements commit one by one (no transaction of their own); a tag is recorded,
//     replaced or deleted in one transaction together with the stock flags it moves, and a failure
//     of either rolls both back;
//   - local times of an agency come from the database (Func_HoraLocalSecc of its clock), so the age
//     of a lock is measured against the agency's own local now;
//   - messages are raised through the framework's error routines and reach the client unchanged.
//
// Families, one source file each: the permission check (uSMAgenciaPermissao.cpp), boardings and
// their passenger list (uSMAgenciaEmbarque.cpp), baggage tags (uSMAgenciaBagagem.cpp), the
// non-boarding check (uSMAgenciaNaoEmbarque.cpp), the digital wallet (uSMAgenciaCarteira.cpp). The
// server class and its published methods are registered in uSMAgenciaRegistro.cpp.
#include "platform/db/Params.h"
#include "platform/rpc/Session.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <memory>
#include <string>

class TConsultaEmbarqueAgencia;
class TConsultaEmbarqueItemBagagem;
class TExtratoMovimentoFinanceiroDinheiro;
class TExtratoTransacaoZucardDinheiro;
namespace db {
class Query;
}

class TSMAgencia : public rpc::TDSServerModule {
public:
    TSMAgencia();
    ~TSMAgencia() override;

    // Closes the module's own queries (it owns none between calls).
    void DSServerModuleDestroy();

    // ---- Permission check (write connection) -------------------------------------------------------
    bool VerificarPermissao(const std::string& Permissao, std::int32_t IdUser);

    // ---- Boardings -----------------------------------------------------------------------------------
    std::int32_t GravarEmbarque(std::int32_t Agencia_Id, std::int32_t Viagem_Id, std::int32_t Usuario_Id);
    void FecharEmbarque(std::int32_t Embarque_Id, std::int32_t Usuario_Id);
    void GravarEmbarqueSituacao(std::int32_t Embarque_Id, std::int32_t Usuario_Id, const std::string& Situacao);
    void AjustarEmbarquesBloqueados();
    rtl::Variant ConsultaEmbarqueAgencia(const std::shared_ptr<TConsultaEmbarqueAgencia>& Dados);
    rtl::Variant ConsultaVoucherConfigurado(const std::shared_ptr<TConsultaEmbarqueAgencia>& Dados);
    rtl::Variant ListarEmbarques(std::int32_t pUsuario_Id, rtl::TDateTime pDataInicial, rtl::TDateTime pDataFinal);

    // ---- Baggage tags --------------------------------------------------------------------------------
    bool InformarEtiquetaEmbarqueAgencia(const std::shared_ptr<TConsultaEmbarqueItemBagagem>& ADados);
    bool ExcluirEtiquetaEmbarqueAgencia(const std::shared_ptr<TConsultaEmbarqueItemBagagem>& ADados);
    bool InformarEtiquetaDesembarqueAgencia(std::int32_t iEmbarqueItemBagagem_Id, std::int32_t iDesembarqueUsuario_Id,
                                            rtl::TDateTime dDesembarqueDataHora);
    std::int32_t QuantidadeDeEtiquetasEmbarqueAgencia(const std::shared_ptr<TConsultaEmbarqueItemBagagem>& ADados);
    rtl::Variant ConsultaEmbarqueAgenciaBagagem(const std::shared_ptr<TConsultaEmbarqueAgencia>& ADados);
    rtl::Variant ConsultaEmbarqueAgenciaBagagemItem(std::int32_t iEmbarque_Id, std::int32_t iPassagem_Id);
    rtl::Variant ConsultarDesembarqueEtiquetaBagagem(const std::string& sCodigoDesembarque, const std::string& sEmpresa,
                                                     const std::string& sModelo, const std::string& sSerie,
                                                     std::int32_t iNumero);

    // ---- Non-boarding check (write connection) ---------------------------------------------------------
    rtl::Variant VerificarNaoEmbarques();
    rtl::Variant VerificarNaoEmbarquesFiltro(rtl::TDateTime pDataInicial, rtl::TDateTime pDataFinal);

    // ---- Trip reports and trip operation (read connection; built in AgenciaTripulacao.cpp,
    //      AgenciaEscala.cpp and AgenciaRelatorios.cpp, published from uSMAgenciaRelatorios.cpp) -------
    rtl::Variant RelatorioListaPassageirosNew(const std::string& AgenciaEmitente_Codigo, const std::string& Horario,
                                              rtl::TDateTime DataSaida, const std::string& Linha_Codigo,
                                              std::int32_t Sentido, const std::string& NumeroMapa,
                                              const std::string& Carro, const std::string& Motorista_Codigo,
                                              const std::string& Motorista_Nome, bool SomenteEmbarque,
                                              bool SomenteNoOnibus, bool MostrarReservas, bool MostrarPassagemEstadual,
                                              bool AgenciaEmitente, bool ImprimeTarifa, bool ImprimeTelefone,
                                              bool CodigoEmbarqueDestino, bool MostrarOrigemDestino,
                                              bool MostrarTiposDePassagens, std::int32_t UsuarioSeccionamento_Id);
    rtl::Variant RelatorioListaPassageiros(const std::string& AgenciaEmitente_Codigo, const std::string& Horario,
                                           rtl::TDateTime DataSaida, const std::string& Linha_Codigo,
                                           std::int32_t Sentido, const std::string& NumeroMapa, const std::string& Carro,
                                           const std::string& Motorista_Codigo, const std::string& Motorista_Nome,
                                           bool SomenteEmbarque, bool SomenteNoOnibus, bool MostrarReservas,
                                           bool MostrarPassagemEstadual, bool AgenciaEmitente, bool ImprimeTarifa,
                                           bool CodigoEmbarqueDestino, std::int32_t UsuarioSeccionamento_Id);
    rtl::Variant RelatorioEstatisticaPassageiros(const std::string& AgenciaEmitente_Codigo, const std::string& Horario,
                                                 const std::string& Linha_Codigo, std::int32_t Sentido,
                                                 rtl::TDateTime DataSaida, bool SomenteEmbarque, bool SomenteNoOnibus,
                                                 bool MostrarPassagemEstadual, bool MostrarReservas);
    rtl::Variant RelatorioListaEncomendas(const std::string& AgenciaEmitente_Codigo, const std::string& Linha_Codigo,
                                          const std::string& Sentido, const std::string& Horario,
                                          rtl::TDateTime DataSaida, bool SomenteDestaAgencia);
    rtl::Variant RelatorioEstatisticaEncomendas(const std::string& AgenciaEmitente_Codigo,
                                                const std::string& Linha_Codigo, const std::string& Sentido,
                                                const std::string& Horario, rtl::TDateTime DataSaida,
                                                bool SomenteDestaAgencia);
    rtl::Variant ConsMotorista(std::int32_t pViagem_id, std::int32_t pViagemItemID_Origem,
                               std::int32_t pViagemItemID_Destino);
    rtl::Variant ConsMotoristaDupla(std::int32_t pViagem_id);
    rtl::Variant ConsResumoViagem(std::int32_t pViagem_id);
    rtl::Variant ConsVeiculo(std::int32_t pViagem_id);
    rtl::Variant ConsEscalaViagemMotorista(std::int32_t pViagem_id, std::int32_t pViagemItemID_Origem,
                                           std::int32_t pViagemItemID_Destino);

    // ---- Digital wallet (uSMAgenciaCarteira.cpp) -----------------------------------------------------
    // Pays out the credits named by the packet's CarteiraDigitalItem_Id in one transaction: one
    // withdrawal "Reembolso", one item per credit at the credit's stored amount, the credit marked
    // "Restituição". Only available credits of that wallet are paid out; any other credit, an empty
    // packet or any error rolls everything back. Agency and user must be given.
    bool ConfirmarSaqueCarteiraDigital(const rtl::Variant& cdsDados, std::int32_t CarteiraDigital_Id,
                                       std::int32_t Seccionamento_Id, std::int32_t Usuario_Id);
    // The statement of every credit of the person's wallets (read connection), with running sums and
    // a "TOTAL" row; Opcao other than 0 keeps only available credits still valid.
    rtl::Variant ConsultarExtratoCarteiraDigital(std::int32_t Pessoa_Id, std::int32_t Opcao);
    // The printable statement: every credit of the person's wallets as formatted columns.
    rtl::Variant ImprimirExtratoCarteiraDigital(std::int32_t Pessoa_Id);

    // ---- Agent settlement: payment and document lists (read connection; uSMAgenciaAcerto*.cpp) ------
    // The arguments and filters of every list are those of AcertoAgente.h: agency code, agent code,
    // company code and the period's first and last day.
    rtl::Variant ListarOcorrenciaAgente(const std::string& Agencia_Codigo, const std::string& Agente_Codigo,
                                        const std::string& Empresa_Codigo, rtl::TDateTime DataInicio,
                                        rtl::TDateTime DataFim, const std::string& Tipo);

    // ---- Agent settlement: totals and checks (read connection; uSMAgenciaAcertoTotais.cpp) ------------
    // The cash the agent received: cash payments and cash plans of sales, the online channel's cash of
    // sales without a payment gateway, cash plans of vouchers (only the opening is wrapped).
    rtl::Currency ValorVendaEmDinheiroAgente(const std::string& Agencia_Codigo, const std::string& Agente_Codigo,
                                             const std::string& Empresa_Codigo, rtl::TDateTime DataInicio,
                                             rtl::TDateTime DataFim);
    // The digital-wallet payments of the agent's sales.
    rtl::Currency ValorVendaEmCreditoDigitalAgente(const std::string& Agencia_Codigo, const std::string& Agente_Codigo,
                                                   const std::string& Empresa_Codigo, rtl::TDateTime DataInicio,
                                                   rtl::TDateTime DataFim);
    // The online channel's payments other than cash of the agent's sales.
    rtl::Currency ValorVendaEmCartaoZuMaisAgente(const std::string& Agencia_Codigo, const std::string& Agente_Codigo,
                                                 const std::string& Empresa_Codigo, rtl::TDateTime DataInicio,
                                                 rtl::TDateTime DataFim);
    // The substitution links of the tickets the agent's ticket list shows (only collector sales when
    // Cobrador); not wrapped.
    std::int32_t QuantidadePassagemSubstituidaAgente(const std::string& Agencia_Codigo, const std::string& Agente_Codigo,
                                                     const std::string& Empresa_Codigo, rtl::TDateTime DataInicio,
                                                     rtl::TDateTime DataFim, bool Cobrador);
    // The agency's ExpiraReserva when above 0, else 0 (also for an unknown code).
    std::int32_t SeccionamentoExpiraReserva(const std::string& Codigo);
    // The signed sum of the agency's confirmed occurrence movements in the period (agent and company
    // tested untrimmed).
    rtl::Currency ValorMovimentoOcorrencia(const std::string& Agencia_Codigo, const std::string& Agente_Codigo,
                                           const std::string& Empresa_Codigo, rtl::TDateTime DataInicio,
                                           rtl::TDateTime DataFim);
    // The ticket forms the agent holds at the agency that were used (and sold) or cancelled (and
    // written off) in the period.
    rtl::Variant VerificarBilhetesComAgente(const std::string& Agencia_Codigo, const std::string& Agente_Codigo,
                                            const std::string& Empresa_Codigo, rtl::TDateTime DataInicio,
                                            rtl::TDateTime DataFim);

    // ---- Agency and card-operator cash statements (uSMAgenciaExtrato.cpp) -----------------------------
    // The agency's cash statement of a day (read connection), from Proc_ExtratoMovimentoFinanceiroDinheiro:
    // "Venda" rows (in any case) are credits, others debits, with the running balance and a closing
    // "TOTAL EM DINHEIRO" row. A day without rows fails with "Nenhum registro encontrado.".
    rtl::Variant ConsultarExtrato(std::shared_ptr<TExtratoMovimentoFinanceiroDinheiro>& pConsultarExtrato);
    // The same statement over the agency's card-operator transactions of a period (write connection);
    // TipoDePeriodo 0 bounds the registration dates, any other value the confirmation dates.
    rtl::Variant ConsultarExtratoTransacaoZucardDinheiro(std::shared_ptr<TExtratoTransacaoZucardDinheiro>& pConsultarExtrato);

private:
    // The transfer object of a call; a call without one (null) is refused with an error.
    template <class T>
    static T& Objeto(const std::shared_ptr<T>& objeto)
    {
        if (!objeto) SemDados();
        return *objeto;
    }
    [[noreturn]] static void SemDados();
    // A query on the calling session's read (false) or write (true) connection, opened with the values.
    std::unique_ptr<db::Query> Abrir(bool gravacao, const std::string& sql, const db::TParamValues& params);
    // One statement on the write connection; answers the rows it touched.
    std::int64_t Executar(const std::string& sql, const db::TParamValues& params);
    // The passenger-list statement shared by the boarding and the baggage screens.
    rtl::Variant ListaPassageiros(const TConsultaEmbarqueAgencia& Dados, bool bagagem);
    // The closed-boarding list of both non-boarding methods; filtro chooses the period form.
    rtl::Variant NaoEmbarques(bool filtro, rtl::TDateTime pDataInicial, rtl::TDateTime pDataFinal);
};

// Registers the server class DSCAgencia (module TSMAgencia) and its published methods.
namespace rpc {
class TDSServer;
}
void RegistrarSMAgencia(rpc::TDSServer& server);
