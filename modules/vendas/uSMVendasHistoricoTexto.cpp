// TSMVendas: the raw history line of a ticket (MyOrb.MSATA63), numbered by the host's locked
// numbering, on the session's write connection inside the caller's transaction.
#include "host/uSMContainer.h"
#include "modules/vendas/uSMVendas.h"

#include <string>

void TSMVendas::HistoricoPassagem(std::int32_t Passagem_Id, const std::string& Texto)
{
    if (Passagem_Id == 0) {
        KorvaneServidor->InserirLog("Erro ao gravar histórico de passagem! Passagem_Id = 0");
        return;
    }
    KorvaneServidor->GravarHistoricoPassagem(Passagem_Id, Texto, KorvaneServidor->ConexaoMysqlGravacao());
}
