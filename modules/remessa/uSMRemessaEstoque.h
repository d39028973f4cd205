#pragma once
// TSMRemessaEstoque: the provider-based remittance module. Receipt of every kind of remittance
// ("ctAgencia", "ctAgente", "ctCobrador"), the whole life of agent remittances (edited through the
// provider dspRemessaAgente, confirmed, reversed), the collector's assignment and in-transit switch,
// the received/reversed guard, and the read-only lists and interval stock.
//
// Conventions of every method:
//   - the design-time queries are bound to the calling session's connections at creation and before
//     every provider call; every other statement runs on a query of its own;
//   - writers run in one transaction on the write connection, lock the remittance's header first and
//     check its state there (RemessaComum.h): only a confirmed, unreceived, unreversed remittance is
//     received or reversed, only an unconfirmed one is confirmed or has its items edited;
//   - every value is bound as a statement parameter; kinds select fixed table names.
//
// Families, one source file each: the design-time queries and providers (uSMRemessaEstoqueProvider.cpp),
// receipt and the guard (uSMRemessaEstoqueRecebimento.cpp), agent remittances (uSMRemessaEstoqueAgente.cpp),
// collector remittances (uSMRemessaEstoqueCobrador.cpp), items and interval stock
// (uSMRemessaEstoqueListas.cpp), remittance lists, headers and notes (uSMRemessaEstoqueConsultas.cpp). Both server classes of the folder are registered in
// uSMRemessaEstoqueRegistro.cpp.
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

class TConsEstoqueIntervalo;
class TRemessaEstoqueClass;

class TSMRemessaEstoque : public rpc::TDSServerModule {
public:
    static constexpr std::string_view ClassName = "TSMRemessaEstoque";

    TSMRemessaEstoque();
    ~TSMRemessaEstoque() override;

    // ---- Design-time queries and providers ------------------------------------------------------
    // dspRECob: one collector remittance (QRECob, parameter RemessaEstoqueCob_Id) with its trips, items
    // and received ranges nested (QREViagem, QREItem, QRERecItem); read only.
    db::Query QRECob, QREViagem, QREItem, QRERecItem;
    db::TDataSetProvider dspRECob;
    // dspRemessaAgente: one agent remittance (QRemessaAgente, parameter Id) with its items nested
    // (QRemessaAgenteItens), edited by the client. A new row's key comes back in pId. Items with a range
    // ending below its start are refused ("Intervalo inválido."), as are ranges overlapping another item
    // of the same product ("O intervalo informado está duplicado."); a confirmed remittance's items and
    // header are refused, and a header is never confirmed or received through the provider.
    db::Query QRemessaAgente, QRemessaAgenteItens;
    db::TDataSetProvider dspRemessaAgente;
    // dspRecItem: the received ranges of an agent remittance (QRecItem, RemessaEstoqueAgente_Id).
    db::Query QRecItem;
    db::TDataSetProvider dspRecItem;
    void DSServerModuleCreate();

    // ---- Receipt and the guard ------------------------------------------------------------------
    // Receives a confirmed, unreceived, unreversed remittance in one transaction: ranges copied to the
    // received-range table, forms moved to the destination out of transit, header stamped. "ctAgente"
    // first refuses a destination agent who holds free forms of the product numbered above the first
    // number received.
    void BaixarRemessaEstoqueRec(std::int32_t pRemessaEstoque_Id, std::int32_t pUsuario_Id, const std::string& pTipoRemessa);
    // The same in three calls, each guarded alike; copying ranges twice is refused as a receipt.
    void GerarRemessaEstoqueItemRec(std::int32_t pRemessaEstoque_Id, const std::string& pTipoRemessa);
    void AtualizarProdutoIndividual(std::int32_t pRemessaEstoque_Id, const std::string& pTipoRemessa);
    void AtualizarRemessaEstoque(std::int32_t pRemessaEstoque_Id, std::int32_t pUsuario_Id, const std::string& pTipoRemessa);
    // Raises "Esta remessa já foi recebida." or "Este registro já foi estornado."; an unknown key passes.
    void VerificarRemessaEstoque(std::int32_t pRemessaEstoque_Id, const std::string& pTipoRemessa);

    // ---- Agent remittances ----------------------------------------------------------------------
    // Confirms an unconfirmed agent remittance: every form at the agency ("Produto individual não
    // pertence ao seccionamento!") and out of transit, counted once per item under the stock lock.
    void ConfirmarRemessaEstoqueAgente(std::int32_t pRemessaEstoqueAgente_Id);
    void EstornarRemessaEstoqueAgente(std::int32_t pRemessaEstoqueAgente_Id, std::int32_t pUsuario_Id, const std::string& pObs);
    rtl::Variant VerificarEmbalagemIndivisivel(std::int32_t pRemessaEstoqueAgente_Id);
    rtl::Variant VerificarRemessaEstoqueAgente(std::int32_t pRemessaEstoqueAgente_Id);

    // ---- Collector remittances ------------------------------------------------------------------
    void GravarCobrador(std::int32_t pRemessaEstoque_Id, std::int32_t pCobrador_Id);
    // In one transaction: true puts a live remittance's forms in transit to its collector; false takes
    // a reversed remittance's forms out of transit, to its collector.
    void ConfirmarRemessaEstoqueCobrador(std::int32_t RemessaEstoqueCob_Id, bool EmTransito);
    void GerarEstornoRemessaEstoqueCobrador(std::int32_t RemessaEstoqueCob_Id, std::int32_t Usuario_Id, const std::string& Obs);
    std::int32_t VerificaDuplicacaoDeIntervalo(std::int32_t RemesaEstoqueCob_Id, std::int32_t Item_Id, std::int32_t Produto_Id,
                                               std::int32_t NumeroInicial, std::int32_t NumeroFinal);

    // ---- Lists and interval stock ---------------------------------------------------------------
    // The live remittances (confirmed, unreceived, unreversed) to the agency of pSeccDestino_Codigo:
    // "ctCobrador" with items; "ctAgente" to the destination agent of that code (empty: to the agency's
    // own stock); "ctAgencia" from pSeccOrigem_Codigo and with an item of pProduto_Codigo when given.
    rtl::Variant CarregarRemessa(const std::string& pSeccOrigem_Codigo, const std::string& pSeccDestino_Codigo,
                                 const std::string& pAgenteDestino_Codigo, const std::string& pProduto_Codigo,
                                 const std::string& TipoRemessa);
    // Agency and agent remittances by filter (-1: any state; a date 0: no bound; receipt dates only
    // with Recebido 1), by remittance date and time.
    rtl::Variant CarregarConsRemessaEstoque(const std::shared_ptr<TRemessaEstoqueClass>& pRemessaEstoque);
    rtl::Variant CarregarRemessaEstoqueAgente(const std::shared_ptr<TRemessaEstoqueClass>& pRemessaEstoque);
    // The items of an agency or agent remittance, by item key.
    rtl::Variant ItensConsRemessaEstoque(std::int32_t pRemessaEstoque_Id);
    rtl::Variant ItensRemessaEstoqueAgente(std::int32_t pRemessaEstoqueAgente_Id);
    // Headers with the user of the newest change-history row of Confirmada.
    rtl::Variant DetalhesRemessaEstoqueAgente(std::int32_t pRemessaEstoqueAgente_Id);
    rtl::Variant DetalhesRemessaEstoqueCob(std::int32_t RemessaEstoqueCob_Id);
    rtl::Variant RemessaEstoqueCobrador(std::int32_t RemessaEstoqueCob_Id);
    // The trips of a collector remittance by departure.
    rtl::Variant CarregarRemessaViagem(std::int32_t pRemessaEstoqueCob_Id);
    // The free forms (not used, cancelled or in transit) an agent holds at an agency.
    rtl::Variant CarregarProdutoAutomaticoAgente(const std::string& pAgencia_Codigo, const std::string& pAgenteOrigem_Codigo);
    // The items of any kind, each range split into runs of one lost flag (ascending, alternating).
    rtl::Variant CarregarItensRemessa(std::int32_t pRemessa_Id, const std::string& TipoRemessa);
    // The stock by runs of consecutive numbers (Proc_EstoqueIntervalo): masters by product ("ctProduto")
    // or agency, their intervals as details.
    void CarregarConsEstoqueIntervalo(const std::shared_ptr<TConsEstoqueIntervalo>& pConsEstoqueIntervalo,
                                      rpc::Out<rtl::Variant>& pProduto, rpc::Out<rtl::Variant>& pIntervalo);
    // The same stock summed per agency and product, with the filter's texts, for printing.
    rtl::Variant ImprimirConsEstoqueIntervalo(const std::shared_ptr<TConsEstoqueIntervalo>& pConsEstoqueIntervalo);
    // One row per item of an agent remittance note.
    rtl::Variant ImprimirRemessaEstoqueAgente(std::int32_t pRemessaEstoqueAgente_Id);

    // ---- An agent's pick list and the collector note (uSMRemessaEstoqueSeparacao.cpp) ------------
    // The pick list of TSMRemessaEstoqueOO.CarregarItensRemessaEstoqueAutoDlg for the forms of agency
    // pAgencia_Codigo held by the employee of code pAgenteOrigem_Codigo, out of transit, without company
    // and product filters: pTodos 2 all, 1 used or cancelled, else the period list.
    rtl::Variant CarregarItensAutomaticoAgenteAgencia(std::int32_t pTodos, const std::string& pAgencia_Codigo,
                                                      const std::string& pAgenteOrigem_Codigo, rtl::TDateTime pDataInicial,
                                                      rtl::TDateTime pDataFinal);
    // The rows of TSMRemessaEstoqueOO.ImprimirRemessaEstoqueCob.
    rtl::Variant ImprimirRemessaEstoqueCobrador(std::int32_t RemessaEstoqueCob_Id);

protected:
    void BeforeProviderCall(db::TDataSetProvider& provider) override;

private:
    void MontarProviders();
    void dspRemessaAgenteBeforeUpdateRecord(db::TDeltaRecord& rec, db::TUpdateKind kind, bool& applied);
    void dspRemessaAgenteAfterUpdateRecord(db::TDeltaRecord& rec, db::TUpdateKind kind);
};

// Registers DSCRemessaEstoque and DSRemessaEstoqueOO (uSMRemessaEstoqueRegistro.cpp).
namespace rpc {
class TDSServer;
}
void RegistrarSMRemessaEstoque(rpc::TDSServer& server);
