// The server class DSCRemessaEstoque and the published methods of TSMRemessaEstoque, with their
// parameter names (the wire contract with the point of sale); the folder's second server class,
// DSRemessaEstoqueOO, is published with it.
#include "common/uTipo.h"
#include "host/ServerClasses.h"
#include "modules/remessa/uSMRemessaEstoque.h"
#include "modules/remessa/uSMRemessaEstoqueOO.h"

// Entry point for publishing the folder's two server classes on the given server. Receipt can be
// reached in two ways: BaixarRemessaEstoqueRec does it all in one call, while
// GerarRemessaEstoqueItemRec, AtualizarProdutoIndividual and AtualizarRemessaEstoque do it in that
// order as separate calls. VerificarRemessaEstoque only answers by raising an error or not, so a
// client can ask it before starting. Calls that serve several kinds of remittance take the kind as
// text, and those for a single kind take just its key.
void RegistrarSMRemessaEstoque(rpc::TDSServer& server)
{
    // The names in braces stand in the order of the member function's parameters and are seen by
    // the client, so they are kept exactly as written. They do not follow one pattern: the receipt
    // calls say pTipoRemessa, while CarregarRemessa and CarregarItensRemessa say TipoRemessa, and
    // VerificaDuplicacaoDeIntervalo spells its first one RemesaEstoqueCob_Id. Making them uniform
    // would change the contract for a client that passes values by name. Renaming a C++ parameter,
    // on the other hand, has no effect here, because the published name is the string.
    host::CreateServerClass<TSMRemessaEstoque>(server)
        // Receipt and the guard
        .Method("BaixarRemessaEstoqueRec", &TSMRemessaEstoque::BaixarRemessaEstoqueRec,
                {"pRemessaEstoque_Id", "pUsuario_Id", "pTipoRemessa"})
        .Method("GerarRemessaEstoqueItemRec", &TSMRemessaEstoque::GerarRemessaEstoqueItemRec, {"pRemessaEstoque_Id", "pTipoRemessa"})
        .Method("AtualizarProdutoIndividual", &TSMRemessaEstoque::AtualizarProdutoIndividual, {"pRemessaEstoque_Id", "pTipoRemessa"})
        .Method("AtualizarRemessaEstoque", &TSMRemessaEstoque::AtualizarRemessaEstoque,
                {"pRemessaEstoque_Id", "pUsuario_Id", "pTipoRemessa"})
        .Method("VerificarRemessaEstoque", &TSMRemessaEstoque::VerificarRemessaEstoque, {"pRemessaEstoque_Id", "pTipoRemessa"})
        // Agent remittances
        .Method("ConfirmarRemessaEstoqueAgente", &TSMRemessaEstoque::ConfirmarRemessaEstoqueAgente, {"pRemessaEstoqueAgente_Id"})
        .Method("EstornarRemessaEstoqueAgente", &TSMRemessaEstoque::EstornarRemessaEstoqueAgente,
                {"pRemessaEstoqueAgente_Id", "pUsuario_Id", "pObs"})
        .Method("VerificarEmbalagemIndivisivel", &TSMRemessaEstoque::VerificarEmbalagemIndivisivel, {"pRemessaEstoqueAgente_Id"})
        .Method("VerificarRemessaEstoqueAgente", &TSMRemessaEstoque::VerificarRemessaEstoqueAgente, {"pRemessaEstoqueAgente_Id"})
        // Collector remittances
        .Method("GravarCobrador", &TSMRemessaEstoque::GravarCobrador, {"pRemessaEstoque_Id", "pCobrador_Id"})
        .Method("ConfirmarRemessaEstoqueCobrador", &TSMRemessaEstoque::ConfirmarRemessaEstoqueCobrador,
                {"RemessaEstoqueCob_Id", "EmTransito"})
        .Method("GerarEstornoRemessaEstoqueCobrador", &TSMRemessaEstoque::GerarEstornoRemessaEstoqueCobrador,
                {"RemessaEstoqueCob_Id", "Usuario_Id", "Obs"})
        .Method("VerificaDuplicacaoDeIntervalo", &TSMRemessaEstoque::VerificaDuplicacaoDeIntervalo,
                {"RemesaEstoqueCob_Id", "Item_Id", "Produto_Id", "NumeroInicial", "NumeroFinal"})
        // Lists and interval stock
        .Method("CarregarRemessa", &TSMRemessaEstoque::CarregarRemessa,
                {"pSeccOrigem_Codigo", "pSeccDestino_Codigo", "pAgenteDestino_Codigo", "pProduto_Codigo", "TipoRemessa"})
        .Method("CarregarConsRemessaEstoque", &TSMRemessaEstoque::CarregarConsRemessaEstoque, {"pRemessaEstoque"})
        .Method("CarregarRemessaEstoqueAgente", &TSMRemessaEstoque::CarregarRemessaEstoqueAgente, {"pRemessaEstoque"})
        .Method("ItensConsRemessaEstoque", &TSMRemessaEstoque::ItensConsRemessaEstoque, {"pRemessaEstoque_Id"})
        .Method("ItensRemessaEstoqueAgente", &TSMRemessaEstoque::ItensRemessaEstoqueAgente, {"pRemessaEstoqueAgente_Id"})
        .Method("DetalhesRemessaEstoqueAgente", &TSMRemessaEstoque::DetalhesRemessaEstoqueAgente, {"pRemessaEstoqueAgente_Id"})
        .Method("DetalhesRemessaEstoqueCob", &TSMRemessaEstoque::DetalhesRemessaEstoqueCob, {"RemessaEstoqueCob_Id"})
        .Method("RemessaEstoqueCobrador", &TSMRemessaEstoque::RemessaEstoqueCobrador, {"RemessaEstoqueCob_Id"})
        .Method("CarregarRemessaViagem", &TSMRemessaEstoque::CarregarRemessaViagem, {"pRemessaEstoqueCob_Id"})
        .Method("CarregarProdutoAutomaticoAgente", &TSMRemessaEstoque::CarregarProdutoAutomaticoAgente,
                {"pAgencia_Codigo", "pAgenteOrigem_Codigo"})
        .Method("ImprimirConsEstoqueIntervalo", &TSMRemessaEstoque::ImprimirConsEstoqueIntervalo, {"pConsEstoqueIntervalo"})
        .Method("ImprimirRemessaEstoqueAgente", &TSMRemessaEstoque::ImprimirRemessaEstoqueAgente, {"pRemessaEstoqueAgente_Id"})
        .Method("CarregarItensRemessa", &TSMRemessaEstoque::CarregarItensRemessa, {"pRemessa_Id", "TipoRemessa"})
        .Method("CarregarConsEstoqueIntervalo", &TSMRemessaEstoque::CarregarConsEstoqueIntervalo,
                {"pConsEstoqueIntervalo", "pProduto", "pIntervalo"})
        // An agent's pick list and the collector note
        .Method("CarregarItensAutomaticoAgenteAgencia", &TSMRemessaEstoque::CarregarItensAutomaticoAgenteAgencia,
                {"pTodos", "pAgencia_Codigo", "pAgenteOrigem_Codigo", "pDataInicial", "pDataFinal"})
        .Method("ImprimirRemessaEstoqueCobrador", &TSMRemessaEstoque::ImprimirRemessaEstoqueCobrador, {"RemessaEstoqueCob_Id"});
    // The second class is published from here, so a host that calls RegistrarSMRemessaEstoque gets
    // both and should not call PublicarSMRemessaEstoqueOO for the same server as well.
    PublicarSMRemessaEstoqueOO(server);
}
