// The server class DSCPassagem and the published methods of TSMPassagem, with their parameter names
// (the wire contract with the point of sale).
#include "common/uCLPassagem.h"
#include "host/ServerClasses.h"
#include "modules/passagem/uSMPassagem.h"

// Publishes the module's callable operations on the given server by chaining one entry per method
// onto a single server class. An entry ties the public name to a member function and lists its
// parameter names in signature order, output parameters included. A parameter added, removed or
// moved in the class therefore needs the same change in its list here.
void RegistrarSMPassagem(rpc::TDSServer& server)
{
    // The binding method and the private helpers are left out, so clients cannot call them by
    // name. Parameter spelling follows the signatures, as with pPassagem_id in ExisteTrechoaTrecho
    // against pPassagem_Id elsewhere.
    host::CreateServerClass<TSMPassagem>(server)
        // Seat reservation writing
        .Method("Executar", &TSMPassagem::Executar, {"cdsPassagem", "Passagem"})
        // Checks and the chain value
        .Method("EmbarqueRealizado", &TSMPassagem::EmbarqueRealizado,
                {"iPassagem_Id", "sMsg", "sEmpresa", "sModelo", "sSerie", "sBilhete"})
        .Method("ExisteAutorizacaoParaSubstituicao", &TSMPassagem::ExisteAutorizacaoParaSubstituicao, {"pPassagem_Id"})
        .Method("ExisteIsencaoSubstituicao", &TSMPassagem::ExisteIsencaoSubstituicao,
                {"iSubstituicaoIsencao_Id", "eMulta", "eDiferencaTrecho"})
        .Method("ExisteTrechoaTrecho", &TSMPassagem::ExisteTrechoaTrecho, {"pPassagem_id", "eVendaTrecho"})
        .Method("TotalPassagemPrincipal", &TSMPassagem::TotalPassagemPrincipal,
                {"pPassagem_Id", "pALP_Id", "pContrato_Id", "pRequisicao_Id"})
        // Summaries
        .Method("ResumoPassagensItinerario", &TSMPassagem::ResumoPassagensItinerario,
                {"pLinha_Codigo", "pSentido", "pFiltroRMD", "pHoraSaida", "pDataInicial", "pDataFinal"})
        .Method("ResumoPassagensTipo", &TSMPassagem::ResumoPassagensTipo,
                {"pLinha_Codigo", "pSentido", "pFiltroRMD", "pHoraSaida", "pDataInicial", "pDataFinal"})
        .Method("ResumoPassagensTrecho", &TSMPassagem::ResumoPassagensTrecho,
                {"pLinha_Codigo", "pSentido", "pFiltroRMD", "pHoraSaida", "pDataInicial", "pDataFinal"});
}
