// The announcement e-mail of a payment changed by hand.
#include "modules/pagamento/EmailPagamento.h"

#include "common/uTipo/Servico.h"
#include "host/uParametro.h"
#include "modules/evento/uSMEvento.h"

#include <memory>

namespace pagamento {

// Reads the sender and the recipient as parameters through the caller's connection, copies the
// lines into the body in the order given and hands the finished message to TSMEvento. An empty
// list still produces a message, holding just the blank lines and the closing text.
void EnviarEmailPagamento(db::Connection* conexao, const std::string& assunto, const std::vector<std::string>& linhas)
{
    TParametro parametros(conexao);
    auto email = std::make_shared<TEnviarEmail>();
    email->Remetente = parametros.AsString("Substituicao_EnviarEmail_Remetente");
    email->Destinatario = parametros.AsString("Pagamento_EnviarEmail_Destinatario");
    email->Assunto = assunto;
    for (const std::string& linha : linhas) email->Mensagem.AppendLine(linha);
    email->Mensagem.AppendLine().AppendLine().Append("E-mail gerado automaticamente pelo \"Korvane\"");
    TSMEvento evento;
    evento.EnviarEmail(email);
}

} // namespace pagamento
