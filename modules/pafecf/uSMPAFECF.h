#pragma once
// TSMPAFECF: the fiscal registers of the point of sale's fiscal printers (PAF-ECF). It records each
// printer's Reducao Z (its daily closing report) with the BlocoX file that the state tax authority
// must receive for it, keeps that queue, transmits a queued file through the BlocoX component
// (fiscal/ZuBlocoX.h) and answers the fiscal menu's queries about printers and Reducao Z rows.
//
// Conventions of every method:
//   - every value from the caller is bound as a statement parameter, never pasted into the text;
//   - dates given by the caller count as whole days (their time of day dropped);
//   - an optional printer serial that is empty drops its condition;
//   - the methods named …Local run on the service's one shared local write connection, holding the
//     service's lock of that connection for each use, so that uses from several sessions never
//     overlap; the others run on the calling session's connections;
//   - a recording runs in one transaction on the session's write connection and is idempotent on
//     (printer, emission date, CRZ): a repeat, also a concurrent one, writes nothing;
//   - messages are raised through the framework's error routines and reach the client unchanged.
//
// Families, one source file each: recording (uSMPAFECFReducaoZ.cpp), the BlocoX queue
// (uSMPAFECFBlocoX.cpp), the Reducao Z queries (uSMPAFECFConsultas.cpp), the transmission
// (uSMPAFECFTransmissao.cpp), the fiscal register figures (uSMPAFECFRegistros.cpp) and the fiscal
// menu's reports and P2 list (uSMPAFECFMenu.cpp). The server class and its published methods are registered in
// uSMPAFECFRegistro.cpp.
#include "platform/rpc/Session.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace rpc {
template <class T>
class Out; // platform/rpc/Out.h
}
class TZuDadosECF; // common/uTipo.h
class TECFItem_RG;  // common/uTipo.h
class TMSGPA50;     // common/uTipo.h
class TSessao;      // common/uTipo.h

class TSMPAFECF : public rpc::TDSServerModule {
public:
    static constexpr std::string_view ClassName = "TSMPAFECF";

    // ---- Recording a Reducao Z -----------------------------------------------------------------
    // The current generation: true; AMsg is the waiting answer after a new Reducao Z, empty after
    // a repeat.
    bool InserirReducaoZ_New(const std::shared_ptr<TZuDadosECF>& ADados, rpc::Out<std::string>& AMsg);
    // The older generation (its versions and the head office's establishment).
    bool InserirReducaoZ(const std::shared_ptr<TZuDadosECF>& ADados);
    // Marks the printer's Reducao Z of that CRZ, movement day and gross sales as written to P2.
    bool AtualizarReducaoZ(const std::shared_ptr<TZuDadosECF>& ADados);

    // ---- The BlocoX queue ------------------------------------------------------------------------
    rtl::Variant BlocoX(const std::string& pNumeroSerieECF, std::int32_t iPDV);
    rtl::Variant BlocoXLocal(const std::string& pNumeroSerieECF, std::int32_t iPDV, std::int32_t pBlocoX_Id);
    bool BlocoXEnviado(std::int32_t pId, const std::string& pRecibo);
    bool BlocoXEnviadoLocal(std::int32_t pId, const std::string& pRecibo);
    rtl::Variant BlocoXItens(std::int32_t pECFItem_Id, rtl::TDateTime pDataEmissao);
    rtl::Variant BlocoXItensLocal(std::int32_t pECFItem_Id, rtl::TDateTime pDataEmissao);

    // ---- Queries -------------------------------------------------------------------------------------
    rtl::Variant DadosECF(const std::string& FAgencia);
    rtl::Variant DadosECFReducaoZ(const std::string& FAgencia, rtl::TDateTime ADataInicial, rtl::TDateTime ADataFinal);
    rtl::Variant DadosUltimaReducaoZ(const std::string& AAGencia, const std::string& ANumeroECF, std::int32_t pPDV);
    rtl::TDateTime DataHoraUltimaReducaoZ(const std::string& pNumeroSerieECF);
    rtl::Variant DetalheReducaoZ(const std::string& FSigla, rtl::TDateTime FDataInicial, rtl::TDateTime FDataFinal,
                                 const std::string& ANumeroECF);
    rtl::Variant RelacaoReducaoZ(const std::string& FUF, rtl::TDateTime FDataInicial, rtl::TDateTime FDataFinal,
                                 const std::string& ANumeroECF);
    rtl::Variant RelatorioReducaoZ(std::int32_t pECF_Id, rtl::TDateTime pDataIni, rtl::TDateTime pDataFim);

    // ---- Transmission to the tax authority --------------------------------------------------------
    // Builds, signs, saves and sends the BlocoX file of one pending queue row; the text for the
    // operator, empty when the row is not pending.
    std::string GerarEEnviarAoFiscoReducaoZ_BlocoXLocal(const std::string& ANumeroSerieECF, std::int32_t APDV,
                                                        std::int32_t AId);
    // The waiting answer; sends nothing.
    std::string GerarEEnviarAoFiscoReducaoZ_BlocoX(const std::string& ANumeroSerieECF, std::int32_t APDV);
    // A handler with the shape of the component's transmission-error event: writes the error's
    // file in the home folder. In process only (not published: it would write a client's text to
    // files).
    void ZuBlocoXTransmitError(std::int32_t HttpError, std::int32_t InternalError, const std::string& URL,
                               const std::string& DadosEnviados, const std::string& SoapAction, bool& Retentar,
                               bool& Tratado);

    // ---- Fiscal register figures (SPED, SINTEGRA, Convenio 57/95, Ato Cotepe, R03) -------------------
    // Read-only packets the point of sale lays out as its fiscal files; periods are whole days.
    // A sale counts once whatever the number of its settlement rows (the settlement tables only filter).
    rtl::Variant Registro0200_SPED(const std::string& FUF, rtl::TDateTime ADataInicial, rtl::TDateTime ADataFinal);
    rtl::Variant RegistroC350_SPED(const std::string& FAgencia, rtl::TDateTime ADataInicial, rtl::TDateTime ADataFinal);
    rtl::Variant RegistroC460_SPED(const std::string& FAgencia, rtl::TDateTime ADataInicial, rtl::TDateTime ADataFinal);
    rtl::Variant RegistroC490_SPED(const std::string& FAgencia, rtl::TDateTime ADataInicial, rtl::TDateTime ADataFinal);
    rtl::Variant RegistroD300_SPED(const std::string& FAgencia, rtl::TDateTime ADataInicial, rtl::TDateTime ADataFinal);
    rtl::Variant RegistroD301_SPED(const std::string& FAgencia, rtl::TDateTime ADataInicial, rtl::TDateTime ADataFinal);
    rtl::Variant RegistroD310_SPED(const std::string& FAgencia, rtl::TDateTime ADataInicial, rtl::TDateTime ADataFinal);
    rtl::Variant RegistroD365_SPED(const std::string& FUF, rtl::TDateTime ADataInicial, rtl::TDateTime ADataFinal);
    rtl::Variant RegistroD370_SPED(const std::string& FUF, rtl::TDateTime ADataInicial, rtl::TDateTime ADataFinal);
    rtl::Variant RegistroD390_SPED(const std::string& FUF, rtl::TDateTime ADataInicial, rtl::TDateTime ADataFinal);
    rtl::Variant RegistroE110_SPED(const std::string& FUF, rtl::TDateTime ADataInicial, rtl::TDateTime ADataFinal);
    rtl::Variant Registro61_SINTEGRA(const std::string& FAgencia, rtl::TDateTime ADataInicial, rtl::TDateTime ADataFinal);
    rtl::Variant Convenio60A(const std::string& FAgencia, rtl::TDateTime FDataInicial, rtl::TDateTime FDataFinal);
    rtl::Variant Convenio60D(const std::string& FAgencia, rtl::TDateTime FDataInicial, rtl::TDateTime FDataFinal);
    rtl::Variant Convenio60I(const std::string& FAgencia, rtl::TDateTime FDataInicial, rtl::TDateTime FDataFinal);
    rtl::Variant Convenio60M(const std::string& FAgencia, rtl::TDateTime FDataInicial, rtl::TDateTime FDataFinal);
    // The month FMes/FAno; a month and year that form no date raise the conversion error.
    rtl::Variant Convenio60R(const std::string& FAgencia, std::int32_t FMes, std::int32_t FAno);
    rtl::Variant Convenio75(const std::string& FAgencia, rtl::TDateTime FDataInicial, rtl::TDateTime FDataFinal);
    rtl::Variant RegistroD290_AtoCotepe(rtl::TDateTime ADataInicial, rtl::TDateTime ADataFinal, const std::string& AAGencia);
    // ANumeroECF is not used.
    rtl::Variant RegistroR03_ReducaoZ(rtl::TDateTime ADataInicial, rtl::TDateTime ADataFinal, const std::string& AAGencia,
                                      const std::string& ANumeroECF);

    // ---- Fiscal menu reports and forms ------------------------------------------------------------
    // Arguments kept for the wire contract but not used are left unnamed in the definitions.
    rtl::Variant BilhetesDePassagemDoManifesto(const std::string& FAgencia, std::int32_t FPDV, rtl::TDateTime FDataInicial,
                                               rtl::TDateTime FDataFinal, const std::string& ANumeroECF);
    rtl::Variant ManifestoFiscalDeViagem(const std::string& FAgencia, std::int32_t FPDV, rtl::TDateTime FDataInicial,
                                         rtl::TDateTime FDataFinal, const std::string& ANumeroECF);
    rtl::Variant ManifestoFiscalDeViagemPorViagem(const std::string& FAgencia, std::int32_t FPDV,
                                                  rtl::TDateTime FDataInicial, rtl::TDateTime FDataFinal,
                                                  const std::string& ANumeroECF);
    // The rows of Proc_CupomEmbarqueECF.
    rtl::Variant CupomDeEmbarque(const std::string& FAgencia, std::int32_t FPDV, rtl::TDateTime FDataInicial,
                                 rtl::TDateTime FDataFinal, bool AGratuito, const std::string& AFiltroLinha,
                                 const std::string& ANumeroECF);
    rtl::Variant CupomEmbarquePorECF(const std::string& FAgencia, rtl::TDateTime FDataInicial, rtl::TDateTime FDataFinal,
                                     const std::string& ANumeroECF);
    rtl::Variant MovimentoDiarioTransportePassageiro(const std::string& FAgencia, std::int32_t FPDV,
                                                     rtl::TDateTime FDataInicial, rtl::TDateTime FDataFinal,
                                                     const std::string& ANumeroECF);
    rtl::Variant RetornarFormasDePagamento(const std::string& FAgencia, std::int32_t FPDV, rtl::TDateTime FDataInicial,
                                           rtl::TDateTime FDataFinal, const std::string& ANumeroECF);
    rtl::Variant RetornarU2_VendaManual_Confirmacao(const std::string& FAgencia, rtl::TDateTime FDataInicial,
                                                    rtl::TDateTime FDataFinal);
    rtl::Variant TipoDeServico(const std::string& FAgencia, std::int32_t FPDV, rtl::TDateTime FDataInicial,
                               rtl::TDateTime FDataFinal, const std::string& ANumeroECF);
    rtl::Variant RelatorioGerenciais(const std::string& FAgencia, std::int32_t FPDV, rtl::TDateTime FDataInicial,
                                     rtl::TDateTime FDataFinal, const std::string& ANumeroECF);
    // The month FMes/FAno; an empty FDocumento answers every CPF buyer.
    rtl::Variant VendasIdentificadasPorCNPJ_CPF(const std::string& FAgencia, const std::string& FDocumento,
                                                std::int32_t FMes, std::int32_t FAno);
    rtl::Variant ImprimirIdaeVoltaPorSeccionamento(const std::string& FAgencia, rtl::TDateTime FDataInicial,
                                                   rtl::TDateTime FDataFinal);
    rtl::Variant ICMS_UFsAtendidas();
    rtl::Variant BuscarDadosECFPorSeccionamento(const std::string& FAgencia, std::int32_t FPDV,
                                                const std::string& ANumeroECF);
    rtl::Variant ECFItemDescricao();
    // The RegistroP2 flag of the agency's first Reducao Z of the period; false when there is none.
    bool GerarRegistroP2(rtl::TDateTime ADataIni, rtl::TDateTime ADataFinal, const std::string& AAgencia);
    // The P2 product list of the company's lines (every company when pEmpresa is empty) at pUF's ICMS
    // rate, kept in "registroP2.cds" (host/uRegistroP2.h) and answered from there while the company and
    // state recorded in the file are the ones asked (a file that records none answers every call).
    rtl::Variant RegistrosP2_ListaDeProdutos(const std::string& pEmpresa, const std::string& pUF);

    // The operator's texts.
    static constexpr const char* kMsgAguardandoEnvio =
        "Arquivo com Informações da Redução Z do PAF-ECF aguardando envio...";
    static constexpr const char* kMsgTransmitido =
        "Arquivo com Informações da Redução Z do PAF-ECF transmitido com sucesso.";
    // "HÁ <n> ARQUIVO(S) … PENDENTES DE TRANSMISSÃO AO FISCO." CR LF "O CONTRIBUINTE PODE …".
    static std::string MsgPendentes(int n);

    // ---- Coupon data of the fiscal printer and coupon cancellations -------------------------------
    // uSMPAFECFItens.cpp: a ticket's printed coupon, general-report items, confirmations, sale and
    // print checks; no transaction (database errors reach the client). uSMPAFECFCancelamento.cpp: the
    // three cancellations, each in one transaction on the session's write connection. A cancellation
    // changes a ticket from "N" (normal) to "C" only, under the row's lock, so a second or concurrent
    // cancellation of the same coupon writes no second history line.

    // The printer's counters stamped on the ticket's sale items (every counter converted before the
    // first write), and the ticket number stored as the printer's last. True; the cashier without a
    // printer raises "Impressora não cadastrada ou indisponível ECF no caixa %d".
    bool InserirDadosVendaItemECF(const std::shared_ptr<TZuDadosECF>& ADadosECF,
                                  const std::shared_ptr<TMSGPA50>& Passagem);
    // The print date and time of one sale item.
    void AtualizarVendaItemECF(std::int32_t pVendaItemECF_Id, rtl::TDateTime pData, rtl::TDateTime pHora);
    // One general-report item (empty counters stored NULL; linked to the coupon's sale item when
    // TemVinculo). True.
    bool InserirDadosECFItem_RG(const std::shared_ptr<TECFItem_RG>& ADados);
    // The confirmation flag of a coupon, one row per (printer, COO, CCF); the row's id.
    std::int32_t InserirECFConfirmado(const std::string& ANumeroECF, const std::string& ACOO,
                                      const std::string& ACCF, bool AConfirmado);
    // A coupon cancelled by the printer: the sale item's cancelled counters and value, the ticket and
    // its main ticket "C" with their history, and the ticket's cancellation record. True; no printer
    // or coupon found raises "Erro ao cancelar cupom fiscal: Dados ECF e passagem não encontrada!".
    bool InserirCancelamento(const std::shared_ptr<TZuDadosECF>& ADados, const std::shared_ptr<TSessao>& Sessao,
                             const std::string& sMotivo);
    // The ticket "C" and its main ticket (any link) "C" with a history line; true with the ticket's
    // identity, false with empty values when the ticket was not normal.
    bool CancelarBilheteECF(std::int32_t pPassagem_Id, rpc::Out<std::string>& pEmpresa, rpc::Out<std::string>& pModelo,
                            rpc::Out<std::string>& pSerie, rpc::Out<std::string>& pBilhete);
    // The coupon's last sale item gets the cancelled COO and CCF; its ticket, when normal, and the
    // main ticket it was issued or substituted from become "C" with their history. True when a ticket
    // was cancelled; an unknown printer raises "Dados ECF e passagem não encontrada!".
    bool CancelarBilheteECFCOO(const std::string& sCOO, const std::string& sCOOCancelado,
                               const std::string& sCCFCancelado, const std::string& sNumeroSerie, std::int32_t pPDV,
                               const std::shared_ptr<TSessao>& pSessao);
    // The sale back to unconfirmed.
    void VendaPendente(std::int32_t AVenda_Id);
    // The sale item of the ticket identity (oId); true when its print date and time are both set.
    // None raises "Passagem não encontrada!".
    bool VerificarPassagemEmitidaECF(const std::string& pEmpresa, const std::string& pSerie, const std::string& pModelo,
                                     const std::string& pBilhete, rpc::Out<std::int32_t>& oId);

private:
    bool GravarReducaoZ(const TZuDadosECF& d, bool novaGeracao);
};

// Registers the server class DSCPAFECF (module TSMPAFECF) and its published methods.
namespace rpc {
class TDSServer;
}
void RegistrarSMPAFECF(rpc::TDSServer& server);
