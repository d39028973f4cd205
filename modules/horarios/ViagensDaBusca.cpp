/*
 * Two set-based reads in the constructor replace one query per trip. It gathers the distinct trip
 * ids, sends them as a JSON array, and fills one map with kilometres and another with whether the
 * trip is restricted; a second read keeps only the restrictions that have a message. The two
 * look-ups then answer from those maps and query a single trip only when the maps cannot answer.
 * The maps are filled during construction alone, so a later change in the database is not seen.
 */
#include "modules/horarios/ViagensDaBusca.h"

#include "common/ZuHorario.h"
#include "common/ZuHorarioSql.h"
#include "modules/horarios/HorariosConsulta.h"
#include "modules/horarios/uSMHorarios.h"
#include "platform/db/Query.h"

#include <set>

namespace horarios {

namespace {

// [trip]: each trip's kilometres (Func_ViagemKmTotal: from its first to its last active stop on its
// line's route in the schedule's direction) and the id of the restriction for agencies that applies on
// the stops for any seat (Func_ViagemRestricaoVenda_Id's rule), as subqueries of one select, so that
// no function runs per trip.
const char* const kViagens =
    "SELECT L.Viagem_Id,"
    " CAST((SELECT MAX(K.KmPercurso) - MIN(K.KmPercurso) FROM Viagem V"
    "   JOIN Horario H ON H.Id = V.Horario_Id"
    "   JOIN ItinerarioLinhaRota IR ON IR.Linha_Id = H.Linha_Id"
    "   JOIN ViagemItem VI ON VI.Viagem_Id = V.Id AND VI.Ativa = 1"
    "   JOIN ComplementoRota CR ON CR.Id = VI.ComplementoRota_Id"
    "   JOIN LinhaKmTempo K ON K.ItinerarioLinhaRota_Id = IR.Id AND K.ComplementoRota_Id = CR.Id"
    "    AND K.Sentido = H.Sentido"
    "   WHERE V.Id = L.Viagem_Id) AS DECIMAL(10,2)) AS KmTotal,"
    " " ZU_RESTRICAO_DA_VIAGEM("R.Id", "L.Viagem_Id", ":Origem", ":Destino", ":Embarque", ":Desembarque") " AS Restricao_Id"
    " FROM JSON_TABLE(:Viagens, '$[*]' COLUMNS (Viagem_Id INT PATH '$')) AS L";
// [restriction]: the messages of those restrictions.
const char* const kMensagens =
    "SELECT R.Id, R.Mensagem FROM JSON_TABLE(:Restricoes, '$[*]' COLUMNS (Id INT PATH '$')) AS L"
    " JOIN ViagemRestricaoVenda R ON R.Id = L.Id";

// Ids 3 and 7 give "[3,7]". The opening bracket comes with the first id, so the set must not be
// empty; the constructor returns early in both places where it could be.
std::string Lista(const std::set<std::int32_t>& ids)
{
    std::string lista;
    for (const std::int32_t id : ids)
        lista += (lista.empty() ? "[" : ",") + std::to_string(id);
    return lista + "]";
}

} // namespace

namespace {

// The pointers are borrowed, and an empty unique_ptr gives a null entry, which the constructor
// skips.
std::vector<const TZuHorario*> Ponteiros(const std::vector<std::unique_ptr<TZuHorario>>& linhas)
{
    std::vector<const TZuHorario*> p;
    for (const auto& h : linhas)
        p.push_back(h.get());
    return p;
}

} // namespace

TViagensDaBusca::TViagensDaBusca(const std::vector<std::unique_ptr<TZuHorario>>& linhas, const std::string& origem,
                                 const std::string& destino, const std::string& embarque,
                                 const std::string& desembarque)
    : TViagensDaBusca(Ponteiros(linhas), origem, destino, embarque, desembarque)
{
}

TViagensDaBusca::TViagensDaBusca(const std::vector<const TZuHorario*>& linhas, const std::string& origem,
                                 const std::string& destino, const std::string& embarque,
                                 const std::string& desembarque)
    : origem_(origem), destino_(destino), embarque_(embarque), desembarque_(desembarque)
{
    // Several rows may share a trip; the set asks for each id once.
    std::set<std::int32_t> ids;
    for (const TZuHorario* h : linhas)
        if (h)
            ids.insert(h->Viagem_Id);
    // With no trip both maps stay empty, so each later look-up takes its single-trip path.
    if (ids.empty())
        return;
    // Tipo and TipoRestricao carry the same values as in ViagemComRestricaoVendaAgencia, so that
    // the set and the single check ask for the same kind of restriction.
    auto q = Abrir(Gravacao, kViagens,
                   {{"Viagens", Lista(ids)}, {"Origem", origem}, {"Destino", destino}, {"Embarque", embarque},
                    {"Desembarque", desembarque}, {"Tipo", std::string("Agência")},
                    {"TipoRestricao", std::string("Ambos")}});
    // A trip whose rule gives no id (NULL) or an id with no row carries no restriction.
    std::map<std::int32_t, std::int32_t> restricaoDaViagem;
    std::set<std::int32_t> restricoes;
    for (; !q->Eof(); q->Next()) {
        const std::int32_t id = q->Fields(0).AsInteger();
        km_[id] = rtl::Currency(q->Fields(1).AsFloat());
        // An explicit false lets Restrita answer for an unrestricted trip from the map; without
        // the entry it would call the procedure.
        restrita_[id] = false;
        if (!q->Fields(2).IsNull()) {
            restricaoDaViagem[id] = q->Fields(2).AsInteger();
            restricoes.insert(q->Fields(2).AsInteger());
        }
    }
    if (restricoes.empty())
        return;
    std::map<std::int32_t, bool> comMensagem;
    auto m = Abrir(Gravacao, kMensagens, {{"Restricoes", Lista(restricoes)}});
    for (; !m->Eof(); m->Next())
        comMensagem[m->Fields(0).AsInteger()] = !m->Fields(1).IsNull() && !m->Fields(1).AsString().empty();
    // Trips 10 and 11 may both point to restriction 4: one message row then marks both. The count
    // test comes first because a restriction without a row has no entry.
    for (const auto& [viagem, restricao] : restricaoDaViagem)
        restrita_[viagem] = comMensagem.count(restricao) > 0 && comMensagem[restricao];
}

rtl::Currency TViagensDaBusca::KmTotal(TSMHorarios& modulo, const TZuHorario& h) const
{
    const auto it = km_.find(h.Viagem_Id);
    return it != km_.end() ? it->second : modulo.ViagemKmTotal(h);
}

bool TViagensDaBusca::Restrita(std::int32_t viagem, const std::string& origem, const std::string& destino,
                               const std::string& embarque, const std::string& desembarque) const
{
    // The restrictions were worked out for these four stops together, so a single different stop
    // makes the map's answer unusable.
    if (origem == origem_ && destino == destino_ && embarque == embarque_ && desembarque == desembarque_)
        if (const auto it = restrita_.find(viagem); it != restrita_.end())
            return it->second;
    return ViagemComRestricaoVendaAgencia(viagem, origem, destino, embarque, desembarque);
}

} // namespace horarios
