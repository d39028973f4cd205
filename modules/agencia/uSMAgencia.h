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
// non-boarding check (uSMAgenciaNaoEmbarque.cpp), the digital wallet (uSMAgenciaCarteira.cpp), partner
// closings (uSMAgenciaFechamentoParceiro.cpp) and commissions (uSMAgenciaComissao.cpp). The
// server class and its published methods are registered in uSMAgenciaRegistro.cpp.
#include "platform/db/Params.h"
#include "platform/rpc/Out.h"
#include "platform/rpc/Session.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class TConsultaEmbarqueAgencia;
class TConsultaEmbarqueItemBagagem;
class TFechamentoParceiro;
class TFechamentoParceiroItem;
class TSessao;
class TExtratoMovimentoFinanceiroDinheiro;
class TExtratoTransacaoZucardDinheiro;
namespace db {
class Query;
}

class TSMAgencia : public rpc::TDSServerModule {
public:
    // The module class name the point of sale addresses (host::CreateServerClass reads it).
    static constexpr std::string_view ClassName = "TSMAgencia";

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

    // ---- Partner closings (uSMAgenciaFechamentoParceiro.cpp; write connection) --------------------------
    // A closing holds one period of a partner agency (and company), its items one day each. Amounts
    // said to be taken at two decimals are rounded half away from zero. A day is recorded in one
    // transaction under its closing's row lock; an agency's closings are found, created, reopened or
    // carried in one transaction under the agency's row lock, so two calls never both insert one
    // closing or carry one balance twice. The other writers' statements take effect one by one.
    // Finds the newest closing of the agency and period (of the company when its code names one) and
    // reopens it (cash and occurrences replaced, carried balances released), or creates it; its id.
    std::int32_t VerificarFechamentoParceiro(const std::shared_ptr<TFechamentoParceiro>& pDados);
    // Records a day: its values replaced (its commission added), and the cash and occurrences added to
    // the closing on every call.
    void RegistrarFechamentoParceiroItem(const std::shared_ptr<TFechamentoParceiroItem>& pDados);
    // Sets a day's commission and balance as given.
    void AtualizarFechamentoParceiroItem(const std::shared_ptr<TFechamentoParceiroItem>& pDados);
    // Commission total and boleto amount (cash minus commission, never below 0) of the period's closings.
    void AtualizarFechamentoParceiro(const std::shared_ptr<TFechamentoParceiro>& pDados);
    // Carries the negative cash of the earlier, not yet carried closings of the same agency and company
    // into the closing and spreads it over its days.
    void VerificarSaldoAnteriorFechamentoParceiro(std::int32_t pFechamentoParceiro_Id);
    rtl::Variant ConsultarFechamentoParceiro(const std::shared_ptr<TFechamentoParceiro>& pDados);
    rtl::Variant ConsultarFechamentoParceiroItem(const std::shared_ptr<TFechamentoParceiro>& pDados);
    // Closings whose period shares at least one day with the given one (none for a reversed period).
    rtl::Variant ConsultarFechamentoParceiroBoletoGerado(const std::shared_ptr<TFechamentoParceiro>& pDados);
    // Partner agencies (a code in the partner ERP), only the one of that code when it is given.
    rtl::Variant VerificarSeccionamentoGlobusParceiro(const std::string& pAgencia_Codigo);

    // ---- Commissions (uSMAgenciaComissao.cpp) ----------------------------------------------------------
    // The commissions of the day computed by Proc_ProcessarComissao (read connection; 0 = every partner
    // agency), as a packet indexed by Empresa_Id;Seccionamento_Nome;DataOperacao;Passagem_Id. Nothing
    // is stored.
    rtl::Variant ProcessarComissaoMovimento(std::int32_t pSeccionamento_Id, rtl::TDateTime DataFechamento);
    // Records the packet's commissions in one transaction, one processing run per change of date in
    // the packet's index order; any error rolls all back and answers false with the message.
    bool RegistrarComissaoMovimento(const rtl::Variant& ComissaoMovimento, const std::shared_ptr<TSessao>& Sessao,
                                    rpc::Out<std::string>& MsgRetorno);
    // False, with the days listed, when a day of the period has a partner agency without a run.
    bool ExisteProcessamentoComissao(std::int32_t pSeccionamento_Id, rtl::TDateTime pDataInicial,
                                     rtl::TDateTime pDataFinal, rpc::Out<std::string>& pMsg);
    rtl::Variant ConsultarComissaoMovimento(std::int32_t pEmpresa_Id, std::int32_t pSeccionamento_Id,
                                            rtl::TDateTime DataFechamentoInicial, rtl::TDateTime DataFechamentoFinal);
    rtl::Variant VerificarComissaoMovimento(std::int32_t pEmpresa_Id, std::int32_t pSeccionamento_Id,
                                            rtl::TDateTime DataFechamento);
    // Pays part of a commission in a closing item; the commission is consolidated when its payments
    // sum to it exactly. The commission's row is locked first, so two payments never miss each other.
    void ComissaoMovimentoRegistrarValorPago(std::int32_t pComissaoMovimento_Id, std::int32_t pFechamentoParceiroItem_Id,
                                             std::int32_t pUsuario_Id, rtl::Currency pComissaoValorAPagar);
    // The commissions paid in a closing item, at two decimals.
    rtl::Currency RetornaComissaoPagaFechamentoParceiroItem(std::int32_t pFechamentoParceiroItem_Id);

    // ---- Agent settlement: payment and document lists (read connection; uSMAgenciaAcerto*.cpp) ------
    // The arguments and filters of every list are those of AcertoAgente.h: agency code, agent code,
    // company code and the period's first and last day.
    // Card payments by TEF (both payment models, sales and vouchers), their cancellations, PIX and its
    // cancellations, payment-link items (a fixed packet, not wrapped), POS cards and cheques.
    rtl::Variant ListarCartoesTEFAgente(const std::string& Agencia_Codigo, const std::string& Agente_Codigo,
                 const std::string& Empresa_Codigo, rtl::TDateTime DataInicio, rtl::TDateTime DataFim);
    rtl::Variant ListarCartoesTEFAgenteCancelamento(const std::string& Agencia_Codigo, const std::string& Agente_Codigo,
                 const std::string& Empresa_Codigo, rtl::TDateTime DataInicio, rtl::TDateTime DataFim);
    rtl::Variant ListarPIXTEFAgente(const std::string& Agencia_Codigo, const std::string& Agente_Codigo,
                 const std::string& Empresa_Codigo, rtl::TDateTime DataInicio, rtl::TDateTime DataFim);
    rtl::Variant ListarPIXTEFAgenteCancelamento(const std::string& Agencia_Codigo, const std::string& Agente_Codigo,
                 const std::string& Empresa_Codigo, rtl::TDateTime DataInicio, rtl::TDateTime DataFim);
    rtl::Variant ListarCartoesPagamentoPorLink(const std::string& Agencia_Codigo, const std::string& Agente_Codigo,
                 const std::string& Empresa_Codigo, rtl::TDateTime DataInicio, rtl::TDateTime DataFim);
    rtl::Variant ListarCartoesPOSAgente(const std::string& Agencia_Codigo, const std::string& Agente_Codigo,
                 const std::string& Empresa_Codigo, rtl::TDateTime DataInicio, rtl::TDateTime DataFim);
    rtl::Variant ListarChequesAgente(const std::string& Agencia_Codigo, const std::string& Agente_Codigo,
                 const std::string& Empresa_Codigo, rtl::TDateTime DataInicio, rtl::TDateTime DataFim);
    rtl::Variant ListarCartoesTEFCobrador(const std::string& Agencia_Codigo, const std::string& Agente_Codigo,
                                          rtl::TDateTime DataInicio, rtl::TDateTime DataFim);
    // Vouchers, voucher cash, discounts and parcels (the company code filters nothing here).
    rtl::Variant ListarALPAgente(const std::string& Agencia_Codigo, const std::string& Agente_Codigo,
                 const std::string& Empresa_Codigo, rtl::TDateTime DataInicio, rtl::TDateTime DataFim);
    rtl::Variant ListarALPDinheiro(const std::string& Agencia_Codigo, const std::string& Agente_Codigo,
                 const std::string& Empresa_Codigo, rtl::TDateTime DataInicio, rtl::TDateTime DataFim);
    rtl::Variant ListarDescontoAgente(const std::string& Agencia_Codigo, const std::string& Agente_Codigo,
                 const std::string& Empresa_Codigo, rtl::TDateTime DataInicio, rtl::TDateTime DataFim);
    rtl::Variant ListarEncomendaAgente(const std::string& Agencia_Codigo, const std::string& Agente_Codigo,
                 const std::string& Empresa_Codigo, rtl::TDateTime DataInicio, rtl::TDateTime DataFim);
    // Every column of one settlement plan; not wrapped.
    rtl::Variant ListarPlanosDeAcerto(std::int32_t pPlanoAcerto_Id);
    // The agency-wide card movement report (uSMAgenciaAcertoMovtoCartao.cpp): an empty agency, type or
    // state is no filter.
    rtl::Variant ListarMovtoCartao(const std::string& Agencia_Codigo, const std::string& Agencia_Tipo,
                                   const std::string& Sigla_UF, rtl::TDateTime DataInicio, rtl::TDateTime DataFim);
    rtl::Variant ListarMovtoCartao_v2(const std::string& Agencia_Codigo, const std::string& Sigla_UF,
                                      rtl::TDateTime DataInicio, rtl::TDateTime DataFim);
    // Confirmed occurrence movements of a kind group; the agency filter is optional here.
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
    // The cash paid back at the agency: refunds, SCD write-offs, substitutions (each once) and
    // cancelled tickets of sales paid in cash, PIX or debit card (agent and company untrimmed).
    rtl::Currency ValorDevolucaoSubstituicaoAgente(const std::string& Agencia_Codigo, const std::string& Agente_Codigo,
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
    // ---- Agent cash-up: tickets (uSMAgenciaPassagemAgente.cpp) and refunds, re-markings and
    //      substitutions (uSMAgenciaDevolucaoAgente.cpp); read connection, nothing written -----------------
    rtl::Variant ListarPassagemAgente(const std::string& Agencia_Codigo, const std::string& Agente_Codigo,
                                      const std::string& Empresa_Codigo, rtl::TDateTime DataInicio,
                                      rtl::TDateTime DataFim, bool Cobrador, bool ApenasCanceladas);
    rtl::Variant ListarPassagemCobrador(const std::string& Agencia_Codigo, const std::string& Agente_Codigo,
                                        rtl::TDateTime DataInicio, rtl::TDateTime DataFim,
                                        bool MostrarPassSemDataCaixa, std::int32_t Viagem_Id);
    rtl::Variant ListarPassagemCobradorVenda(std::int32_t Venda_Id);
    rtl::Variant ListarPassagemVinculoAgente(const std::string& Agencia_Codigo, const std::string& Agente_Codigo,
                                             const std::string& Empresa_Codigo, rtl::TDateTime DataInicio,
                                             rtl::TDateTime DataFim);
    rtl::Variant ListarPassagemVinculoPorPassagem(std::int32_t pPassagem_Id);
    // The tickets of a sale, or the number 0 when it has no items or no ticket (write connection).
    rtl::Variant ListarPassagensPorVenda(std::int32_t pVenda_id);
    rtl::Variant ListarPassagensPorVenda_v2(std::int32_t pVenda_id, bool pSomenteBilhetesNormais);
    rtl::Variant ListarVendas(const std::string& Agencia_Codigo, const std::string& Agente_Codigo,
                              const std::string& Empresa_Codigo, rtl::TDateTime DataInicio, rtl::TDateTime DataFim);
    rtl::Variant ListarPassagemDevolucao(const std::string& Agencia_Codigo, const std::string& Agente_Codigo,
                                         const std::string& Empresa_Codigo, rtl::TDateTime DataInicio,
                                         rtl::TDateTime DataFim);
    rtl::Variant ListarPassagemDevolucaoCredito(const std::string& Agencia_Codigo, const std::string& Agente_Codigo,
                                                const std::string& Empresa_Codigo, rtl::TDateTime DataInicio,
                                                rtl::TDateTime DataFim);
    rtl::Variant ListarPassagemDevolucaoDinheiro(const std::string& Agencia_Codigo, const std::string& Agente_Codigo,
                                                 const std::string& Empresa_Codigo, rtl::TDateTime DataInicio,
                                                 rtl::TDateTime DataFim);
    rtl::Variant ListarPassagemDevolucaoSCDEmitido(const std::string& Agencia_Codigo, const std::string& Agente_Codigo,
                                                   const std::string& Empresa_Codigo, rtl::TDateTime DataInicio,
                                                   rtl::TDateTime DataFim);
    rtl::Variant ListarPassagemDevolucaoSCDBaixado(const std::string& Agencia_Codigo, const std::string& Agente_Codigo,
                                                   const std::string& Empresa_Codigo, rtl::TDateTime DataInicio,
                                                   rtl::TDateTime DataFim);
    rtl::Variant ListarPassagemDevolucaoSolicitacao(const std::string& Agencia_Codigo, const std::string& Agente_Codigo,
                                                    const std::string& Empresa_Codigo, rtl::TDateTime DataInicio,
                                                    rtl::TDateTime DataFim, bool eAgrupar);
    rtl::Variant ListarRemarcacaoAgente(const std::string& Agencia_Codigo, const std::string& Agente_Codigo,
                                        const std::string& Empresa_Codigo, rtl::TDateTime DataInicio,
                                        rtl::TDateTime DataFim);
    rtl::Variant ListarRemarcacaoPorVenda(std::int32_t pVenda_Id);
    rtl::Variant ListarSubstituicaoPorVenda(std::int32_t pVenda_Id);
    rtl::Variant ListarVendaSubstituicao(const std::string& Agencia_Codigo, const std::string& Agente_Codigo,
                                         const std::string& Empresa_Codigo, rtl::TDateTime DataInicio,
                                         rtl::TDateTime DataFim);
    rtl::Variant ListarVendaSubstituicaoIsenta(const std::string& Agencia_Codigo, const std::string& Agente_Codigo,
                                               const std::string& Empresa_Codigo, rtl::TDateTime DataInicio,
                                               rtl::TDateTime DataFim);
    rtl::Variant ListarVendaSubstituicaoRequisitada(const std::string& Agencia_Codigo, const std::string& Agente_Codigo,
                                                    const std::string& Empresa_Codigo, rtl::TDateTime DataInicio,
                                                    rtl::TDateTime DataFim);

    // ---- Refund receipt (uSMAgenciaDevolucaoRecibo.cpp) ---------------------------------------------
    // The print data of a confirmed refund's receipt, one row per ticket (read connection); a refund
    // not confirmed raises "Este registro não foi confirmado.", one in a cash-up "Este registro já está
    // vinculado ao caixa.".
    rtl::Variant ImprimirDevolucao(std::int32_t Devolucao_Id);
    // ---- end of the refund receipt ------------------------------------------------------------------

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
