#pragma once
// The e-mail that announces a payment added or deleted by hand: from the setting
// Substituicao_EnviarEmail_Remetente to Pagamento_EnviarEmail_Destinatario, queued through
// TSMEvento.EnviarEmail on the calling session's write connection (inside the caller's transaction).
#include <string>
#include <vector>

namespace db {
class Connection;
}

namespace pagamento {

// The body is the lines, each ended by CR LF, two empty lines and the closing signature line.
void EnviarEmailPagamento(db::Connection* conexao, const std::string& assunto, const std::vector<std::string>& linhas);

} // namespace pagamento
