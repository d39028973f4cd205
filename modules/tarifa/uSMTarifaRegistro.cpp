// The server class DSCTarifa and the published methods of TSMTarifa, with their parameter names
// (the wire contract with the point of sale).
#include "common/uTipo.h"
#include "host/ServerClasses.h"
#include "modules/tarifa/uSMTarifa.h"

// Publishes the fare module on the RPC server in one chained registration, run once per server
// object passed in. Each entry ties a published name to a member function of TSMTarifa and to a
// list of parameter names. An incoming call is thus led by its name to the method, which then does
// its own queries. The names are plain strings, so renaming a C++ parameter leaves the published
// name as it was.
void RegistrarSMTarifa(rpc::TDSServer& server)
{
    // Each list follows the order of the C++ parameters: ICMSBaseCalculoTarifario has six names
    // for six arguments, with the state first and the fare second. Swapping two names of the same
    // type would still compile, yet would exchange their values for callers.
    host::CreateServerClass<TSMTarifa>(server)
        // Leg fares and discounted fares
        .Method("BuscarTarifa", &TSMTarifa::BuscarTarifa, {"TarifaIn", "TarifaOut"})
        .Method("BuscarTarifaDesconto", &TSMTarifa::BuscarTarifaDesconto, {"pTarifaDesconto"})
        .Method("BuscarTarifaDesconto_v2", &TSMTarifa::BuscarTarifaDesconto_v2, {"pTarifaDesconto"})
        .Method("CalcularTarifaDesconto", &TSMTarifa::CalcularTarifaDesconto, {"Desconto"})
        // Taxes, toll, insurance and fare class
        .Method("ICMSAgencia", &TSMTarifa::ICMSAgencia, {"pAgencia"})
        .Method("ICMSBaseCalculoTarifario", &TSMTarifa::ICMSBaseCalculoTarifario,
                {"sUF_Sigla", "cTarifa", "cTaxaEmbarque", "cSeguro", "cPedagio", "cBalsa"})
        .Method("OutrosTributos", &TSMTarifa::OutrosTributos, {"pParametro"})
        .Method("Func_ConsPedagio", &TSMTarifa::Func_ConsPedagio,
                {"pLinha_Codigo", "pTipoVeiculo_Codigo", "pEmbarque_Codigo", "pDesembarque_Codigo", "pSentido",
                 "pDataOperacao"})
        .Method("ConsultarSeguroViagem", &TSMTarifa::ConsultarSeguroViagem,
                {"pViagem_Id", "pAgenciaEmitente_Id", "pOrigem_Id", "pDestino_Id"})
        .Method("ExisteSeguroViagemCertificado", &TSMTarifa::ExisteSeguroViagemCertificado, {"Empresa_Codigo"})
        .Method("ConsClasseTarifariaPassagem", &TSMTarifa::ConsClasseTarifariaPassagem, {"iPassagem_Id"})
        // Trip look-ups
        .Method("getHorarios", &TSMTarifa::getHorarios, {"pLinha", "pSentido", "pDataSaida"})
        .Method("getHorario_id", &TSMTarifa::getHorario_id, {"pLinha", "pSentido", "pHorario", "pDataSaida"})
        .Method("getViagem_id", &TSMTarifa::getViagem_id, {"pLinha", "pSentido", "pHorario", "pDataSaida"})
        .Method("getMapaPoltrona_id", &TSMTarifa::getMapaPoltrona_id, {"pLinha", "pSentido", "pHorario", "pDataSaida"})
        .Method("getVeiculo", &TSMTarifa::getVeiculo, {"pLinha", "pSentido", "pHorario", "pDataSaida"});
}
