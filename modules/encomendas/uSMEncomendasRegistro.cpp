// The server class DSCEncomendas and the published methods of TSMEncomendas, with their parameter
// names (the wire contract with the point of sale). CalcularTarifaEncomenda is not published.
#include "common/uCLEncomenda.h"
#include "host/ServerClasses.h"
#include "modules/encomendas/uSMEncomendas.h"

// Makes the parcel module callable by clients, binding each published name to a member function. A
// method added to TSMEncomendas stays out of clients' reach until it gets an entry here, and
// CalcularTarifaEncomenda is left out on purpose since it works on a TEncomenda that its caller
// already holds and writes the tariff into it.
void RegistrarSMEncomendas(rpc::TDSServer& server)
{
    // Names and member pointers are tied only by the pairs written below, so renaming a C++ method
    // leaves its published string as it was. Parameter names follow the order of the C++
    // signature, out parameters included: ConsultarTarifa lists pPromocional fourth although it is
    // an rpc::Out. Keep both in step when a signature changes.
    host::CreateServerClass<TSMEncomendas>(server)
        // Parcel writer and loaders
        .Method("InserirAtualizarEncomenda", &TSMEncomendas::InserirAtualizarEncomenda, {"Encomenda"})
        .Method("InserirEncomenda", &TSMEncomendas::InserirEncomenda, {"pEncomendaJSON", "pEncomenda_Id"})
        .Method("CarregarEncomenda", &TSMEncomendas::CarregarEncomenda, {"Encomenda_Id"})
        .Method("CarregarEncomendaJSON", &TSMEncomendas::CarregarEncomendaJSON, {"Encomenda_Id"})
        // Tariff and authorized discount
        .Method("CalcularTarifa", &TSMEncomendas::CalcularTarifa, {"pEncomenda_Id"})
        .Method("ConsultarTarifa", &TSMEncomendas::ConsultarTarifa, {"pOrigem_Id", "pDestino_Id", "pKmTrecho", "pPromocional"})
        .Method("ConsultarKmTrecho", &TSMEncomendas::ConsultarKmTrecho, {"pOrigem_Id", "pDestino_Id"})
        .Method("VerificarCortesia", &TSMEncomendas::VerificarCortesia, {"Codigo", "Encomenda", "JSONExpedicao"})
        // Legs
        .Method("InserirExpedicao", &TSMEncomendas::InserirExpedicao, {"pExpedicao"})
        .Method("InserirExpedicaoDataSet", &TSMEncomendas::InserirExpedicaoDataSet, {"pDataSet"})
        .Method("CarregarExpedicao", &TSMEncomendas::CarregarExpedicao, {"pEncomenda_Id"})
        .Method("CarregarExpedicaoDataSet", &TSMEncomendas::CarregarExpedicaoDataSet, {"pEncomenda_Id"})
        .Method("ExcluirExpedicao", &TSMEncomendas::ExcluirExpedicao, {"Expedicao_Id"})
        // Returns and cash date
        .Method("AlterarDataCaixa", &TSMEncomendas::AlterarDataCaixa, {"Encomenda_Id"})
        .Method("VerificarDevolucao", &TSMEncomendas::VerificarDevolucao, {"Encomenda_Id"})
        .Method("DevolucaoEncomenda", &TSMEncomendas::DevolucaoEncomenda, {"pDevolucao"})
        .Method("DevolverEncomenda", &TSMEncomendas::DevolverEncomenda, {"Motivo", "Encomenda"})
        .Method("ImprimirDevolucao", &TSMEncomendas::ImprimirDevolucao, {"Encomenda_Id"})
        // Tracking
        .Method("RastrearEncomenda", &TSMEncomendas::RastrearEncomenda,
                {"pEncomenda_Id", "pCliente_Id", "pOrigem", "pDestino", "pData"});
}
