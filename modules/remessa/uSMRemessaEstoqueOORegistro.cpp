// The server class DSRemessaEstoqueOO and the published methods of TSMRemessaEstoqueOO, with their
// parameter names (the wire contract with the point of sale).
#include "host/ServerClasses.h"
#include "modules/remessa/uSMRemessaEstoqueOO.h"
#include "orm/tbRemessaEstoque.h"
#include "orm/tbRemessaEstoqueCob.h"

// Publishes TSMRemessaEstoqueOO on the server passed in, and is itself called from
// RegistrarSMRemessaEstoque after the module's other class has been declared. One chained
// expression ties each wire name to a member function and to the list of its parameter names, and
// nothing here runs a remittance operation. The calls fall into three groups: loading, saving and
// deleting; confirming and reversing; and the lists, checks and print data. A call missing from
// the chain stays a plain C++ method that this registration does not offer to the point of sale.
void PublicarSMRemessaEstoqueOO(rpc::TDSServer& server)
{
    // Each name list follows the parameter order of its member function, so a parameter added,
    // removed or moved there has to change here as well. Spellings are part of the contract even
    // where they are irregular: ExecuteRemessaEstoqueCOb keeps its capital O, and
    // GerarEstornoRemessaEstoqueCobrador takes RemessaEstoqueCob_Id, Usuario_Id and Obs without
    // the p prefix its neighbours use. That same method name is also published for
    // TSMRemessaEstoque, which works because each class has its own registration.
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
                {"RemessaEstoqueCob_Id", "Usuario_Id", "Obs"})
        // Pick lists, checks and print data
        .Method("ProdutoDuplicadoItensRemessa", &TSMRemessaEstoqueOO::ProdutoDuplicadoItensRemessa,
                {"pRemessa_Id", "pProduto_Id", "pNumeroInicial", "pNumeroFinal"})
        .Method("VerificarPassagemNormalAgencia", &TSMRemessaEstoqueOO::VerificarPassagemNormalAgencia,
                {"pRemessaEstoque_Id", "pAgenciaDestino"})
        .Method("VerificarPassagemRequisitadaAgencia", &TSMRemessaEstoqueOO::VerificarPassagemRequisitadaAgencia,
                {"pRemessaEstoque_Id", "pAgenciaDestino"})
        .Method("CarregarItensRemessaEstoqueAutoDlg", &TSMRemessaEstoqueOO::CarregarItensRemessaEstoqueAutoDlg,
                {"pImpresso", "pEmpresa", "pSeccionamento", "pProduto", "pDataIni", "pDataFim"})
        .Method("CarregarItensRemessaEstoqueRequisitada", &TSMRemessaEstoqueOO::CarregarItensRemessaEstoqueRequisitada,
                {"pEmpresa", "pSeccionamento", "pProduto", "pDataIni", "pDataFim"})
        .Method("VerificarImpressoComFuncionario", &TSMRemessaEstoqueOO::VerificarImpressoComFuncionario,
                {"pImpresso", "pEmpresa", "pSeccionamento", "pProduto", "pDataIni", "pDataFim"})
        .Method("CarregarRemessaCobrador", &TSMRemessaEstoqueOO::CarregarRemessaCobrador, {"pRemessa_Id"})
        .Method("ImprimirRemessa", &TSMRemessaEstoqueOO::ImprimirRemessa, {"pRemessa_Id"})
        .Method("ImprimirRemessaEstoqueCob", &TSMRemessaEstoqueOO::ImprimirRemessaEstoqueCob, {"pId"})
        .Method("ItensRecebido", &TSMRemessaEstoqueOO::ItensRecebido, {"pRemessa_Id"})
        .Method("ItensRecebidoRemessaEstoqueCob", &TSMRemessaEstoqueOO::ItensRecebidoRemessaEstoqueCob, {"pId"});
}
