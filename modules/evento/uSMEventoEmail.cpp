// TSMEvento: the e-mail outbox. The server only queues messages: one row of EnviarEmail per message,
// which a mailing program outside the server sends.
#include "common/ZuDialogs.h"
#include "common/uTipo/Servico.h"
#include "host/uSMContainer.h"
#include "modules/evento/uSMEvento.h"
#include "platform/db/Query.h"

// On the session's write connection, so the row belongs to the transaction the caller holds open
// there (a rolled-back payment leaves no e-mail) and stands alone without one. The body goes whole as
// one long text; TipoMensagem is left to the table's default (plain text).
void TSMEvento::EnviarEmail(const std::shared_ptr<TEnviarEmail>& aDados)
{
    const TEnviarEmail& dados = ParametroInformado(aDados, "aDados");
    auto q = KorvaneServidor->CriarADQueryGravacao();
    q->SetSQL("INSERT INTO EnviarEmail(Remetente, Destinatario, Assunto, Mensagem)"
              " VALUES (:Remetente, :Destinatario, :Assunto, :Msg)");
    db::AssignParams(q->Params(), {{"Remetente", dados.Remetente},
                                   {"Destinatario", dados.Destinatario},
                                   {"Assunto", dados.Assunto},
                                   {"Msg", dados.Mensagem.ToString()}});
    q->ExecSQL();
}
