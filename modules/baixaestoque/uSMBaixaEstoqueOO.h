#pragma once
// TSMBaixaEstoqueOO: write-offs of printed forms held by an agency (cancellation, consumption, loss,
// destruction) as entities (orm/tbBaixaEstoque.h): saving, loading, item checks, confirmation with
// the ticket updates, and reversal.
//
// Conventions of every method:
//   - each call makes its own queries on the calling session's connections and frees them; loaders
//     read on the read connection, writers run in one transaction on the write connection and roll
//     back on any exception;
//   - every writer locks the write-off's header first and checks its state there: only an
//     unconfirmed, unreversed write-off is saved, has items deleted or is confirmed; only a confirmed,
//     unreversed one is reversed (BaixaEstoqueComum.h has the texts);
//   - a confirmation locks the stock rows of its ranges (the remittances' lock, in the same order) and
//     requires every form of them to be available for its kind under that lock, so that a form is
//     never taken by a remittance and a write-off at once; flags are set with one ranged statement
//     per item whose matched count is checked;
//   - the kind of a stored write-off is its Motivo: a reversal clears the flag its confirmation set;
//   - every value is bound as a statement parameter.
//
// Families, one source file each: saving, loading and item checks (uSMBaixaEstoqueOOCadastro.cpp);
// confirmations and reversal (uSMBaixaEstoqueOOConfirmacao.cpp), the ticket updates they make
// (BaixaEstoquePassagens.cpp). The server class DSBaixaEstoqueOO is in uSMBaixaEstoqueOORegistro.cpp.
#include "platform/rpc/Out.h"
#include "platform/rpc/Session.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class TCLBaixaEstoque;
class TCLEstornoBaixaEstoque;

class TSMBaixaEstoqueOO : public rpc::TDSServerModule {
public:
    static constexpr std::string_view ClassName = "TSMBaixaEstoqueOO";

    // ---- Saving, loading and item checks --------------------------------------------------------
    // One row: Id, DataBaixa, HoraBaixa, Seccionamento ("code - name"), Usuario (who last recorded
    // Confirmada), Obs and the reversal's DataEstorno, HoraEstorno, UsuarioEstorno, ObsEstorno; no row
    // for an unknown key.
    rtl::Variant BaixaEstoque(std::int32_t pId);
    // The write-off with its items in stored order; an unknown key gives an empty entity.
    std::shared_ptr<TCLBaixaEstoque> CarregarDados(std::int32_t pId);
    // Saves an unconfirmed write-off (insert when its key is 0, the new key written back) and each of
    // its valid items under it; an item overlapping one already stored for the product is skipped. A
    // confirmed or reversed write-off is refused; "Intervalo inválido." and the package message raise.
    void Execute(std::shared_ptr<TCLBaixaEstoque>& pBaixaEstoque);
    // Deletes one item of an unconfirmed write-off; a key without a row deletes nothing.
    void ExcluirBaixaEstoqueItem(std::int32_t pId);
    // True when the write-off has at least one item.
    bool ExistsBaixaEstoqueItem(std::int32_t pId);
    // Raises "O intervalo informado está duplicado." when another item of the write-off for the
    // product overlaps the range.
    void VerificarDuplicacaoDoIntervalo(std::int32_t pBaixaEstoque_Id, std::int32_t pItem_Id, std::int32_t pProduto_Id,
                                        std::int32_t pNumeroInicial, std::int32_t pNumeroFinal);
    // The size of the product's package when it is indivisible, else 0.
    std::int32_t VerificarEmbalagemIndivisivel(std::int32_t pProduto_Id);
    // How many forms of the range cannot be written off with that kind at that agency (0: all can).
    std::int32_t ProdutoDisponivel(std::int32_t pProduto_Id, std::int32_t pNumeroInicial, std::int32_t pNumeroFinal,
                                   std::int32_t pSeccionamento_Id, const std::string& pTipo);
    // Requisition tickets (type "02") of the write-off already in a cash closing, unless the user may
    // cancel them (then an empty packet).
    rtl::Variant VerificarBaixaPassagemCaixa(std::int32_t pBaixaEstoque_Id, bool pPermissaoRequisitadaDataCaixa);

    // ---- Confirmations and reversal -------------------------------------------------------------
    // Confirms with any kind: flags the forms, cancels or annotates the tickets. A loss over tickets
    // with a live refund answers false with them in pPassagemDevolvida; a failed check answers false
    // with nothing written; the state guard raises.
    bool BaseConfirmarBaixaEstoque(const std::shared_ptr<TCLBaixaEstoque>& pBaixaEstoque, const std::string& pTipo,
                                   bool actAlterarDataBaixaEstoque, rpc::Out<rtl::Variant>& pPassagemDevolvida);
    // Confirms as a cancellation without touching forms or tickets; every failure raises.
    void ConfirmarBaixaEstoque(const std::shared_ptr<TCLBaixaEstoque>& pBaixaEstoque, bool actAlterarDataBaixaEstoque);
    // Confirms a cancellation after five blocking look-ups (each fills its packet; any blocking one
    // answers false with nothing written): cancelled "01" placeholders for the numbers without a
    // ticket, the forms cancelled, the tickets cancelled ("07" becomes "01").
    bool ConfirmarBaixaEstoqueCancelamento(const std::shared_ptr<TCLBaixaEstoque>& pBaixaEstoque,
                                           bool actAlterarDataBaixaEstoque, rpc::Out<rtl::Variant>& pPassagemCaixa,
                                           rpc::Out<rtl::Variant>& pDescontoCaixa, rpc::Out<rtl::Variant>& pPassagemMarcada,
                                           rpc::Out<rtl::Variant>& pPassagensOutrasValidacoes,
                                           rpc::Out<rtl::Variant>& pPassagemDevolvida,
                                           bool actPermitirCancelamentoRequisitadaDataCaixa);
    // Reverses a confirmed, unreversed write-off of the kind it was confirmed with (pTipo is not
    // trusted): its reversal row, the flag cleared, a cancellation's tickets back to "N" and its
    // placeholders deleted.
    void EstornarBaixa(const std::shared_ptr<TCLEstornoBaixaEstoque>& pEstorno, const std::string& pTipo);
};

namespace rpc {
class TDSServer;
}
void RegistrarSMBaixaEstoqueOO(rpc::TDSServer& server);
