// TSMAgencia: the print data of a refund's receipt (read connection; the statement lives with the
// refund module's other receipts).
#include "common/ZuDialogs.h"
#include "host/uSMContainer.h"
#include "modules/agencia/uSMAgencia.h"
#include "modules/devolucao/ReciboDevolucaoSql.h"
#include "platform/db/Query.h"

namespace {

const char* const kSituacao = "SELECT Confirmada, DataCaixa FROM DevolucaoPassagem WHERE Id = :Id";

// The link type of a ticket's travel-insurance voucher.
constexpr int kVinculoSeguroViagem = 11;

} // namespace

rtl::Variant TSMAgencia::ImprimirDevolucao(std::int32_t Devolucao_Id)
{
    auto q = Abrir(false, kSituacao, {{"Id", Devolucao_Id}});
    if (q->IsEmpty() || q->FieldByName("Confirmada").AsInteger() != 1) GerarErro("Este registro não foi confirmado.");
    if (!q->FieldByName("DataCaixa").IsNull()) GerarErro("Este registro já está vinculado ao caixa.");
    return KorvaneServidor->ResultOleVariant(devolucao::sql::kReciboDevolucao,
                                             {{"Devolucao_Id", Devolucao_Id}, {"TipoVinculoSeguro", kVinculoSeguroViagem}});
}
