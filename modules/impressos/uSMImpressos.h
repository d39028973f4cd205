#pragma once
// TSMImpressos: the printed-forms module: the stock flag that the baggage tags move, the stock-side
// checks of a form and the fiscal printer of a point of sale (SerieECF). One instance per client
// session; the agency module creates one for a call and frees it.
//
// Conventions: the values are bound as statement parameters; the stock rules themselves are shared
// with the sales module (host/uImpressoEstoque.h).
#include "platform/db/DataSetProvider.h"
#include "platform/db/Query.h"
#include "platform/rpc/Out.h"
#include "platform/rpc/Session.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class TECF;
class TImpresso;
class TMSGPA50;
class TConsultaPassagem;
class TSegundaViaBilhete;
class TSessao;
class TZuDadosECF;

class TSMImpressos : public rpc::TDSServerModule {
public:
    // The module class name the point of sale addresses (host::CreateServerClass reads it).
    static constexpr std::string_view ClassName = "TSMImpressos";

    TSMImpressos();
    ~TSMImpressos() override;

    // Sets or clears the used flag of the stock form on the session's write connection; a failure is
    // logged, never raised.
    void MarcarImpressoUtilizado(const std::string& Empresa, const std::string& Modelo, const std::string& Serie,
                                 std::int32_t Numero, bool Utilizado);
    // ---- Printed-form stock checks (uSMImpressosEstoque.cpp) ---------------------------------------
    // True when the form is expired (from the first moment of its validity date): the sales module's rule.
    bool ValidadeImpresso(const std::string& Empresa, const std::string& Modelo, const std::string& Serie,
                          std::int32_t Numero);
    // ProdutoImpresso.SubTipo of the product; "" when none matches.
    std::string VerificarSubTipoImpresso(const std::string& Empresa, const std::string& Modelo, const std::string& Serie);
    // True when the product's BloquearVenda is 1; false when no product matches.
    bool ImpressoBloqueadoVenda(const std::string& Empresa, const std::string& Modelo, const std::string& Serie);
    // Raises "Impressora não cadastrada\r\r SERIE: %s MODELO: %s EMPRESA: %s" when the terminal
    // (Seccionamentopdv id) has no printer row for the product (write connection). Note the order of
    // the arguments: series before model.
    void VerificarProdutoImpressora(std::int32_t Terminal_Id, const std::string& Empresa, const std::string& Serie,
                                    const std::string& Modelo);
    // True with the code and name of the agency holding the form (write connection); false with both
    // outs empty when there is no record, for model "VOUCHER" and for models starting "BPE" or "ECF".
    bool SeccionamentoDisponivelImpresso(const std::string& pEmpresa, const std::string& pModelo,
                                         const std::string& pSerie, const std::string& pBilhete,
                                         rpc::Out<std::string>& sSeccionamento_Codigo,
                                         rpc::Out<std::string>& sSeccionamento_Nome);
    // ---- end of the printed-form stock checks -----------------------------------------------------
    // The fiscal printer of the agency, company (left-padded with "0" to 5) and point of sale, on the
    // session's write connection (host/uImpressoraFiscal.h has the fields); none raises "Impressora não
    // cadastrada ou indisponível ECF no caixa %d".
    std::shared_ptr<TECF> SerieECF(const std::string& pSeccionamento_Codigo, const std::string& pEmpresa,
                                   std::int32_t pPDV);

    // ---- Ticket documents, queries and second copies (uSMImpressosDocumentos.cpp,
    // uSMImpressosConsulta.cpp, uSMImpressosSegundaVia.cpp) ------------------------------------------
    // The identity is the legacy one: model padded with blanks to 10, series to 5, number with "0" to
    // 10; how the company code is compared is said per method.
    // The ticket's discounts: agency discounts, its coupon and its ticket discounts, in one packet.
    rtl::Variant BuscarDesconto(const std::string& Empresa_Codigo, const std::string& Modelo, const std::string& Serie,
                                const std::string& Bilhete);
    // The ticket's history notes (MSATA63), 65 "-" between two; with SituacaoBilhete "DEVOLVIDA" or
    // "CANCELADA" (any case) the refund or write-off block after them.
    rtl::Variant BuscarHistorico(const std::string& Empresa_Codigo, const std::string& Modelo, const std::string& Serie,
                                 const std::string& Bilhete, const std::string& SituacaoBilhete);
    // The requisitioned tickets of a requisition of contract type "Passagem Requisitada"; Null otherwise.
    rtl::Variant BuscarItensRequisicao(std::int32_t Requisicao_Id);
    // The result set of Proc_ConsDetalhesPassagem2 (write connection).
    rtl::Variant BuscarPassagemDetalhada(const std::string& Empresa_Codigo, const std::string& Modelo,
                                         const std::string& Serie, const std::string& Bilhete);
    // COO, CCF, DataImpressao and NumeroECF of the ticket's fiscal-printer row.
    rtl::Variant BuscarPassagemDetalhadaECF(const std::string& Empresa_Codigo, const std::string& Modelo,
                                            const std::string& Serie, const std::string& Bilhete);
    // The printed-form tickets of a sale, in the sale print packet's layout with the issuing company's
    // fields of the older form.
    rtl::Variant BuscarPassagemDetalhadaVenda(std::int32_t pVenda_Id);
    // Ticket id matched on the numbering company (MSGPA50.Empresa); 0 when none.
    std::int32_t BuscarPassagemId(const std::string& Empresa_Codigo, const std::string& Modelo, const std::string& Serie,
                                  const std::string& Bilhete);
    // Ticket id matched on the issuing company (MSGPA50.Codigo); eEmAberto when it has no travel date.
    std::int32_t BuscarPassagemId_Codigo(const std::string& Codigo, const std::string& Modelo, const std::string& Serie,
                                         const std::string& Bilhete, rpc::Out<bool>& eEmAberto);
    // Ticket id matched on the issuing company; 0 when none.
    std::int32_t IdPassagem(const std::string& pEmpresa, const std::string& pModelo, const std::string& pSerie,
                            const std::string& pBilhete);
    // SitBilh of the ticket (issuing company); "" when none.
    std::string SituacaoBilhete(const std::string& pEmpresa, const std::string& pModelo, const std::string& pSerie,
                                const std::string& pBilhete);
    // The number of the ticket of that id (write connection); 0 when none.
    std::int32_t NumeroBilhetePassagem(std::int32_t pPassagem_Id);
    // The highest number of the company, model and series at or above the newest ticket's (write
    // connection); 0 when they have no ticket.
    std::int32_t NumeroBilhetePassagemRemoto(const std::string& pEmpresa, const std::string& pModelo,
                                             const std::string& pSerie);
    // Whether the ticket (or the voucher it came from) was re-marked (write connection).
    bool PassagemJaRemarcada(std::int32_t pPassagem_Id);
    // True, with a line in ImpressaoSegundaVia.log, when the ticket's sale is not confirmed.
    bool VendaNaoConfirmada(const std::string& pEmpresa, const std::string& pModelo, const std::string& pSerie,
                            const std::string& pBilhete, const std::string& pCodigoFuncionario);
    // TipoBilhete codes and descriptions.
    rtl::Variant CarregarTiposBilhete();
    // The tickets (with a complement) matching every filled member of the filter; refused with no
    // member filled and when nothing matches.
    rtl::Variant ConsultarPassagem(const std::shared_ptr<TConsultaPassagem>& pConsultaPassagem);
    // The card settlements of a sale as printable text.
    std::string DadosAcertoTEF(std::int32_t pAcerto, bool pXE);
    // The company that issues the agency's vouchers.
    std::string Empresa_CodigoVoucher(const std::string& sSeccionamento_Codigo);
    // History notes of the PDF generation and of the reprint of a voucher/BPe ticket.
    void HistoricoGerarPDFVoucherBPe(std::int32_t iPassagem, const std::string& sSeccionamento_Codigo,
                                     const std::string& sSeccionamento_Nome, const std::string& sFuncionario_CodigoSAT,
                                     const std::string& sFuncionario_NomeUsual);
    void HistoricoReimpressaoVoucherBPe(std::int32_t iPassagem, const std::string& sSeccionamento_Codigo,
                                        const std::string& sSeccionamento_Nome, const std::string& sFuncionario_CodigoSAT,
                                        const std::string& sFuncionario_NomeUsual);
    // The second copy of a ticket by identity (issuing company) or by id; a history note only when a
    // session and a reason are given.
    std::shared_ptr<TSegundaViaBilhete> ImprimirSegundaViaBilhete(const std::string& pEmpresa, const std::string& pModelo,
                                                                  const std::string& pSerie, const std::string& pBilhete,
                                                                  const std::shared_ptr<TSessao>& pSessao,
                                                                  const std::string& pMotivo);
    std::shared_ptr<TSegundaViaBilhete> ImprimirSegundaViaBilhetePorID(std::int32_t pPassagem_Id,
                                                                       const std::shared_ptr<TSessao>& pSessao,
                                                                       const std::string& pMotivo);
    // ---- end of the ticket documents ---------------------------------------------------------------

    // ---- Fiscal printers of a point of sale (uSMImpressosECF.cpp) ----------------------------------
    // The agency's printers at the point of sale (any company) with their next ticket numbers.
    rtl::Variant ImpressorasECF(const std::string& pSeccionamento_Codigo, std::int32_t pPDV);
    // NumeroFabricacaoECF, CCF and COO of the ticket's fiscal-printer row; empty when none.
    std::shared_ptr<TZuDadosECF> CarregarDadosEmissaoECF(std::int32_t pPassagem_Id);
    // Binds QECF and QECFItem to the calling session's write connection (at creation and before every
    // provider call).
    void DSServerModuleCreate();
    // The maintenance set of an agency's printers: QECF (parameter Id) with its items nested.
    db::Query QECF;
    db::Query QECFItem;
    db::TDataSetProvider dspECF;
    // ---- end of the fiscal printers ----------------------------------------------------------------

    // ---- Excess-baggage tickets (uSMImpressosExcesso.cpp) ------------------------------------------
    // The excess ticket (type "13") of the passenger's ticket, numbered by Impresso, tied by
    // ExcessoBagagem, in one transaction; True, or raises "1250 ConfirmarExcessoBagagem - " + the
    // failure (a base ticket that does not exist included, before anything is written). The current
    // generation copies the complement and returns the new id; the older two confirm the sale, the
    // second returns the new ticket's identity.
    bool ConfirmarExcessoBagagem_v3(std::shared_ptr<TMSGPA50>& Passagem, std::shared_ptr<TImpresso>& Impresso,
                                    std::int32_t Passagem_Marcada_Id, rpc::Out<std::string>& Layout,
                                    rpc::Out<std::string>& Impressora, rpc::Out<std::string>& LPP,
                                    rpc::Out<std::int32_t>& Altura, rpc::Out<std::int32_t>& Largura,
                                    std::shared_ptr<TSessao>& Sessao, bool pObserver, const std::string& pECF,
                                    bool ECFHabilitada, std::int32_t pVenda_Id, rpc::Out<std::int32_t>& pPassagem_Id);
    bool ConfirmarExcessoBagagem_v2(std::shared_ptr<TMSGPA50>& Passagem, std::shared_ptr<TImpresso>& Impresso,
                                    std::int32_t Passagem_Marcada_Id, rpc::Out<std::string>& Layout,
                                    rpc::Out<std::string>& Impressora, rpc::Out<std::string>& LPP,
                                    rpc::Out<std::int32_t>& Altura, rpc::Out<std::int32_t>& Largura,
                                    std::shared_ptr<TSessao>& Sessao, bool pObserver, const std::string& pECF,
                                    bool ECFHabilitada, std::int32_t pVenda_Id, rpc::Out<std::string>& pEmpresa,
                                    rpc::Out<std::string>& pModelo, rpc::Out<std::string>& pSerie,
                                    rpc::Out<std::string>& pBilhete);
    bool ConfirmarExcessoBagagem(std::shared_ptr<TMSGPA50>& Passagem, std::shared_ptr<TImpresso>& Impresso,
                                 std::int32_t Passagem_Marcada_Id, rpc::Out<std::string>& Layout,
                                 rpc::Out<std::string>& Impressora, rpc::Out<std::string>& LPP,
                                 rpc::Out<std::int32_t>& Altura, rpc::Out<std::int32_t>& Largura,
                                 std::shared_ptr<TSessao>& Sessao, bool pObserver, const std::string& pECF,
                                 bool ECFHabilitada, std::int32_t pVenda_Id);
    // Deletes an excess ticket with its link, complement, BPe sale items and history; "Erro ao realizar
    // exclusão de passagem: " + the failure ("Passagem não encontrada." for an unknown id).
    bool ExcluirExcessoBagagem(std::int32_t pPassagem_Id);
    // The live ("N") excess tickets of a passenger's ticket (write connection).
    rtl::Variant VerificarExcessoBagagem(std::int32_t pPassagem_Id);
    // Whether a baggage label of that form number was recorded at boarding.
    bool ImpressoEtiquetaDeBagagemJaInformado(const std::string& sEmpresa, const std::string& sModelo,
                                              const std::string& sSerie, std::int32_t iNumero);
    // ---- end of the excess-baggage tickets ---------------------------------------------------------

    // ---- Linked tickets (uSMImpressosVinculo.cpp) --------------------------------------------------
    // The ticket that hangs on a base ticket (child gratuity, contingency substitution, second-company
    // substitution, by TipoDescricao), numbered by Impresso and linked to Passagem_Marcada_Id, with its
    // gratuity complement, history, sale item, fiscal-printer counters or form use, insurance voucher
    // and print layout, in one transaction that also confirms the sale. Passagem.Id receives the new
    // id. False, with only the sale confirmed, when the base ticket does not exist; failures roll back
    // and raise "1701 ConfirmarPassagemVinculo - " + the failure.
    bool ConfirmarPassagemVinculo(std::shared_ptr<TMSGPA50>& Passagem, std::shared_ptr<TImpresso>& Impresso,
                                  std::int32_t Passagem_Marcada_Id, rpc::Out<std::string>& Layout,
                                  rpc::Out<std::string>& Impressora, rpc::Out<std::string>& LPP,
                                  rpc::Out<std::int32_t>& Altura, rpc::Out<std::int32_t>& Largura,
                                  std::shared_ptr<TSessao>& Sessao, std::shared_ptr<TZuDadosECF>& ADadosECF,
                                  bool ECFHabilitada);
    // ---- end of the linked tickets -----------------------------------------------------------------

    // ---- Printed-form stock queries (uSMImpressosEstoqueConsultas.cpp) ----------------------------
    // None writes; every value is bound. Empty packets when nothing matches.
    // The forms of Impresso.Produto_Codigo (range bounds when non-zero, agency and agent when
    // non-empty, each flag only when True), at most the 1000 lowest numbers, each run of consecutive
    // numbers sharing one Intervalo (0 for the first); write connection.
    rtl::Variant CarregarProdutoIndividual(const std::shared_ptr<TImpresso>& Impresso);
    // Every movement of one form: entries, remittances of each kind and their receipts, write-offs and
    // their reversals, pouches; in that order of kinds.
    rtl::Variant CarregarProdutoIndividualMovimentacao(const std::string& pProduto_Codigo, std::int32_t pNumero);
    // The forms for print; each flag filters only when its ...Set companion is True.
    rtl::Variant RelatorioProdutoIndividual(const std::shared_ptr<TImpresso>& pImpresso);
    // The live remittances (agency, collector, agent) whose item holds the number.
    rtl::Variant RemessaPendente(const std::string& pProduto_Codigo, std::int32_t pNumero);
    // The newest confirmed, unreversed write-off of that motive holding the number (one row at most).
    rtl::Variant DetalhesBaixaEstoque(const std::string& pProduto_Codigo, const std::string& pMotivo, std::int32_t pNumero);
    // Company, model and series codes of a product (empty for an unknown code); the caller owns it.
    std::shared_ptr<TImpresso> ProdutoDetalhe(const std::string& pProduto_Codigo);
    // The free computerised ticket forms the session's agent holds at its agency (company always
    // compared: empty matches none; subtype when not blank); write connection.
    rtl::Variant EstoqueInformatizadoDisponivelAgente(const std::shared_ptr<TSessao>& pSessao, const std::string& pEmpresa_Codigo,
                                                      const std::string& pSubTipo);
    // The first free computerised ticket form of each product the agent (CodigoSAT) holds; write connection.
    rtl::Variant VerificarImpressoAgente(const std::string& Seccionamento_Codigo, const std::string& Funcionario_Codigo,
                                         const std::string& Terminal, const std::string& Empresa_Codigo);
    // The items of a collector remittance whose forms are not all available at its origin / that split
    // an indivisible package.
    rtl::Variant VerificarProdutoIndividual(std::int32_t RemessaEstoqueCob_Id);
    rtl::Variant VerificarEmbalagensIndivisiveis(std::int32_t RemessaEstoqueCob_Id);
    // The legacy ticket whose company, model, series and number equal the four values exactly (as
    // stored, padded), with its details (uSMImpressosMarcado.cpp); a failure raises "Erro ao buscar
    // impresso marcado: " + the database message.
    rtl::Variant ImpressoMarcado(const std::string& Empresa, const std::string& Modelo, const std::string& Serie,
                                 const std::string& Bilhete, const std::string& TipoBilhete);
    // ---- end of the printed-form stock queries ----------------------------------------------------

protected:
    void BeforeProviderCall(db::TDataSetProvider& provider) override;

private:
    void MontarProviderECF();
    void dspECFAfterUpdateRecord(db::TDeltaRecord& rec, db::TUpdateKind kind);
    // The second copy's steps shared by both entries.
    std::shared_ptr<TSegundaViaBilhete> SegundaVia(bool porIdentidade, const std::string& pEmpresa,
                                                   const std::string& pModelo, const std::string& pSerie,
                                                   const std::string& pBilhete, std::int32_t pPassagem_Id,
                                                   const std::shared_ptr<TSessao>& pSessao, const std::string& pMotivo);
};

// Registers the server class DSCImpressos (module TSMImpressos) and its published methods.
namespace rpc {
class TDSServer;
}
void RegistrarSMImpressos(rpc::TDSServer& server);
