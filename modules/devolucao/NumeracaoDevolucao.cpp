// The refund number draw under the lock row (NumeracaoDevolucao.h).
#include "modules/devolucao/NumeracaoDevolucao.h"

#include "modules/vendas/uSMVendasFormas.h"

#include <algorithm>

namespace devolucao {

namespace {

// Creates the lock row or, when it is there, takes it: one statement that ends holding the row's
// exclusive lock either way (a plain INSERT IGNORE would hold a shared one, and two sessions upgrading
// theirs would deadlock).
const char* const kTravarLinha =
    "INSERT INTO DevolucaoNumeracao (Id, Ultimo) VALUES (1, NULL) ON DUPLICATE KEY UPDATE Id = Id";
// -1 stands for no number.
const char* const kUltimoDaLinha = "SELECT COALESCE(Ultimo, -1) AS Numero FROM DevolucaoNumeracao WHERE Id = 1 FOR UPDATE";
// The highest number any refund holds, confirmed or not (rows numbered outside the lock row, as the
// demo's, count too: the unique key covers them all; MAX skips the unnumbered, NULL). A plain read: under the lock row every earlier draw has committed, and at READ COMMITTED (the
// refund confirmations' level) the read sees those commits; at REPEATABLE READ the row's Ultimo, a
// locking read, still covers every number drawn through it. A locking read here would wait on the
// other refunds' unnumbered headers at the end of the number's key, and deadlock with them.
const char* const kMaiorConfirmado =
    "SELECT COALESCE(MAX(Numero), -1) AS Numero FROM DevolucaoPassagem";
const char* const kGravarUltimo = "UPDATE DevolucaoNumeracao SET Ultimo = :Ultimo WHERE Id = 1";

} // namespace

std::int32_t ProximoNumeroDevolucao(db::Connection* conexao)
{
    vendas::Executar(conexao, kTravarLinha);
    const std::int32_t ultimo = vendas::Consultar<std::int32_t>(conexao, kUltimoDaLinha, {}, "Numero");
    const std::int32_t maior = vendas::Consultar<std::int32_t>(conexao, kMaiorConfirmado, {}, "Numero");
    const std::int32_t proximo = std::max(ultimo, maior) + 1;
    vendas::Executar(conexao, kGravarUltimo, {{"Ultimo", proximo}});
    return proximo;
}

} // namespace devolucao
