#include "modules/evento/uSMEvento.h"

#include "host/uSMContainer.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Query.h"

TSMEvento::TSMEvento() = default;

TSMEvento::~TSMEvento() { DSServerModuleDestroy(); }

// Every query of the module belongs to one call and is freed by it, so there is nothing left open.
void TSMEvento::DSServerModuleDestroy() {}

std::unique_ptr<db::Query> TSMEvento::Abrir(bool gravacao, const std::string& sql, const db::TParamValues& params)
{
    std::unique_ptr<db::Query> q = gravacao ? KorvaneServidor->CriarADQueryGravacao() : KorvaneServidor->CriarADQueryLeitura();
    q->SetSQL(sql);
    db::AssignParams(q->Params(), params);
    q->Open();
    return q;
}

rtl::Variant TSMEvento::PacoteValidado(const std::string& sql, const db::TParamValues& params,
                                       const std::function<void()>& semLinha)
{
    rtl::Variant pacote = KorvaneServidor->ResultOleVariant(sql, params);
    data::TClientDataSet cds;
    cds.SetData(pacote.AsBytes());
    if (cds.IsEmpty()) semLinha();
    return pacote;
}
