// The server class DSCEmbarqueVirtual and the published methods of TSMEmbarqueVirtual, with their
// parameter names (the wire contract with the point of sale and the other modules' callers).
#include "common/uTipo.h"
#include "host/ServerClasses.h"
#include "modules/embarque/uSMEmbarqueVirtual.h"

void RegistrarSMEmbarqueVirtual(rpc::TDSServer& server)
{
    host::CreateServerClass<TSMEmbarqueVirtual>(server)
        // Terminal turnstile
        .Method("ValidarEmbarqueCatracaCuritiba", &TSMEmbarqueVirtual::ValidarEmbarqueCatracaCuritiba, {"pPassagem_id"})
        .Method("GerarQRCodeCuritiba", &TSMEmbarqueVirtual::GerarQRCodeCuritiba, {"pEmpresa", "pTipoBilh"})
        // Stocked boarding tickets
        .Method("ValidarTicketEmbarque", &TSMEmbarqueVirtual::ValidarTicketEmbarque,
                {"pAgencia", "iPassagem_Id", "pTicket", "eQRCode", "iTicketEmbarqueEstoque_Id"})
        .Method("AtualizarTicketEmbarqueEstoque", &TSMEmbarqueVirtual::AtualizarTicketEmbarqueEstoque,
                {"iTicketEmbarqueEstoque_Id", "iPassagem_Id"})
        // Electronic fee tickets
        .Method("QRCode", &TSMEmbarqueVirtual::QRCode,
                {"pEmpresa", "pAgencia", "pOrgaoRegulador", "pDistancia", "pPassagem_Id", "RespostaEmbarque"})
        .Method("CancelarTaxaVirtual", &TSMEmbarqueVirtual::CancelarTaxaVirtual, {"pPassagem_Id"})
        // Printed form
        .Method("ImprimirTaxaVirtual", &TSMEmbarqueVirtual::ImprimirTaxaVirtual,
                {"pCodigo", "pModelo", "pSerie", "pBilhete"})
        // Boarding API
        .Method("StatusEmbarqueEletronico", &TSMEmbarqueVirtual::StatusEmbarqueEletronico, {});
}
