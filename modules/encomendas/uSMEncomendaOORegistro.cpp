// The server class DSEncomendaOO and the published methods of TSMEncomendaOO, with their parameter
// names (the wire contract with the point of sale).
#include "host/ServerClasses.h"
#include "modules/encomendas/uSMEncomendaOO.h"
#include "orm/tbEncomenda.h"

void PublicarSMEncomendaOO(rpc::TDSServer& server)
{
    host::CreateServerClass<TSMEncomendaOO>(server)
        // Loading and storing a parcel
        .Method("CarregarEncomenda", &TSMEncomendaOO::CarregarEncomenda, {"pId"})
        .Method("Execute", &TSMEncomendaOO::Execute, {"pEncomenda"})
        // Operations
        .Method("CalcularTarifa", &TSMEncomendaOO::CalcularTarifa, {"pEncomenda_Id"})
        .Method("VerificarCortesia", &TSMEncomendaOO::VerificarCortesia, {"pCodigo", "pEncomenda"})
        .Method("InserirExpedicaoDataSet", &TSMEncomendaOO::InserirExpedicaoDataSet, {"pDataSet"})
        .Method("ExcluirExpedicao", &TSMEncomendaOO::ExcluirExpedicao, {"pExpedicao_Id"})
        .Method("VerificarDevolucao", &TSMEncomendaOO::VerificarDevolucao, {"pEncomenda_Id"})
        .Method("DevolucaoEncomenda", &TSMEncomendaOO::DevolucaoEncomenda, {"pDevolucao"})
        .Method("AlterarDataCaixa", &TSMEncomendaOO::AlterarDataCaixa, {"pEncomenda_Id", "pDataCaixa"})
        .Method("CarregarEmbalagens", &TSMEncomendaOO::CarregarEmbalagens, {});
}
