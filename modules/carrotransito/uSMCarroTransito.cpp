#include "modules/carrotransito/uSMCarroTransito.h"

#include "host/uSMContainer.h"
#include "platform/db/Query.h"

TSMCarroTransito::TSMCarroTransito() = default;

TSMCarroTransito::~TSMCarroTransito() { DSServerModuleDestroy(); }

// Every query of the module belongs to one call and is freed by it, so there is nothing left open.
void TSMCarroTransito::DSServerModuleDestroy() {}

std::unique_ptr<db::Query> TSMCarroTransito::Abrir(bool gravacao, const std::string& sql,
                                                   const db::TParamValues& params)
{
    std::unique_ptr<db::Query> q =
        gravacao ? KorvaneServidor->CriarADQueryGravacao() : KorvaneServidor->CriarADQueryLeitura();
    q->SetSQL(sql);
    db::AssignParams(q->Params(), params);
    q->Open();
    return q;
}
