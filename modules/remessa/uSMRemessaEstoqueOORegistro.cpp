// The server class DSRemessaEstoqueOO and the published methods of TSMRemessaEstoqueOO, with their
// parameter names (the wire contract with the point of sale).
#include "host/ServerClasses.h"
#include "modules/remessa/uSMRemessaEstoqueOO.h"
#include "orm/tbRemessaEstoque.h"
#include "orm/tbRemessaEstoqueCob.h"

void PublicarSMRemessaEstoqueOO(rpc::TDSServer& server)
{
    host::CreateServerClass<TSMRemessaEstoqueOO>(server)
        // Loading, saving and deletions
        .Method("CarregarDados", &TSMRemessaEstoqueOO::CarregarDados, {"pId"})
        .Method("CarregarDadosCob", &TSMRemessaEstoqueOO::CarregarDadosCob, {"pId"})
        .Method("Execute", &TSMRemessaEstoqueOO::Execute, {"pRemessaEstoque"})
        .Method("ExecuteRemessaEstoqueCOb", &TSMRemessaEstoqueOO::ExecuteRemessaEstoqueCOb, {"pRemessaEstoqueCob"})
        .Method("ExcluirItemRemessaEstoque", &TSMRemessaEstoqueOO::ExcluirItemRemessaEstoque, {"pItemRemessa_Id"})
        .Method("ExcluirItemRemessaEstoqueCob", &TSMRemessaEstoqueOO::ExcluirItemRemessaEstoqueCob, {"pId"})
        .Method("ExcluirViagemRemessaEstoqueCob", &TSMRemessaEstoqueOO::ExcluirViagemRemessaEstoqueCob, {"pId"})
        // Confirmation and reversal
        .Method("ConfirmarRemessaEstoque", &TSMRemessaEstoqueOO::ConfirmarRemessaEstoque,
                {"pRemessaEstoque", "pEmbalagem", "pProduto", "pProdutoAgencia"})
        .Method("ConfirmarRemessaEstoqueCob", &TSMRemessaEstoqueOO::ConfirmarRemessaEstoqueCob,
                {"pRemessaEstoqueCob", "pEmbalagem", "pProduto"})
        .Method("EstornarRemessaEstoque", &TSMRemessaEstoqueOO::EstornarRemessaEstoque, {"pRemessaEstoque", "pObs"})
        .Method("GerarEstornoRemessaEstoqueCobrador", &TSMRemessaEstoqueOO::GerarEstornoRemessaEstoqueCobrador,
                {"RemessaEstoqueCob_Id", "Usuario_Id", "Obs"});
}
