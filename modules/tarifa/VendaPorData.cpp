// The rule by date of a sale priced by its travel date.
#include "modules/tarifa/VendaPorData.h"

#include "host/uSMContainer.h"
#include "modules/tarifa/TarifaSql.h"
#include "platform/db/Query.h"

#include <memory>

namespace tarifa {

bool VendaPorDataViagemVigencia(rtl::TDateTime DataViagem)
{
    std::unique_ptr<db::Query> q = KorvaneServidor->CriarADQueryLeitura();
    q->SetSQL(tarifasql::kVendaPorDataViagem);
    q->SetLeituraDeReferencia(true);
    q->ParamByName("DataViagem").SetAsDate(rtl::DateOf(DataViagem));
    q->ParamByName("DataViagem2").SetAsDate(rtl::DateOf(DataViagem));
    q->Open();
    return !q->IsEmpty();
}

} // namespace tarifa
