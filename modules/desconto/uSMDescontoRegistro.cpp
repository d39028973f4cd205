// The server class DSCDesconto and the published methods of TSMDesconto, with their parameter names
// (the wire contract with the point of sale). BuscarRegraTarifa is not published.
#include "common/uTipo.h"
#include "host/ServerClasses.h"
#include "modules/desconto/uSMDesconto.h"

void RegistrarSMDesconto(rpc::TDSServer& server)
{
    host::CreateServerClass<TSMDesconto>(server, "TSMDesconto")
        // Authorised discounts
        .Method("BuscarAutorizado", &TSMDesconto::BuscarAutorizado, {"DescBusca"})
        .Method("DescontoAutorizado", &TSMDesconto::DescontoAutorizado,
                {"Empresa", "Modelo", "Serie", "Bilhete", "Agencia_Codigo", "Linha_Codigo", "Origem", "Destino",
                 "Embarque", "Desembarque", "DataSaida", "HoraSaida"})
        .Method("CarregarDescontoAutorizado", &TSMDesconto::CarregarDescontoAutorizado,
                {"pEmpresa", "pModelo", "pSerie", "pNumero"})
        // Discount coupons
        .Method("VerificarCupomDescontoV4", &TSMDesconto::VerificarCupomDescontoV4,
                {"pCupom", "pSeccionamento_Codigo", "iPessoa_Id", "pDescontoMaximoPermitido", "eVendaEmAberto",
                 "eDescontoTotal", "iPassageiro_Id", "iTipoDesconto", "eValidarPassageiro", "eAplicarSobreDesconto"})
        .Method("VerificarCupomDescontoV3", &TSMDesconto::VerificarCupomDescontoV3,
                {"pCupom", "pSeccionamento_Codigo", "pDescontoMaximoPermitido", "eVendaEmAberto", "eDescontoTotal",
                 "iPassageiro_Id", "iTipoDesconto", "eValidarPassageiro", "eAplicarSobreDesconto"})
        .Method("VerificarCupomDescontoV2", &TSMDesconto::VerificarCupomDescontoV2,
                {"pCupom", "pSeccionamento_Codigo", "pDescontoMaximoPermitido", "eVendaEmAberto", "eDescontoTotal",
                 "iPassageiro_Id", "iTipoDesconto", "eValidarPassageiro"})
        .Method("VerificarCupomDesconto", &TSMDesconto::VerificarCupomDesconto,
                {"pCupom", "pDescontoMaximoPermitido", "eVendaEmAberto", "eDescontoTotal", "iPassageiro_Id",
                 "iTipoDesconto", "eValidarPassageiro"})
        .Method("BuscarCupomPorGeneroV2", &TSMDesconto::BuscarCupomPorGeneroV2,
                {"sGenero", "pDataViagem", "pSeccionamento_Id", "eAplicarSobreDesconto"})
        .Method("BuscarCupomPorGenero", &TSMDesconto::BuscarCupomPorGenero, {"sGenero", "pDataViagem", "pSeccionamento_Id"})
        .Method("BuscarCupomDiaDaMulher", &TSMDesconto::BuscarCupomDiaDaMulher, {})
        .Method("CupomDescontoPassagem", &TSMDesconto::CupomDescontoPassagem, {"sEmpresa", "sModelo", "sSerie", "sBilhete"});
}
