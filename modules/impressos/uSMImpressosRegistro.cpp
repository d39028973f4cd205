// The server class DSCImpressos and the published methods of TSMImpressos, with their parameter names
// (the wire contract with the point of sale).
#include "common/uTipo/ImpressoraFiscal.h"
#include "common/uTipo/Passagem.h"
#include "common/uTipo/Comum.h"
#include "common/uTipo/Impresso.h"
#include "host/ServerClasses.h"
#include "modules/impressos/uSMImpressos.h"

// Publishes TSMImpressos on the RPC server by chaining one Method call after another onto the
// server class that host::CreateServerClass returns. Each entry ties a wire name to a member
// function pointer and to the names of its parameters, listed in the order the function takes
// them. A remote call is therefore described by this table and not by the C++ declaration alone. A
// method left out of the chain, such as the SegundaVia helper behind the two ImprimirSegundaVia
// entries, gets no wire name here. The chain does no other work: it runs no query and holds no
// state of its own.
void RegistrarSMImpressos(rpc::TDSServer& server)
{
    // The name lists must stay in step with the signatures, since the strings carry the contract:
    // ImpressoMarcado takes Empresa, Modelo, Serie, Bilhete, TipoBilhete and is listed in that
    // order. Orders and prefixes differ between entries, so don't copy one list to another:
    // VerificarProdutoImpressora has Serie before Modelo, and some lists use a p, s or i prefix
    // where others have none. ConfirmarExcessoBagagem stays published in three forms with one
    // common beginning: the plain one ends at pVenda_Id, _v2 adds the four identity values and _v3
    // adds pPassagem_Id. A changed signature needs a new name to keep existing callers working.
    host::CreateServerClass<TSMImpressos>(server)
        // Printed-form stock
        .Method("MarcarImpressoUtilizado", &TSMImpressos::MarcarImpressoUtilizado,
                {"Empresa", "Modelo", "Serie", "Numero", "Utilizado"})
        .Method("ValidadeImpresso", &TSMImpressos::ValidadeImpresso, {"Empresa", "Modelo", "Serie", "Numero"})
        .Method("VerificarSubTipoImpresso", &TSMImpressos::VerificarSubTipoImpresso, {"Empresa", "Modelo", "Serie"})
        .Method("ImpressoBloqueadoVenda", &TSMImpressos::ImpressoBloqueadoVenda, {"Empresa", "Modelo", "Serie"})
        .Method("VerificarProdutoImpressora", &TSMImpressos::VerificarProdutoImpressora,
                {"Terminal_Id", "Empresa", "Serie", "Modelo"})
        .Method("SeccionamentoDisponivelImpresso", &TSMImpressos::SeccionamentoDisponivelImpresso,
                {"pEmpresa", "pModelo", "pSerie", "pBilhete", "sSeccionamento_Codigo", "sSeccionamento_Nome"})
        // Printed-form stock queries
        .Method("CarregarProdutoIndividual", &TSMImpressos::CarregarProdutoIndividual, {"Impresso"})
        .Method("CarregarProdutoIndividualMovimentacao", &TSMImpressos::CarregarProdutoIndividualMovimentacao,
                {"pProduto_Codigo", "pNumero"})
        .Method("RelatorioProdutoIndividual", &TSMImpressos::RelatorioProdutoIndividual, {"pImpresso"})
        .Method("RemessaPendente", &TSMImpressos::RemessaPendente, {"pProduto_Codigo", "pNumero"})
        .Method("DetalhesBaixaEstoque", &TSMImpressos::DetalhesBaixaEstoque, {"pProduto_Codigo", "pMotivo", "pNumero"})
        .Method("ProdutoDetalhe", &TSMImpressos::ProdutoDetalhe, {"pProduto_Codigo"})
        .Method("EstoqueInformatizadoDisponivelAgente", &TSMImpressos::EstoqueInformatizadoDisponivelAgente,
                {"pSessao", "pEmpresa_Codigo", "pSubTipo"})
        .Method("VerificarImpressoAgente", &TSMImpressos::VerificarImpressoAgente,
                {"Seccionamento_Codigo", "Funcionario_Codigo", "Terminal", "Empresa_Codigo"})
        .Method("VerificarProdutoIndividual", &TSMImpressos::VerificarProdutoIndividual, {"RemessaEstoqueCob_Id"})
        .Method("VerificarEmbalagensIndivisiveis", &TSMImpressos::VerificarEmbalagensIndivisiveis, {"RemessaEstoqueCob_Id"})
        .Method("ImpressoMarcado", &TSMImpressos::ImpressoMarcado, {"Empresa", "Modelo", "Serie", "Bilhete", "TipoBilhete"})
        // Fiscal printers
        .Method("SerieECF", &TSMImpressos::SerieECF, {"pSeccionamento_Codigo", "pEmpresa", "pPDV"})
        .Method("ImpressorasECF", &TSMImpressos::ImpressorasECF, {"pSeccionamento_Codigo", "pPDV"})
        .Method("CarregarDadosEmissaoECF", &TSMImpressos::CarregarDadosEmissaoECF, {"pPassagem_Id"})
        // Ticket documents, queries and second copies
        .Method("BuscarDesconto", &TSMImpressos::BuscarDesconto, {"Empresa_Codigo", "Modelo", "Serie", "Bilhete"})
        .Method("BuscarHistorico", &TSMImpressos::BuscarHistorico,
                {"Empresa_Codigo", "Modelo", "Serie", "Bilhete", "SituacaoBilhete"})
        .Method("BuscarItensRequisicao", &TSMImpressos::BuscarItensRequisicao, {"Requisicao_Id"})
        .Method("BuscarPassagemDetalhada", &TSMImpressos::BuscarPassagemDetalhada,
                {"Empresa_Codigo", "Modelo", "Serie", "Bilhete"})
        .Method("BuscarPassagemDetalhadaECF", &TSMImpressos::BuscarPassagemDetalhadaECF,
                {"Empresa_Codigo", "Modelo", "Serie", "Bilhete"})
        .Method("BuscarPassagemDetalhadaVenda", &TSMImpressos::BuscarPassagemDetalhadaVenda, {"pVenda_Id"})
        .Method("BuscarPassagemId", &TSMImpressos::BuscarPassagemId, {"Empresa_Codigo", "Modelo", "Serie", "Bilhete"})
        .Method("BuscarPassagemId_Codigo", &TSMImpressos::BuscarPassagemId_Codigo,
                {"Codigo", "Modelo", "Serie", "Bilhete", "eEmAberto"})
        .Method("IdPassagem", &TSMImpressos::IdPassagem, {"pEmpresa", "pModelo", "pSerie", "pBilhete"})
        .Method("SituacaoBilhete", &TSMImpressos::SituacaoBilhete, {"pEmpresa", "pModelo", "pSerie", "pBilhete"})
        .Method("NumeroBilhetePassagem", &TSMImpressos::NumeroBilhetePassagem, {"pPassagem_Id"})
        .Method("NumeroBilhetePassagemRemoto", &TSMImpressos::NumeroBilhetePassagemRemoto,
                {"pEmpresa", "pModelo", "pSerie"})
        .Method("PassagemJaRemarcada", &TSMImpressos::PassagemJaRemarcada, {"pPassagem_Id"})
        .Method("VendaNaoConfirmada", &TSMImpressos::VendaNaoConfirmada,
                {"pEmpresa", "pModelo", "pSerie", "pBilhete", "pCodigoFuncionario"})
        .Method("CarregarTiposBilhete", &TSMImpressos::CarregarTiposBilhete, {})
        .Method("ConsultarPassagem", &TSMImpressos::ConsultarPassagem, {"pConsultaPassagem"})
        .Method("DadosAcertoTEF", &TSMImpressos::DadosAcertoTEF, {"pAcerto", "pXE"})
        .Method("Empresa_CodigoVoucher", &TSMImpressos::Empresa_CodigoVoucher, {"sSeccionamento_Codigo"})
        .Method("HistoricoGerarPDFVoucherBPe", &TSMImpressos::HistoricoGerarPDFVoucherBPe,
                {"iPassagem", "sSeccionamento_Codigo", "sSeccionamento_Nome", "sFuncionario_CodigoSAT",
                 "sFuncionario_NomeUsual"})
        .Method("HistoricoReimpressaoVoucherBPe", &TSMImpressos::HistoricoReimpressaoVoucherBPe,
                {"iPassagem", "sSeccionamento_Codigo", "sSeccionamento_Nome", "sFuncionario_CodigoSAT",
                 "sFuncionario_NomeUsual"})
        .Method("ImprimirSegundaViaBilhete", &TSMImpressos::ImprimirSegundaViaBilhete,
                {"pEmpresa", "pModelo", "pSerie", "pBilhete", "pSessao", "pMotivo"})
        .Method("ImprimirSegundaViaBilhetePorID", &TSMImpressos::ImprimirSegundaViaBilhetePorID,
                {"pPassagem_Id", "pSessao", "pMotivo"})
        // Excess-baggage tickets
        .Method("ConfirmarExcessoBagagem_v3", &TSMImpressos::ConfirmarExcessoBagagem_v3,
                {"Passagem", "Impresso", "Passagem_Marcada_Id", "Layout", "Impressora", "LPP", "Altura", "Largura",
                 "Sessao", "pObserver", "pECF", "ECFHabilitada", "pVenda_Id", "pPassagem_Id"})
        .Method("ConfirmarExcessoBagagem_v2", &TSMImpressos::ConfirmarExcessoBagagem_v2,
                {"Passagem", "Impresso", "Passagem_Marcada_Id", "Layout", "Impressora", "LPP", "Altura", "Largura",
                 "Sessao", "pObserver", "pECF", "ECFHabilitada", "pVenda_Id", "pEmpresa", "pModelo", "pSerie",
                 "pBilhete"})
        .Method("ConfirmarExcessoBagagem", &TSMImpressos::ConfirmarExcessoBagagem,
                {"Passagem", "Impresso", "Passagem_Marcada_Id", "Layout", "Impressora", "LPP", "Altura", "Largura",
                 "Sessao", "pObserver", "pECF", "ECFHabilitada", "pVenda_Id"})
        .Method("ExcluirExcessoBagagem", &TSMImpressos::ExcluirExcessoBagagem, {"pPassagem_Id"})
        .Method("VerificarExcessoBagagem", &TSMImpressos::VerificarExcessoBagagem, {"pPassagem_Id"})
        .Method("ImpressoEtiquetaDeBagagemJaInformado", &TSMImpressos::ImpressoEtiquetaDeBagagemJaInformado,
                {"sEmpresa", "sModelo", "sSerie", "iNumero"})
        // Linked tickets
        .Method("ConfirmarPassagemVinculo", &TSMImpressos::ConfirmarPassagemVinculo,
                {"Passagem", "Impresso", "Passagem_Marcada_Id", "Layout", "Impressora", "LPP", "Altura", "Largura",
                 "Sessao", "ADadosECF", "ECFHabilitada"});
}
