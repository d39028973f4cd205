// The server class DSVendaBilhete and the published methods of TSMVendaBilhete, with their parameter
// names (the wire contract with the point of sale).
#include "common/uTipo.h"
#include "host/ServerClasses.h"
#include "modules/vendabilhete/uSMVendaBilhete.h"

void RegistrarSMVendaBilhete(rpc::TDSServer& server)
{
    host::CreateServerClass<TSMVendaBilhete>(server)
        // The calendar and the offer
        .Method("ListarTiposDeBilhetesParaVendaPDV", &TSMVendaBilhete::ListarTiposDeBilhetesParaVendaPDV,
                {"Seccionamento_Id", "DataVenda"})
        .Method("ExisteVendaBilhete", &TSMVendaBilhete::ExisteVendaBilhete,
                {"TipoBilhete_Codigo", "Seccionamento_Id", "DataVenda", "Idade", "VendaBilhete"})
        .Method("ConsultarDescontoFaixaEtaria", &TSMVendaBilhete::ConsultarDescontoFaixaEtaria,
                {"VendaBilhete_Id", "Idade", "Percentagem"})
        // Ticket-type look-ups
        .Method("TipoBilheteClassificacao", &TSMVendaBilhete::TipoBilheteClassificacao,
                {"TipoBilhete_Descricao", "AgenciaEmitente_Codigo"})
        .Method("TipoBilhetePorDescricao", &TSMVendaBilhete::TipoBilhetePorDescricao, {"TipoBilhete_Descricao"})
        .Method("TipoBilheteIntransferivel", &TSMVendaBilhete::TipoBilheteIntransferivel, {"TipoBilhete_Codigo"})
        .Method("TiposBilhetesIntranferiveis", &TSMVendaBilhete::TiposBilhetesIntranferiveis, {});
}
