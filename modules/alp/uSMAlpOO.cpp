// TSMAlpOO: loading and storing an ALP through the entity persistence. Table: ALP (with the agencies,
// agent, client, passenger and refund it joins for display).
#include "modules/alp/uSMAlpOO.h"

#include "common/ZuDialogs.h"
#include "host/uSMContainer.h"
#include "orm/tbAlp.h"
#include "orm/uZuORM.GenericDao.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

using orm::TGenericDao;

std::shared_ptr<TCLAlp> TSMAlpOO::CarregarAlp(std::int32_t pId)
{
    auto alp = std::make_shared<TCLAlp>();
    auto q = KorvaneServidor->CriarADQueryLeitura();
    TGenericDao::AbrirSelect(*alp, *q, "Alp.Id = :Id", {{"Id", pId}});
    if (!q->IsEmpty()) TGenericDao::SetarDados(*alp, *q);
    return alp;
}

void TSMAlpOO::Execute(std::shared_ptr<TCLAlp>& pAlp)
{
    TCLAlp& alp = ParametroInformado(pAlp, "pAlp");
    const std::int32_t id = alp.Id();
    try {
        TGenericDao::Salvar(alp, *KorvaneServidor->ConexaoMysqlGravacao());
    } catch (const std::exception& e) {
        alp.SetId(id);
        GerarErro(e.what());
    }
}
