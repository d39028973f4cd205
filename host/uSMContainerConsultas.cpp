// TKorvaneServidor: the shared business look-ups that modules call in their own session.
#include "host/uSMContainer.h"
#include "platform/db/Query.h"

std::string TKorvaneServidor::TipoBilhete_Descricao(const std::string& pTipoBilh)
{
    auto q = CriarADQueryGravacao();
    q->SetSQL("SELECT Descricao FROM TipoBilhete WHERE Codigo = :Codigo");
    db::AssignParams(q->Params(), {{"Codigo", pTipoBilh}});
    q->Open();
    return q->IsEmpty() ? std::string() : q->FieldByName("Descricao").AsString();
}
