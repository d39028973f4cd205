#include "modules/horarios/ViagensDaBusca.h"

#include "common/ZuHorario.h"
#include "modules/horarios/HorariosConsulta.h"
#include "modules/horarios/uSMHorarios.h"
#include "platform/db/Query.h"

#include <set>

namespace horarios {

namespace {

// [trip]: each trip's kilometres, and the message of the restriction for agencies on the stops (NULL
// when none applies), as Proc_VerificarViagemRestricaoVenda finds it for any seat.
const char* const kViagens =
    "SELECT L.Viagem_Id, Func_ViagemKmTotal(L.Viagem_Id) AS KmTotal, R.Mensagem"
    " FROM JSON_TABLE(:Viagens, '$[*]' COLUMNS (Viagem_Id INT PATH '$')) AS L"
    " LEFT JOIN ViagemRestricaoVenda R ON R.Id = Func_ViagemRestricaoVenda_Id(L.Viagem_Id, :Origem, :Destino,"
    "   :Embarque, :Desembarque, NULL, :Tipo, :TipoRestricao)";

} // namespace

TViagensDaBusca::TViagensDaBusca(const std::vector<std::unique_ptr<TZuHorario>>& linhas, const std::string& origem,
                                 const std::string& destino, const std::string& embarque,
                                 const std::string& desembarque)
    : origem_(origem), destino_(destino), embarque_(embarque), desembarque_(desembarque)
{
    std::set<std::int32_t> ids;
    for (const auto& h : linhas)
        if (h)
            ids.insert(h->Viagem_Id);
    if (ids.empty())
        return;
    std::string lista;
    for (const std::int32_t id : ids)
        lista += (lista.empty() ? "[" : ",") + std::to_string(id);
    lista += "]";
    auto q = Abrir(Gravacao, kViagens,
                   {{"Viagens", lista}, {"Origem", origem}, {"Destino", destino}, {"Embarque", embarque},
                    {"Desembarque", desembarque}, {"Tipo", std::string("Agência")},
                    {"TipoRestricao", std::string("Ambos")}});
    for (; !q->Eof(); q->Next()) {
        const std::int32_t id = q->Fields(0).AsInteger();
        km_[id] = rtl::Currency(q->Fields(1).AsFloat());
        restrita_[id] = !q->Fields(2).IsNull() && !q->Fields(2).AsString().empty();
    }
}

rtl::Currency TViagensDaBusca::KmTotal(TSMHorarios& modulo, const TZuHorario& h) const
{
    const auto it = km_.find(h.Viagem_Id);
    return it != km_.end() ? it->second : modulo.ViagemKmTotal(h);
}

bool TViagensDaBusca::Restrita(std::int32_t viagem, const std::string& origem, const std::string& destino,
                               const std::string& embarque, const std::string& desembarque) const
{
    if (origem == origem_ && destino == destino_ && embarque == embarque_ && desembarque == desembarque_)
        if (const auto it = restrita_.find(viagem); it != restrita_.end())
            return it->second;
    return ViagemComRestricaoVendaAgencia(viagem, origem, destino, embarque, desembarque);
}

} // namespace horarios
