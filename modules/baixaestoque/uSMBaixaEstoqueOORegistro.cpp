// The server class DSBaixaEstoqueOO and the published methods of TSMBaixaEstoqueOO, with their
// parameter names (the wire contract with the point of sale).
#include "host/ServerClasses.h"
#include "modules/baixaestoque/uSMBaixaEstoqueOO.h"
#include "orm/tbBaixaEstoque.h"

// Builds the published class in one chained expression, pairing each text name with a member
// pointer and the list of its parameter names. The compiler checks the pointers against
// TSMBaixaEstoqueOO but not the strings, so a misspelled name still compiles. Renaming a C++
// method leaves its published name as it was until the string is edited too.
void RegistrarSMBaixaEstoqueOO(rpc::TDSServer& server)
{
    // The name lists follow each method's own parameter order, which differs between the
    // confirmations: actAlterarDataBaixaEstoque comes third in BaseConfirmarBaixaEstoque but
    // second in the other two, and pPassagemDevolvida is fourth there but seventh in
    // ConfirmarBaixaEstoqueCancelamento. When a signature changes, change its list here in the
    // same position.
    host::CreateServerClass<TSMBaixaEstoqueOO>(server)
        // Saving, loading and item checks
        .Method("BaixaEstoque", &TSMBaixaEstoqueOO::BaixaEstoque, {"pId"})
        .Method("CarregarDados", &TSMBaixaEstoqueOO::CarregarDados, {"pId"})
        .Method("Execute", &TSMBaixaEstoqueOO::Execute, {"pBaixaEstoque"})
        .Method("ExcluirBaixaEstoqueItem", &TSMBaixaEstoqueOO::ExcluirBaixaEstoqueItem, {"pId"})
        .Method("ExistsBaixaEstoqueItem", &TSMBaixaEstoqueOO::ExistsBaixaEstoqueItem, {"pId"})
        .Method("VerificarDuplicacaoDoIntervalo", &TSMBaixaEstoqueOO::VerificarDuplicacaoDoIntervalo,
                {"pBaixaEstoque_Id", "pItem_Id", "pProduto_Id", "pNumeroInicial", "pNumeroFinal"})
        .Method("VerificarEmbalagemIndivisivel", &TSMBaixaEstoqueOO::VerificarEmbalagemIndivisivel, {"pProduto_Id"})
        .Method("ProdutoDisponivel", &TSMBaixaEstoqueOO::ProdutoDisponivel,
                {"pProduto_Id", "pNumeroInicial", "pNumeroFinal", "pSeccionamento_Id", "pTipo"})
        .Method("VerificarBaixaPassagemCaixa", &TSMBaixaEstoqueOO::VerificarBaixaPassagemCaixa,
                {"pBaixaEstoque_Id", "pPermissaoRequisitadaDataCaixa"})
        // Confirmations and reversal
        .Method("BaseConfirmarBaixaEstoque", &TSMBaixaEstoqueOO::BaseConfirmarBaixaEstoque,
                {"pBaixaEstoque", "pTipo", "actAlterarDataBaixaEstoque", "pPassagemDevolvida"})
        .Method("ConfirmarBaixaEstoque", &TSMBaixaEstoqueOO::ConfirmarBaixaEstoque, {"pBaixaEstoque", "actAlterarDataBaixaEstoque"})
        .Method("ConfirmarBaixaEstoqueCancelamento", &TSMBaixaEstoqueOO::ConfirmarBaixaEstoqueCancelamento,
                {"pBaixaEstoque", "actAlterarDataBaixaEstoque", "pPassagemCaixa", "pDescontoCaixa", "pPassagemMarcada",
                 "pPassagensOutrasValidacoes", "pPassagemDevolvida", "actPermitirCancelamentoRequisitadaDataCaixa"})
        .Method("EstornarBaixa", &TSMBaixaEstoqueOO::EstornarBaixa, {"pEstorno", "pTipo"});
}
