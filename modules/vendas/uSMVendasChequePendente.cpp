// TSMVendas: completing a cheque that a sale recorded as pending (value and number only). One UPDATE on
// the session's write connection, in the caller's transaction when there is one; the request's plan,
// sale, registration time and number are not written.
#include "common/ZuDialogs.h"
#include "common/uTipo/Pagamento.h"
#include "host/uSMContainer.h"
#include "modules/vendas/uSMVendas.h"
#include "modules/vendas/uSMVendasFormas.h"

namespace {

const char* const kCompletarCheque =
    "UPDATE Cheque SET Empresa_Id = :Empresa_Id, Banco_Id = :Banco_Id, Pessoa_Id = :Pessoa_Id, Agencia = :Agencia,"
    " Conta = :Conta, DataPredatado = :DataPredatado, Observacao = :Observacao WHERE Id = :Id";

} // namespace

bool TSMVendas::ConfirmarChequePendente(const std::shared_ptr<TCheque>& Dados)
{
    const TCheque& cheque = ParametroInformado(Dados, "Dados");
    vendas::Executar(KorvaneServidor->ConexaoMysqlGravacao(), kCompletarCheque,
                     {{"Empresa_Id", cheque.Empresa_Id},
                      {"Banco_Id", cheque.Banco_Id},
                      {"Pessoa_Id", cheque.Pessoa_Id},
                      {"Agencia", cheque.Agencia},
                      {"Conta", cheque.Conta},
                      {"DataPredatado", cheque.DataHoraPreDatado},
                      {"Observacao", cheque.Observacao},
                      {"Id", cheque.Id}});
    return true;
}
