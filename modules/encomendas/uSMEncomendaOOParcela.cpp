// TSMEncomendaOO: loading and storing a parcel through the entity persistence.
#include "common/ZuDialogs.h"
#include "host/uSMContainer.h"
#include "modules/encomendas/EncomendasComum.h"
#include "modules/encomendas/uSMEncomendaOO.h"
#include "orm/tbEncomenda.h"
#include "orm/uZuORM.GenericDao.h"
#include "platform/db/Connection.h"
#include "platform/db/NivelTransacao.h"
#include "platform/db/Query.h"

using orm::TGenericDao;

std::shared_ptr<TCLEncomenda> TSMEncomendaOO::CarregarEncomenda(std::int32_t pId)
{
    auto e = std::make_shared<TCLEncomenda>();
    const db::TParamValues id{{"Id", pId}};
    {
        auto q = KorvaneServidor->CriarADQueryLeitura();
        TGenericDao::AbrirSelect(*e, *q, "Encomenda.Id = :Id", id);
        // A parcel paid in two rows loads as its first row.
        if (!q->IsEmpty()) TGenericDao::SetarDados(*e, *q);
    }
    {
        TCLExpedicao modelo;
        auto q = KorvaneServidor->CriarADQueryLeitura();
        TGenericDao::AbrirSelect(modelo, *q, "EncomendaExpedicao.Encomenda_Id = :Id ORDER BY EncomendaExpedicao.Id DESC", id);
        for (q->First(); !q->Eof(); q->Next()) {
            auto x = std::make_shared<TCLExpedicao>();
            TGenericDao::SetarDados(*x, *q);
            e->Expedicao()->Add(x);
        }
    }
    auto d = std::make_shared<TCLEncomendaDevolucao>();
    {
        auto q = KorvaneServidor->CriarADQueryLeitura();
        TGenericDao::AbrirSelect(*d, *q, "EncomendaDevolucao.Encomenda_Id = :Id ORDER BY EncomendaDevolucao.Id", id);
        if (!q->IsEmpty()) TGenericDao::SetarDados(*d, *q);
    }
    e->SetEncomendaDevolucao(d);
    return e;
}

void TSMEncomendaOO::Execute(std::shared_ptr<TCLEncomenda>& pEncomenda)
{
    TCLEncomenda& e = ParametroInformado(pEncomenda, "pEncomenda");
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    // The row and its change-history rows are written together or not at all; a parcel that was not
    // stored keeps the key it came with.
    const std::int32_t id = e.Id();
    try {
        db::NivelTransacao t(c);
        encomendas::TravarAutorizacao(e.EncomendaDescontoAutorizado_Id());
        TGenericDao::Salvar(e, *c);
        t.Confirmar();
    } catch (const db::EMySQLNativeException& ex) {
        e.SetId(id);
        if (encomendas::AutorizacaoRepetida(ex)) GerarErro(encomendas::kAutorizacaoUsada);
        GerarErro(ex.what());
    } catch (const std::exception& ex) {
        e.SetId(id);
        GerarErro(ex.what());
    }
}
