// The server class DSCEvento and the published methods of TSMEvento, with their parameter names
// (the wire contract with the point of sale). UFFiltroSetText is not published: it fills a client
// dataset that the caller holds, which does not travel.
#include "host/ServerClasses.h"
#include "modules/evento/uSMEvento.h"

void RegistrarSMEvento(rpc::TDSServer& server)
{
    host::CreateServerClass<TSMEvento>(server, "TSMEvento")
        // Agencies
        .Method("Seccionamento_Id", &TSMEvento::Seccionamento_Id, {"Codigo"})
        .Method("Seccionamento_Tipo", &TSMEvento::Seccionamento_Tipo, {"Codigo"})
        .Method("Seccionamento_BloqueioReservaPoltrona", &TSMEvento::Seccionamento_BloqueioReservaPoltrona, {"Codigo"})
        .Method("Seccionamento_UF", &TSMEvento::Seccionamento_UF, {"Codigo"})
        .Method("SeccionamentoUF", &TSMEvento::SeccionamentoUF, {"Codigo"})
        .Method("Seccionamento_TimeZone", &TSMEvento::Seccionamento_TimeZone, {"Codigo"})
        .Method("Seccionamento_DataHora", &TSMEvento::Seccionamento_DataHora, {"Codigo"})
        .Method("Seccionamento_Fuso", &TSMEvento::Seccionamento_Fuso, {"Codigo"})
        .Method("SeccionamentoSetText", &TSMEvento::SeccionamentoSetText, {"Text", "Filtro"})
        .Method("SeccionamentoBloqueadoVendaGratuidade", &TSMEvento::SeccionamentoBloqueadoVendaGratuidade, {"sCodigo"})
        .Method("AgenciaBloqueadaVendaDinheiro", &TSMEvento::AgenciaBloqueadaVendaDinheiro, {"iSeccionamento_Id"})
        .Method("AgenciaAtendeZuCARD", &TSMEvento::AgenciaAtendeZuCARD, {"sSeccionamento_Codigo"})
        .Method("VerificarIntermediacaoAtiva", &TSMEvento::VerificarIntermediacaoAtiva, {"Seccionamento_Codigo"})
        .Method("VerificarIntermediacaoTipoTrecho", &TSMEvento::VerificarIntermediacaoTipoTrecho, {"Seccionamento_Codigo"})
        .Method("VerificarSeEmiteTaxaEmbarque", &TSMEvento::VerificarSeEmiteTaxaEmbarque, {"pSeccionamento_Id"})
        .Method("VerificarSeccionamentoRegiao", &TSMEvento::VerificarSeccionamentoRegiao, {"Seccionamento_Id"})
        .Method("PessaEmpresaSeccionamentoEmitente", &TSMEvento::PessaEmpresaSeccionamentoEmitente,
                {"sSeccionamento_Codigo"})
        // Localities, states and countries
        .Method("LocalidadeSetText", &TSMEvento::LocalidadeSetText, {"Text"})
        .Method("LocalidadeBairroSetText", &TSMEvento::LocalidadeBairroSetText, {"Text"})
        .Method("LocalidadeLogradouroSetText", &TSMEvento::LocalidadeLogradouroSetText, {"Text"})
        .Method("UFSetText", &TSMEvento::UFSetText, {"Text", "Filtro"})
        .Method("UFPaisSetText", &TSMEvento::UFPaisSetText, {"Pais_Id"})
        .Method("UF_ContingenciaManual", &TSMEvento::UF_ContingenciaManual, {})
        // Parameters; a client's reader keeps the credentials on the server.
        .Method("Parametro", &TSMEvento::ParametroCliente, {"Nome", "Seccionamento_Codigo"})
        .Method("FiltroSetor", &TSMEvento::FiltroSetor, {"CampoSeccionamento_Id"});
}
