// TSMAgencia: life cycle and the query helpers of every family.
#include "modules/agencia/uSMAgencia.h"

#include "common/ZuDialogs.h"
#include "host/uSMContainer.h"
#include "platform/db/Query.h"

TSMAgencia::TSMAgencia() = default;

TSMAgencia::~TSMAgencia() { DSServerModuleDestroy(); }

// Every query of the module belongs to one call and is freed by it, so there is nothing left open.
void TSMAgencia::DSServerModuleDestroy() {}

void TSMAgencia::SemDados() { GerarErro("Dados não informados."); }

std::unique_ptr<db::Query> TSMAgencia::Abrir(bool gravacao, const std::string& sql, const db::TParamValues& params)
{
    std::unique_ptr<db::Query> q = gravacao ? KorvaneServidor->CriarADQueryGravacao() : KorvaneServidor->CriarADQueryLeitura();
    q->SetSQL(sql);
    db::AssignParams(q->Params(), params);
    q->Open();
    return q;
}

std::int64_t TSMAgencia::Executar(const std::string& sql, const db::TParamValues& params)
{
    std::unique_ptr<db::Query> q = KorvaneServidor->CriarADQueryGravacao(sql);
    db::AssignParams(q->Params(), params);
    q->ExecSQL();
    return q->RowsAffected();
}
