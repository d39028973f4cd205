// The server class DSCDesconto and the published methods of TSMDesconto, with their parameter names
// (the wire contract with the point of sale). BuscarRegraTarifa is not published.
#include "common/uTipo.h"
#include "host/ServerClasses.h"
#include "host/uSMContainer.h"
#include "modules/desconto/uSMDesconto.h"

// Publishes the methods of TSMDesconto for remote calls and hands the service container a callback
// for its own discount look-ups. Both routes end in the same class: a remote call reaches a method
// through the name given here, while the callback goes straight to Buscar. The callback is set
// before the server class is created.
void RegistrarSMDesconto(rpc::TDSServer& server)
{
    // The service's fare-with-discount look-up asks this module for the effective rule, on a module
    // instance of the calling session made for the call.
    TKorvaneServidor::DefinirBuscaDescontoEfetivo([](std::shared_ptr<TDescontoBusca>& busca) {
        // The module object lives only for this one call. The answer outlasts it because Buscar
        // writes into busca, which is passed by reference. The bool that Buscar returns is dropped
        // here, so the caller learns the outcome from the rule in busca->Efetivo, and an exception
        // from the pricing search passes through to the caller.
        TSMDesconto desconto;
        desconto.Buscar(busca);
    });
    // Each entry ties a wire name to a member function and lists its parameter names in the order
    // of the C++ signature, so a change to a signature must be repeated here. Parameters the code
    // ignores still need their name: BuscarRegraPrecificacao does not use Desconto but lists it.
    // The coupon versions differ in position as well as in length: the third name is iPessoa_Id in
    // VerificarCupomDescontoV4, pDescontoMaximoPermitido in V3 and V2, and eVendaEmAberto in the
    // unnumbered one.
    host::CreateServerClass<TSMDesconto>(server)
        // Rule searches and the pricing search
        .Method("Buscar", &TSMDesconto::Buscar, {"DescBusca"})
        .Method("BuscarRegra", &TSMDesconto::BuscarRegra, {"Tipo", "Desconto", "DescBusca"})
        .Method("BuscarRegraPrecificacao", &TSMDesconto::BuscarRegraPrecificacao, {"Desconto", "DescBusca"})
        .Method("TarifaPrecificacao", &TSMDesconto::TarifaPrecificacao, {"DescBusca"})
        .Method("BuscarDescontoTarifa", &TSMDesconto::BuscarDescontoTarifa, {"DescBusca"})
        .Method("BuscarDescontoTarifa_v2", &TSMDesconto::BuscarDescontoTarifa_v2, {"DescBusca"})
        // Discounted fare, per-seat discounts, resource basis, receipt items
        .Method("CalcularDesconto", &TSMDesconto::CalcularDesconto, {"Desconto"})
        .Method("CalcularDesconto_v2", &TSMDesconto::CalcularDesconto_v2, {"Desconto"})
        .Method("ListaDescontoPorPoltrona", &TSMDesconto::ListaDescontoPorPoltrona, {"pDesconto"})
        .Method("LinhaDescontoRecurso", &TSMDesconto::LinhaDescontoRecurso,
                {"pLinha", "pOrigem", "pDestino", "pEmbarque", "pDesembarque", "eLiquida"})
        .Method("VerificarCarregarDesconto", &TSMDesconto::VerificarCarregarDesconto,
                {"Empresa", "Modelo", "Serie", "Bilhete"})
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
