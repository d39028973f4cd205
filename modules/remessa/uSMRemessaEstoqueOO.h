#pragma once
// TSMRemessaEstoqueOO: agency and collector remittances of printed forms as entities
// (orm/tbRemessaEstoque*.h): loading, saving, confirmation with its checks, reversal and deletions.
// Receipt, agent remittances and the older lists are TSMRemessaEstoque's (uSMRemessaEstoque.h).
//
// Conventions of every method:
//   - each call makes its own queries on the calling session's connections and frees them; loaders
//     read on the read connection, writers run in one transaction on the write connection and roll
//     back on any exception, raising its message;
//   - every writer locks the remittance's header first and checks its state there (RemessaComum.h):
//     only an unconfirmed remittance is confirmed or gains and loses items, only a confirmed,
//     unreceived, unreversed one is reversed;
//   - the checks that decide a confirmation run on the write connection after the stock rows of its
//     ranges are locked; forms are updated with one ranged statement per item;
//   - every value is bound as a statement parameter.
//
// Families, one source file each: loading, saving and deletions (uSMRemessaEstoqueOOCadastro.cpp);
// confirmation and reversal (uSMRemessaEstoqueOOConfirmacao.cpp). The server class
// DSRemessaEstoqueOO and its published methods are in uSMRemessaEstoqueOORegistro.cpp.
#include "platform/rpc/Out.h"
#include "platform/rpc/Session.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class TCLRemessaEstoque;
class TCLRemessaEstoqueCob;

class TSMRemessaEstoqueOO : public rpc::TDSServerModule {
public:
    static constexpr std::string_view ClassName = "TSMRemessaEstoqueOO";

    // ---- Loading, saving and deletions ----------------------------------------------------------
    // The agency remittance with its items (in stored order); an unknown key gives an empty entity.
    std::shared_ptr<TCLRemessaEstoque> CarregarDados(std::int32_t pId);
    // The collector remittance with its items and trips; an unknown key gives an empty entity.
    std::shared_ptr<TCLRemessaEstoqueCob> CarregarDadosCob(std::int32_t pId);
    // Saves the header (insert when its key is 0, the new key written back) and the items not yet
    // stored (same header, product and range), each under the header's key. Confirmada keeps its stored
    // value (0 for a new header): only the confirmation confirms. A confirmed remittance gains no item
    // and keeps its agencies ("Esta remessa já foi confirmada: ..."); a range ending below its start
    // raises "Intervalo inválido.".
    void Execute(std::shared_ptr<TCLRemessaEstoque>& pRemessaEstoque);
    // The same for a collector remittance, and then every trip (a trip with key 0 is inserted again on
    // every save).
    void ExecuteRemessaEstoqueCOb(std::shared_ptr<TCLRemessaEstoqueCob>& pRemessaEstoqueCob);
    // Delete one item (refused for a confirmed remittance) or trip by key; a key without a row deletes
    // nothing; a database failure raises "Não foi possivel excluir item!" / "... viagem!".
    void ExcluirItemRemessaEstoque(std::int32_t pItemRemessa_Id);
    void ExcluirItemRemessaEstoqueCob(std::int32_t pId);
    bool ExcluirViagemRemessaEstoqueCob(std::int32_t pId);

    // ---- Confirmation and reversal --------------------------------------------------------------
    // Confirms a stored, unconfirmed agency remittance: no items raises "Remessa não possui itens...",
    // the destination's contract check raises "Não existe contrato vigente em %s para o seccionamento
    // %s.", then the package, availability and used-form checks fill their packets; any rows give false
    // with nothing written. Otherwise the forms go in transit, the header is stamped confirmed now and
    // the inventory step runs when configured.
    bool ConfirmarRemessaEstoque(const std::shared_ptr<TCLRemessaEstoque>& pRemessaEstoque,
                                 rpc::Out<rtl::Variant>& pEmbalagem, rpc::Out<rtl::Variant>& pProduto,
                                 rpc::Out<rtl::Variant>& pProdutoAgencia);
    // The same for a collector remittance (package and availability checks); the forms go in transit to
    // its collector.
    bool ConfirmarRemessaEstoqueCob(const std::shared_ptr<TCLRemessaEstoqueCob>& pRemessaEstoqueCob,
                                    rpc::Out<rtl::Variant>& pEmbalagem, rpc::Out<rtl::Variant>& pProduto);
    // Reverses a confirmed, unreceived, unreversed agency remittance: its reversal row (user from the
    // entity's UsuarioHistorico), the inventory step "Entrada" when configured, its forms out of transit.
    bool EstornarRemessaEstoque(const std::shared_ptr<TCLRemessaEstoque>& pRemessaEstoque, const std::string& pObs);
    // Reverses a confirmed, unreceived, unreversed collector remittance: its reversal row, its forms out
    // of transit.
    bool GerarEstornoRemessaEstoqueCobrador(std::int32_t RemessaEstoqueCob_Id, std::int32_t Usuario_Id,
                                            const std::string& Obs);

    // ---- Pick lists, checks and print data (uSMRemessaEstoqueOOImpressao.cpp) --------------------
    // None writes. Pick lists run on the read connection (RemessaSeparacao.h); an empty company or
    // product code filters nothing.
    // True when an item of exactly that remittance, product and range is stored (read connection).
    bool ProdutoDuplicadoItensRemessa(std::int32_t pRemessa_Id, std::int32_t pProduto_Id, std::int32_t pNumeroInicial,
                                      std::int32_t pNumeroFinal);
    // On the write connection: true when a form of the remittance's ticket products matches a legacy
    // ticket of normal type (any but "02", NULL included) and the destination is "3000" / of requisition
    // type ("02") and the destination is not "3000".
    bool VerificarPassagemNormalAgencia(std::int32_t pRemessaEstoque_Id, const std::string& pAgenciaDestino);
    bool VerificarPassagemRequisitadaAgencia(std::int32_t pRemessaEstoque_Id, const std::string& pAgenciaDestino);
    // The agency's forms out of transit to pick: pImpresso 1 used or cancelled ones, 2 all, any other
    // value those sold or written off for cancellation from pDataIni to pDataFim (whole days).
    rtl::Variant CarregarItensRemessaEstoqueAutoDlg(std::int32_t pImpresso, const std::string& pEmpresa,
                                                    const std::string& pSeccionamento, const std::string& pProduto,
                                                    rtl::TDateTime pDataIni, rtl::TDateTime pDataFim);
    // The period list whose sold forms are requisition tickets ("02").
    rtl::Variant CarregarItensRemessaEstoqueRequisitada(const std::string& pEmpresa, const std::string& pSeccionamento,
                                                        const std::string& pProduto, rtl::TDateTime pDataIni,
                                                        rtl::TDateTime pDataFim);
    // The same lists as CarregarItensRemessaEstoqueAutoDlg for forms held by employees, in transit or
    // not, by employee name first.
    rtl::Variant VerificarImpressoComFuncionario(std::int32_t pImpresso, const std::string& pEmpresa,
                                                 const std::string& pSeccionamento, const std::string& pProduto,
                                                 rtl::TDateTime pDataIni, rtl::TDateTime pDataFim);
    // Live collector remittances from the agency remittance's destination with an item of the same
    // product overlapping one of its items.
    rtl::Variant CarregarRemessaCobrador(std::int32_t pRemessa_Id);
    // One row per item of an agency remittance note; none when an agency has no city with a state.
    rtl::Variant ImprimirRemessa(std::int32_t pRemessa_Id);
    // The collector remittance note: header, trips, product lines (160-wide fixed lines in Detalhe).
    rtl::Variant ImprimirRemessaEstoqueCob(std::int32_t pId);
    // The received ranges of an agency / collector remittance, in the order they were received.
    rtl::Variant ItensRecebido(std::int32_t pRemessa_Id);
    rtl::Variant ItensRecebidoRemessaEstoqueCob(std::int32_t pId);
};

// Publishes DSRemessaEstoqueOO (uSMRemessaEstoqueOORegistro.cpp); RegistrarSMRemessaEstoque calls it.
namespace rpc {
class TDSServer;
}
void PublicarSMRemessaEstoqueOO(rpc::TDSServer& server);
