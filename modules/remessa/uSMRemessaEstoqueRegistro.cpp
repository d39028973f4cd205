// The server class DSCRemessaEstoque and the published methods of TSMRemessaEstoque, with their
// parameter names (the wire contract with the point of sale); the folder's second server class,
// DSRemessaEstoqueOO, is published with it.
#include "common/uTipo.h"
#include "host/ServerClasses.h"
#include "modules/remessa/uSMRemessaEstoque.h"
#include "modules/remessa/uSMRemessaEstoqueOO.h"

void RegistrarSMRemessaEstoque(rpc::TDSServer& server)
{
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
                {"RemesaEstoqueCob_Id", "Item_Id", "Produto_Id", "NumeroInicial", "NumeroFinal"});
    PublicarSMRemessaEstoqueOO(server);
}
