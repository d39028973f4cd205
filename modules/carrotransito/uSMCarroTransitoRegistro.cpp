// The server class DSCCarroTransito and the published methods of TSMCarroTransito, with their
// parameter names (the wire contract with the point of sale).
#include "common/uTipo.h"
#include "host/ServerClasses.h"
#include "modules/carrotransito/uSMCarroTransito.h"

// Publishes the transit methods by building one server class in a single chained expression, which
// runs in full on each call with the given server. Each link ties a published name to a member
// function pointer and to the names of its parameters. A remote call therefore reaches the C++
// method through these strings and not through the header. The strings are plain text that the
// compiler does not compare with the C++ signatures, so renaming a method or a parameter in the
// class leaves the published name as it was. Nothing here opens a query or keeps state.
void RegistrarSMCarroTransito(rpc::TDSServer& server)
{
    // The names in braces stand in the order of the C++ parameters. VerificarAdicional, for
    // example, takes the trip, the stop code, the departure and the reason, and lists pViagem_Id,
    // pSeccionamento_Codigo, DataHoraSaida and Motivo in that order. A parameter added to or moved
    // in a method has to be added or moved here too. The prefix follows no rule (Viagem_Id in one
    // method, pViagem_Id in another), so take a name from this list and do not derive it. The
    // semicolon after the last link ends the chain; a new method goes before it.
    host::CreateServerClass<TSMCarroTransito>(server)
        // The stop and its record
        .Method("CarregarViagemItem", &TSMCarroTransito::CarregarViagemItem,
                {"Viagem_Id", "Seccionamento_Codigo", "pViagemItem_Id", "pViagemItem_TempoTotal", "pViagemItem_Primeiro",
                 "pViagemItem_Ultimo"})
        .Method("CarregarDigitacao", &TSMCarroTransito::CarregarDigitacao,
                {"pViagemItem_Id", "pViagemItem_Primeiro", "pViagemItem_Ultimo", "ViagemIntermediaria"})
        .Method("CarregarPassagens", &TSMCarroTransito::CarregarPassagens,
                {"pViagem_Id", "pViagemItem_TempoTotal", "pSeccionamento_Codigo"})
        .Method("GravarDigitacao", &TSMCarroTransito::GravarDigitacao,
                {"pDigitacaoCarro", "MotoristaChegada", "MotoristaSaida", "CobradorChegada", "CobradorSaida", "Usuario_Id"})
        .Method("ExcluirDigitacao", &TSMCarroTransito::ExcluirDigitacao, {"cds"})
        .Method("ExcluirDigitacaoPorId", &TSMCarroTransito::ExcluirDigitacaoPorId, {"CarroTransito_Id"})
        // Vehicle, crew and next stop
        .Method("CarregarProximaParada", &TSMCarroTransito::CarregarProximaParada, {"pViagem_Id", "pViagemItem_TempoTotal"})
        .Method("CarregarVeiculoChegada", &TSMCarroTransito::CarregarVeiculoChegada,
                {"pViagem_Id", "pViagemItem_TempoTotal", "pVeiculoCodio", "pVeiculoPlaca"})
        .Method("CarregarVeiculoSaida", &TSMCarroTransito::CarregarVeiculoSaida,
                {"pViagem_Id", "pViagemItem_TempoTotal", "pVeiculoCodigo", "pVeiculoPlaca"})
        .Method("CarregarCobradorChegada", &TSMCarroTransito::CarregarCobradorChegada, {"pViagem_Id", "pViagemItem_TempoTotal"})
        .Method("CarregarCobradorSaida", &TSMCarroTransito::CarregarCobradorSaida, {"pViagem_Id", "pViagemItem_TempoTotal"})
        .Method("CarregarMotoristaChegada", &TSMCarroTransito::CarregarMotoristaChegada,
                {"pViagem_Id", "pViagemItem_TempoTotal"})
        .Method("CarregarMotoristaSaida", &TSMCarroTransito::CarregarMotoristaSaida,
                {"pViagem_Id", "pViagemItem_TempoTotal", "MotoristaSaidaCPF"})
        // Checks before saving
        .Method("VerificarSeccAnterior", &TSMCarroTransito::VerificarSeccAnterior,
                {"VerificarDataHora", "VerificarEscala", "pViagem_Id", "pViagemItem_TempoTotal", "DataChegada",
                 "HoraChegada", "Seccionamento_Codigo", "VeiculoChegada", "MotoristaChegada"})
        .Method("VerificarSeccPosterior", &TSMCarroTransito::VerificarSeccPosterior,
                {"pViagem_Id", "pViagemItem_TempoTotal", "pDataSaida", "pHoraSaida", "pSeccionamento_Codigo",
                 "pVeiculoSaida", "pMotoristaSaida"})
        .Method("VerificarAdicional", &TSMCarroTransito::VerificarAdicional,
                {"pViagem_Id", "pSeccionamento_Codigo", "DataHoraSaida", "Motivo"})
        // Queries
        .Method("CarregarCarroTransito", &TSMCarroTransito::CarregarCarroTransito, {"ConsultaCarroTransito"})
        .Method("ConsultarDigitacaoPendentte", &TSMCarroTransito::ConsultarDigitacaoPendentte, {"pSeccionamento_Id"})
        .Method("ConsultarTemposDeViagem", &TSMCarroTransito::ConsultarTemposDeViagem, {"pViagem_Id", "DigitacaoRequerida"})
        .Method("MapaViagemSetText", &TSMCarroTransito::MapaViagemSetText, {"MapaViagem_Id"});
}
