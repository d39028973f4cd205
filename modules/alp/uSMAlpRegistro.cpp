// The server class DSCAlp and the published methods of TSMAlp, with their parameter names (the wire
// contract with the point of sale). BuscarPassagemAtend and VerificarPassagemPendenteCX take a
// connection, which does not travel, and are not published.
#include "common/uTipo.h"
#include "host/ServerClasses.h"
#include "modules/alp/uSMAlp.h"

void RegistrarSMAlp(rpc::TDSServer& server)
{
    host::CreateServerClass<TSMAlp>(server)
        // Passengers
        .Method("CarregarPassageirosRequisitadaItinerario", &TSMAlp::CarregarPassageirosRequisitadaItinerario,
                {"AlpPassagem_Id"})
        // Numbering, validity, fee and confirmation
        .Method("GerarNumero", &TSMAlp::GerarNumero, {"AlpTipo"})
        .Method("GerarNumeroEConfirmarALP", &TSMAlp::GerarNumeroEConfirmarALP,
                {"iALP_Id", "Seccionamento_Id", "sALP_Tipo", "Seccionamento_Codigo", "cValor"})
        .Method("CriarDataValidadeDaALP", &TSMAlp::CriarDataValidadeDaALP, {"Alp_Id"})
        .Method("CalculaDespesa", &TSMAlp::CalculaDespesa, {"Total"})
        .Method("ValorDefinidoContrato", &TSMAlp::ValorDefinidoContrato, {"AlpPassagem_Id"})
        .Method("ALPConfirmarVoltarPendente", &TSMAlp::ALPConfirmarVoltarPendente, {"pConfirmar", "pALP_Id", "pSessao"})
        .Method("ConcluiAlpManual", &TSMAlp::ConcluiAlpManual, {"Alp_Id"})
        .Method("VerificarImpresso", &TSMAlp::VerificarImpresso, {"FImpresso", "Agencia_Codigo"})
        .Method("InserirPassagemManual", &TSMAlp::InserirPassagemManual, {"AlpPassagem_Id", "Passagem_Id"});
}
