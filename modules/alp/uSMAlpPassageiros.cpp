// TSMAlp: the passengers of a requisitioned itinerary. Tables: AlpRequisitadaPassageiro,
// AlpPassagemPassageiro.
#include "host/uSMContainer.h"
#include "modules/alp/uSMAlp.h"
#include "platform/data/ClientDataSet.h"

namespace {

// Id is left empty (typed as the column: an integer).
const char* const kSqlRequisitados =
    "SELECT IF(FALSE, Id, NULL) AS Id, Nome, CPF, OrgExp, DataNascimento, NumDoc FROM AlpRequisitadaPassageiro"
    " WHERE AlpPassagem_Id = :AlpPassagem_Id ORDER BY Id";

const char* const kSqlPassageiros =
    "SELECT Nome, CPF, OrgExp, NumDoc FROM AlpPassagemPassageiro WHERE AlpPassagem_Id = :AlpPassagem_Id ORDER BY Id";

} // namespace

rtl::Variant TSMAlp::CarregarPassageirosRequisitadaItinerario(std::int32_t AlpPassagem_Id)
{
    rtl::Variant pacote = KorvaneServidor->ResultOleVariant(kSqlRequisitados, {{"AlpPassagem_Id", AlpPassagem_Id}});
    data::TClientDataSet cds;
    cds.SetData(pacote.AsBytes());
    if (!cds.IsEmpty()) return pacote;
    return KorvaneServidor->ResultOleVariant(kSqlPassageiros, {{"AlpPassagem_Id", AlpPassagem_Id}});
}
