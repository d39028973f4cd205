#include "modules/precificacao/uSMPrecificacao.h"

#include "host/uSMContainer.h"
#include "platform/db/Query.h"

// The module has no fields and no creation event: every routine's query belongs to its call.
TSMPrecificacao::TSMPrecificacao() = default;

TSMPrecificacao::~TSMPrecificacao() = default;

std::int32_t TSMPrecificacao::SeccionamentoId(const std::string& sCodigo)
{
    auto q = KorvaneServidor->CriarADQueryLeitura();
    q->SetSQL("SELECT Id FROM Seccionamento WHERE Codigo = :Codigo LIMIT 1");
    q->SetLeituraDeReferencia(true);
    q->ParamByName("Codigo").SetAsString(sCodigo);
    q->Open();
    return q->IsEmpty() ? 0 : q->FieldByName("Id").AsInteger();
}
