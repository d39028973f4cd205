// The discount rule of a stored ticket for its print data (RegraPassagem.h).
#include "modules/desconto/RegraPassagem.h"

#include "common/uTipo/Desconto.h"
#include "host/uSMContainer.h"
#include "modules/desconto/uSMDesconto.h"
#include "platform/db/Query.h"

namespace desconto {

// Answers a new search that the caller still has to complete before handing it to
// MsgRegraPassagem.
std::shared_ptr<TDescontoBusca> BuscaDaPassagem(const db::Query& q, rtl::TDateTime nulo)
{
    // The NULL test comes before the conversion, so a missing date reaches the rule search as the
    // caller's `nulo`. The text columns are read without such a substitute.
    auto data = [&](const char* nome) {
        const data::TField& f = q.FieldByName(nome);
        return f.IsNull() ? nulo : f.AsDateTime();
    };
    auto busca = std::make_shared<TDescontoBusca>();
    busca->Tipos = "dtEfetivo,dtLimite";
    busca->Linha_Codigo = q.FieldByName("CodLin").AsString();
    busca->DataSaida = data("Saida");
    busca->HoraSaida = data("HorInic");
    busca->Horario_Sentido = q.FieldByName("Sentido").AsString();
    busca->DataViagem = data("Viagem");
    busca->Origem_Codigo = q.FieldByName("CodOrig").AsString();
    busca->Destino_Codigo = q.FieldByName("CodDes").AsString();
    busca->Embarque_Codigo = q.FieldByName("CodEmb").AsString();
    busca->Desembarque_Codigo = q.FieldByName("Desemb").AsString();
    busca->Agencia_Codigo = q.FieldByName("CodAgExt").AsString();
    return busca;
}

std::optional<std::string> MsgRegraPassagem(std::shared_ptr<TDescontoBusca>& busca, rtl::Currency descontoRecurso)
{
    KorvaneServidor->InserirLog("*** DescontoBusca");
    KorvaneServidor->InserirLog("*** SMDesconto");
    TSMDesconto desconto;
    // Each search writes its rule into the field of `busca` passed beside it, which the tests
    // below then read. Both run before either percentage is looked at.
    desconto.BuscarRegra("Efetivo", busca->Efetivo, busca);
    desconto.BuscarRegra("Limite", busca->Limite, busca);
    // The pointer is tested first because a search may leave no rule. An effective rule at 0 falls
    // through, so with effective 0 and limit 15 the ticket prints the limit rule's message.
    if (busca->Efetivo && busca->Efetivo->Percentagem() > rtl::Currency()) return busca->Efetivo->MsgPassagem();
    if (busca->Limite && busca->Limite->Percentagem() > rtl::Currency()) return busca->Limite->MsgPassagem();
    if (descontoRecurso > rtl::Currency()) return std::string("TARIFA PROMOCIONAL");
    return std::nullopt;
}

} // namespace desconto
