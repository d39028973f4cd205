// TSMTeste: a module that creates another module in process, in the calling session, as the
// business modules do (sales creates TSMEvento, refunds create sales, ...).
#include "tests/servidor_teste/uSMTeste.h"

#include "host/uSMContainer.h"
#include "modules/evento/uSMEvento.h"
#include "platform/db/Connection.h"

bool TSMTeste::EventoEmProcesso(std::int32_t Seccionamento_Id)
{
    db::Connection* gravacao = KorvaneServidor->ConexaoMysqlGravacao();
    gravacao->StartTransaction();
    try {
        KorvaneServidor->ExecuteSQL("UPDATE Seccionamento SET BloquearVendaDinheiro = 1 - BloquearVendaDinheiro"
                                    " WHERE Id = :Id",
                                    gravacao, {{"Id", Seccionamento_Id}});
        // The change is not committed: only a module on this session's write connection sees it.
        TSMEvento evento;
        const bool bloqueada = evento.AgenciaBloqueadaVendaDinheiro(Seccionamento_Id);
        gravacao->Rollback();
        return bloqueada;
    } catch (...) {
        gravacao->Rollback();
        throw;
    }
}
