#pragma once
// TSMBPe: the server-method module of the electronic bus ticket. It carries one BPe client component
// (ZuBPE) whose environment and base address its creation reads from the parameters: BPeTipoAmbiente
// as an integer into Identificacao.TipoAmbiente, then only the host that value needs
// (ApiBPeHostProducao for 1, ApiBPeHostHomologacao for any other value). A parameter missing raises
// "Parametro não configurado: %s" and the module is not created. Errors of the component go to the
// debug log as "Codigo: <code> - <text>" and nowhere else.
//
// One instance per client session (server class DSCBPe), or made on the spot by another module for
// one call on the caller's thread; every creation reads the parameters afresh. The published methods
// are listed in modules/bpe/README.md.
#include "modules/bpe/ZuBPe.h"
#include "modules/bpe/uSMBPeMapeamento.h"
#include "platform/rpc/Out.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"
#include "platform/rpc/Session.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace rpc {
class TDSServer;
}
namespace data {
class TDataSet;
class TClientDataSet;
}
class TSessao;
class TEmissaoBPe;
class TZuClassBPe;

class TSMBPe : public rpc::TDSServerModule {
public:
    static constexpr std::string_view ClassName = "TSMBPe";

    TSMBPe();
    ~TSMBPe() override;

    TZuBPE& ZuBPE() { return *FZuBPE; }

    // The component's error handler.
    void ZuBPEErro(std::int32_t ACodigo, const std::string& AErro);

    // ---- Numbering, ticket identity and additional information (uSMBPeNumeracao.cpp). Each runs on
    // the session's write connection (BPe_ExisteInformacaoComplementar on the read one) inside the
    // caller's transaction, if any; database errors reach the caller ----
    // The next number of the workstation's series (bpecontroleserie by MAC and CNPJ; the Serie
    // argument is not used): the highest bpehistorico number of that series + 1, 1 without history,
    // 0 when the workstation has no series.
    std::int32_t BPe_GerarNumero(const std::string& MAC, const std::string& CNPJ, const std::string& Serie);
    // Sets the ticket's Serie ("  012") and Bilhete ("0000000345"); True. A number below 1 is refused
    // (raises) so that no ticket is left with an empty identity.
    bool BPe_AtualizarSerieNumeroBilheteBPe(std::int32_t iPassagem_Id, std::int32_t iSerie, std::int32_t iNumero);
    // The ticket's company, model and series trimmed, number as stored; four empty texts without a ticket.
    void BPe_CarregarSerieBilheteBPe(std::int32_t iPassagem_Id, rpc::Out<std::string>& sEmpresa,
                                     rpc::Out<std::string>& sModelo, rpc::Out<std::string>& sSerie,
                                     rpc::Out<std::string>& sNumero);
    // The ticket's identity as stored (untrimmed); False and empty outputs without a ticket.
    bool BPe_DadosPassagem(std::int32_t iPassagem_Id, rpc::Out<std::string>& AEmpresa, rpc::Out<std::string>& AModelo,
                           rpc::Out<std::string>& ASerie, rpc::Out<std::string>& ABilhete);
    // Func_EmpresaBpe of the company at the agency; a blank company goes as NULL; NULL reads as 0.
    std::int32_t BPe_ConsEmpresaEmitente(const std::string& pEmpresa_Codigo, const std::string& pSeccionamento_Codigo);
    // The VendaItemBPe id of the ticket of that model, series and number (any company); 0 when none.
    std::int32_t BPe_ConsultarVendaItem(const std::string& Modelo, const std::string& Serie, std::int32_t Bilhete);
    // Keeps one BPeComplemento row per ticket: inserted, or its two texts replaced. A failure raises
    // "Erro ao gravar informações complementares do BP-e: " + the database message.
    void BPe_GravaInformacaoAdicional(std::int32_t pPassagem_Id, const std::string& pInfoAdicionalFisco,
                                      const std::string& pInfoAdicionalContribuinte);
    bool BPe_ExisteInformacaoComplementar(std::int32_t pPassagem_Id);

    // ---- The outside agent's queue (uSMBPeAgente.cpp), on the caller's transaction ----
    // Queues a voucher ticket's emission body, its string values folded (RemoverAcentosJSON); the
    // first body of a ticket is kept; True. A failure raises "Erro ao gravar voucher no agente: " + the
    // database message.
    bool GravarBPeAgenteVoucher(std::int32_t pPassagem_Id, const std::string& sJSON);
    // Queues an event body once per access key and event; database errors reach the caller.
    void GravarBPeAgenteEvento(std::int32_t MSGPA50_Id, const std::string& Evento, const std::string& ChaveAcesso,
                               const std::string& JSON);
    // Whether the ticket has a queued event (the first row's Id above 0).
    bool ExisteBPeAgenteEventoNaoEmbarque(std::int32_t pPassagem_Id);
    // Deletes every queued event of the ticket.
    void ExcluirBPeAgenteEventoNaoEmbarque(std::int32_t pPassagem_Id);
    // The no-boarding event body: {"chave_acesso":"<key>","justificativa":"Passageiro nao compareceu
    // ao embarque.","protocolo":<digits>} without blanks; texts escaped.
    static std::string CorpoEventoNaoEmbarque(const std::string& ChaveAcesso, const std::string& Protocolo);
    // RemoverAcentos over each string value of a JSON body (keys, numbers and layout kept, escapes
    // decoded first and written back, so that the body stays valid JSON); a text that is not JSON is
    // folded whole.
    static std::string RemoverAcentosJSON(const std::string& sJSON);

    // ---- Look-ups and checks around a BPe document (uSMBPeVerificacao.cpp): the write connection
    // (BPe_RetornaInformacaoAdicional the read one); no row gives an empty text, 0 or empty outputs ----
    // CodigoInstalacaoANTT of the agency of that code (NULL reads as empty).
    std::string RetornaCodigoInstalacaoANTT(const std::string& pSeccionamento_Codigo);
    // Prefixo of the line's first active PrefixoLinha whose vehicle's TipoVeiculo.CategoriaSAT is
    // pCategoria (NULL reads as empty).
    std::string RetornaPrefixoSGP(const std::string& pCodigoLinha, const std::string& pCategoria);
    // TipoBilhete.Intransferivel of the ticket's type (NULL reads as 0).
    std::int32_t VerificaBilheteIntransferivel(std::int32_t pPassagem_Id);
    // 1 for a type "06" ticket whose complement names a person (Pessoa_Id not 0) other than its
    // passenger (the companion of a disabled-pass holder); else 0.
    std::int32_t VerificaTipoBilheteAcompanhante(std::int32_t pPassagem_Id);
    // Clears the BPe outcome of a sale item (contingency and authorisation times, key, protocol,
    // processed mark), so that the service treats the ticket as not issued.
    void BPe_LimparDadosVendaItemBPe(std::int32_t iVendaItemBPe_Id);
    // The ticket's stored additional information (BPeComplemento); both empty without a row.
    void BPe_RetornaInformacaoAdicional(std::int32_t pPassagem_Id, rpc::Out<std::string>& pInfoAdicionalFisco,
                                        rpc::Out<std::string>& pInfoAdicionalContribuinte);
    // "Passageiro: <name>[ RG: <rg>]" CR LF "[ CPF: <cpf>][ Benefício: <number>]" of the ticket's
    // passenger with the benefit its type names ("06"/"22" a confirmed pass, "10" the youth card,
    // any other the senior card); empty without the ticket, its complement or that benefit.
    std::string RetornaDadosBeneficioPassageiro(std::int32_t pPassagem_Id);
    // The database server's current date-time.
    rtl::TDateTime DataHoraBanco();
    // Records an event of a ticket (PassagemEvento) with the session's user and agency; no check
    // that the ticket exists.
    void GravarPassagemEvento(const TSessao& Sessao, std::int32_t Passagem_Id, const std::string& Tipo);

    // ---- Whether a ticket becomes a BPe (uSMBPeEmissao.cpp), on the write connection ----
    // For the ticket of that short identity: a "VOUCHER" ticket, or a "BPE..." one whose series is
    // longer than 3 characters, not of type 13, 24, 25 or 27 and not open-dated, whose own company is
    // set and issues (EmpresaEmiteBPe). No ticket raises "Não foi possível validar emissão do BP-e,
    // passagem não encontrada!".
    bool VerificaEmissaoBPePassagem(const std::string& pCodigo, const std::string& pModelo, const std::string& pSerie,
                                    const std::string& pBilhete);
    // For the ticket pPassagem_Id: the sales module's issue check (the session's agency, the boarding
    // agency, the trip, type and fare) and then the company rule. No ticket raises "Não foi possível
    // validar emissão do BP-e na impressão, passagem não encontrada!".
    bool VerificaEmissaoBPeImpressao(const std::shared_ptr<TSessao>& Sessao, std::int32_t pPassagem_Id);
    // The company (the line's when blank) issues at the origin or else the boarding agency
    // (BPe_ConsEmpresaEmitente above 0); boarding in "SC" only company "00053" issues.
    bool EmpresaEmiteBPe(const std::string& Empresa, const std::string& Linha_Codigo, const std::string& Embarque_UF,
                         const std::string& Origem_Codigo, const std::string& Embarque_Codigo);

    // ---- Filling an emission's TZuBPE from the ticket packet's current row (uSMBPeMapeamento.cpp,
    // uSMBPeValores.cpp). In process only: the emission flow calls them on its own component. Look-ups
    // run on the write connection; a parameter not configured raises "Parametro não configurado: %s" ----
    // The agency's local time now (Func_HoraLocalSecc of the database clock); the machine's time
    // when the agency does not exist.
    rtl::TDateTime HoraLocalAgencia(std::int32_t Agencia_Id);
    // UF.TimeZone (minutes from UTC) of the state of the agency's town; 0 when there is none.
    std::int32_t FusoHorarioAgencia(std::int32_t Agencia_Id);
    // Lists every missing item of the issuing agency (all of them, in a fixed order) in one message
    // to the emission log and sets Agencia.OK accordingly; never raises, never stops the emission.
    void ValidarDadosAgencia(TZuBPE& ZuBPE, data::TDataSet& Passagem, const TBPeLogEmissao& Log);
    // Identification, agency, issuer, the stored answer of a reprint, ticket, passenger,
    // substitution and trip.
    void CarregarDadosEmissaoBPe(TZuBPE& ZuBPE, data::TDataSet& Passagem, const TBPeMapeamento& Mapa);
    // The tax working values: the CST codes and, for a trip within one state that reduces its ICMS
    // base, code "20" and the rate; X. Sets the component's ReducaoICMSRO.
    TBPeTributacao ReducaoBaseICMSBPe(TZuBPE& ZuBPE, data::TDataSet& Passagem, bool eVoucher);
    // Discount type and texts, totals, fare components, ICMS and payments. Passagem is the call's
    // copy of the ticket packet: a type "15" row becomes "Líquida" and loses a negative discount
    // there. Pagamento may be null or closed (no payment packet).
    void CarregarValoresBPe(TZuBPE& ZuBPE, data::TClientDataSet& Passagem, data::TDataSet* Pagamento,
                            const TBPeTributacao& Tributacao, const TBPeMapeamento& Mapa);
    // The boarding sequence and whether the ticket is a disabled-pass holder's companion.
    void CarregarUltimosCamposBPe(TZuBPE& ZuBPE, data::TDataSet& Passagem);
    // The document's additional information: the ticket's stored texts when it has them (nothing
    // written); else the taxpayer's text built here and stored once for the ticket.
    void CarregarInformacoesAdicionaisBPe(TZuBPE& ZuBPE, data::TDataSet& Passagem, const TBPeLogEmissao& Log);
    // The fare of a child-gratuity ticket: the leg's fare with insurance and additional fares, less
    // the resource and effective discounts (TSMTarifa.BuscarTarifaDesconto); its failure raises.
    rtl::Currency CalcularTarifaCrianca(data::TDataSet& Passagem, const TSessao* Sessao);
    // The ICMS base of the fare parts in the state (TSMTarifa.ICMSBaseCalculoTarifario).
    rtl::Currency BaseCalculoICMS(const std::string& UF, rtl::Currency T, rtl::Currency TE, rtl::Currency S,
                                  rtl::Currency P, rtl::Currency B);

    // ---- BPe events and status (uSMBPeEventos.cpp): on the session's write connection. Each event
    // is sent at most once: the service's events of the ticket's protocol are looked at first, under
    // a named lock of the ticket held until the send is over ----
    // Cancels an authorised ticket within the time rules (DataEmbarqueParaCancelamentoBPe; its zero
    // date allows 900 s after boarding); a refusal sends the no-boarding event instead. Protocolo and
    // ChaveAcesso receive the answer of the event sent last and stay as given when nothing is sent.
    // Every failure raises "Erro ao realizar cancelamento: " + message, with a history row.
    void BPe_EnviarEventoDeCancelamento(std::int32_t Passagem_Id, std::string& Protocolo, std::string& ChaveAcesso);
    // The no-boarding event, once per ticket: queued for the outside agent while the bus has not
    // left, else sent at once; a refusal raises "Não foi possível realizar o \"não embarque\" " + motive.
    void BPe_EnviarEventoDeNaoEmbarque(std::int32_t Passagem_Id);
    // The same sent at once, without looking at the service's events or the departure.
    void BPe_EnviarEventoDeNaoEmbarqueApi(std::int32_t Passagem_Id);
    // The seat change, unless the ticket has a no-boarding event; clears the ticket's queued events
    // and records a ticket event "1" of the session's user and agency.
    void BPe_EnviarEventoAlterarPoltrona(const std::shared_ptr<TSessao>& Sessao, std::int32_t Passagem_Id,
                                         std::int32_t Poltrona);
    // True when the service gives the key status 100 or 102; a key that is not digits only is not sent
    // (False). Uses the component's host and environment as they stand.
    bool BPe_Status(const std::string& pChaveAcesso);
    // Whether a VendaItemBPe row has that key and event type.
    bool BPe_TemEventoAssociado(const std::string& pChaveAcesso, std::int32_t pTipoEvento);
    // ---- Emission flow (uSMBPeEmissaoBPe.cpp) ----
    // One sold ticket of the sale's print data (fcds_ole: its rows, the first one the ticket;
    // fcdsPagamento_ole: its payments, may be empty) sent to the BPe service, found issued and printed,
    // or, for a voucher, printed and queued for the agent. DadosEmisao's print flags are only raised,
    // and only when the call ends well; Dados and DadosBPe travel back unchanged. The result is
    // ImprimePrimeiraVia; false for a travel-insurance ticket and for a voucher issued at boarding.
    // No ticket row raises "Não foi encontrado a passagem para transmitir ao fisco: " + the identity; a
    // refusal raises the service's reason; a service that does not answer in time raises a text that
    // says so. Runs no transaction; every step goes to the daily emission log with the login.
    bool GerarEmissaoBPe(const rtl::Variant& fcds_ole, const rtl::Variant& fcdsPagamento_ole,
                         std::shared_ptr<TEmissaoBPe>& DadosEmisao, std::shared_ptr<TDadosPassagemSubstituicao>& Dados,
                         std::shared_ptr<TZuClassBPe>& DadosBPe, const std::shared_ptr<TSessao>& Sessao,
                         bool eReimpressao, bool eRetransmitir, const std::string& AProtocolo,
                         const std::string& AChaveAcesso, std::int32_t ABPeTipoEvento, bool Imprimir);
    // The answer the service stored in the ticket's VendaItemBPe (key, protocol, times; a
    // contingency time makes it a contingency emission); nothing when it holds no key.
    void CarregarRespostaArmazenada(TZuBPE& ZuBPE, data::TDataSet& Passagem);
    // The read time-out of the emission's exchange with the service (90 s unless set; tests shorten it).
    static void DefinirTempoLeituraEmissao(long ms);
    // For tests: called with the emission's filled model when a call ends on its main road (empty: none);
    // the voucher flow's too.
    static void DefinirInspecaoEmissao(std::function<void(const TZuBPE&)> inspecao);
    // The read time-out the emissions give their exchange with the service.
    static long TempoLeituraEmissao();
    // Hands the filled model of a call that ended on its main road to the test's inspection, if any.
    static void InspecionarEmissao(const TZuBPE& c);

    // ---- Voucher to BPe (uSMBPeVoucherFisco.cpp) ----
    // The voucher (a ticket id) turned into a BPe ticket and sent: a clone under the BPe series and
    // number of the session's agency in the voucher's state, with its discounts, complement,
    // simultaneous-use line, a link of type 10 and a sale item, the voucher in situation "E"; a ticket
    // already of a BPe model is sent as it is. iBPe_Id: the ticket that now stands as BPe (the voucher
    // itself when it is issued, its type is not in ListaTipoBilheteBPe or it is no voucher). Everything
    // before the sending is one transaction, so a failure there leaves the voucher as it was; a refusal
    // of the service leaves the unsent ticket, which the next call removes whole before starting again.
    // Calls for one voucher take turns (a named lock held across the sending). sMsgRetorno: the
    // agency's missing data on success, else "Problemas ao gerar emissão: " + the reason; False, with
    // iBPe_Id 0 when nothing was written and the unsent ticket's id when the service refused it.
    bool BPe_GerarEmissaoFisco(std::int32_t iVoucher_Id, const std::shared_ptr<TSessao>& Sessao,
                               rpc::Out<std::int32_t>& iBPe_Id, rpc::Out<std::string>& sMsgRetorno);
    // In process, inside the voucher flow's transaction: the component filled from the ticket's row of
    // Proc_ConsDadosVendaBPe_Passagem and the sale's payments apportioned per passenger; the agency's
    // missing data go to sMsgRetorno. Raises "Passagem não encontrada: " + id without a row.
    void CarregarComponenteVoucherBPe(TZuBPE& ZuBPE, std::int32_t iBPe_Id, std::int32_t Venda_Id,
                                      const TBPeMapeamento& Mapa, std::string& sMsgRetorno);

    // ---- BPe ticket and payment packets (uSMBPeDadosPassagem.cpp), on the write connection ----
    // The ticket data (variant A of modules/bpe/DadosPassagemSql.h; no row for a ticket that is not
    // "N", has no sale item or whose category has no vehicle type) and the sale's payments, one row
    // per payment item; True. Failures raise "Problemas ao carregar dados para impressão: " or
    // "Problemas ao carregar pagamentos para impressão: " + message.
    bool BPe_CarregarDadosPassagem(std::int32_t iPassagem_Id, rpc::Out<rtl::Variant>& fcds,
                                   rpc::Out<rtl::Variant>& fcdsPagamento);
    // The ticket data (variant B) and the sale's payments, one row per payment form with the
    // passenger's share of the sale's voucher tickets (to the cent); True. A ticket without sale
    // item raises "Venda não encontrada para o bilhete informado."; every failure is prefixed
    // "Problemas ao gerar dados para impressão passagem e formas de pagamento: ".
    bool BPe_CarregarDadosPassagemPagamentoRateio(std::int32_t iPassagem_Id, rpc::Out<rtl::Variant>& fcds,
                                                  rpc::Out<rtl::Variant>& fcdsPagamento);

private:
    void DSServerModuleCreate();

    // BPe events: the component's clearing, environment, host and time zone before an event, and the
    // no-boarding event (PelaPartida: looks at the service's events and queues it before departure).
    void PrepararEvento(std::string& Protocolo, std::string& ChaveAcesso, const std::string& ProtocoloVenda,
                        const std::string& ChaveVenda, const std::string* CodOrig);
    void EnviarNaoEmbarque(std::int32_t Passagem_Id, bool PelaPartida);

    std::unique_ptr<TZuBPE> FZuBPE;
};

void RegistrarSMBPe(rpc::TDSServer& server);
