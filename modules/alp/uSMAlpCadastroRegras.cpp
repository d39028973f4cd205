// TSMAlp: the rules dspAlp runs around each record of a delta (see uSMAlp.h). Every statement runs on
// the provider's connection (the session's write connection), inside the apply's transaction, every
// value bound. A read that decides a write locks what it reads.
#include "host/uSMContainer.h"
#include "modules/alp/uSMAlp.h"
#include "platform/db/Connection.h"
#include "common/ZuDialogs.h"
#include "platform/rtl/StrUtils.h"

#include <utility>
#include <vector>

namespace {

const char* const kMsgReservas = "É necessário desmarcar a(s) reserva(s) desta alp antes de exclui-la";

// The ALP row locked, then whether any of its itineraries still has a reservation (shared locks on
// the links read, so that none is added before the delete commits).
const char* const kSqlTemReserva =
    "SELECT EXISTS (SELECT 1 FROM ALPPassagemReserva JOIN ALPPassagem ON ALPPassagem.Id = ALPPassagemReserva.ALPPassagem_Id"
    " WHERE ALPPassagem.ALP_Id = :Alp_Id LOCK IN SHARE MODE) AS TemReserva";

// The satellites an itinerary delete removes first, in this order.
const char* const kSatelites[] = {
    "DELETE FROM AlpPassagemRecurso WHERE AlpPassagem_Id = :Id",
    "DELETE FROM ALPPassagemDesconto WHERE ALPPassagem_Id = :Id",
    "DELETE FROM ALPPassagemAdicional WHERE ALPPassagem_Id = :Id",
    "DELETE FROM AlpPassagemPassageiro WHERE AlpPassagem_Id = :Id",
    "DELETE FROM ALPPassagemReserva WHERE ALPPassagem_Id = :Id",
};

// The link field of each nested dataset to its master's Id.
const std::pair<const char*, const char*> kLigacoes[] = {
    {"ADQAlpManual", "Alp_Id"},         {"ADQItinerario", "Alp_Id"},        {"ADQReserva", "AlpPassagem_Id"},
    {"ADQContraPartida", "Alp_Id"},     {"ADQContraPartidaManual", "AlpContraPartida_Id"},
    {"ADQValidade", "Alp_Id"},          {"ADQDevolucao", "Alp_Id"},         {"ADQContestada", "ALP_Id"},
};

using Valores = std::vector<std::pair<const char*, rtl::Variant>>;

db::Query& Preparar(db::Query& q, db::Connection* c, const std::string& sql, const Valores& valores)
{
    q.SetConnection(c);
    q.SetSQL(sql);
    for (const auto& [nome, valor] : valores) q.ParamByName(nome).SetValue(valor);
    return q;
}
void Executar(db::Connection* c, const std::string& sql, const Valores& valores)
{
    db::Query q;
    Preparar(q, c, sql, valores).ExecSQL();
}

// A money value of the delta as a number; NULL and unassigned are 0.
double Numero(const rtl::Variant& v) { return v.IsEmptyOrNull() ? 0.0 : v.AsFloat(); }

// The ALP a record belongs to (the top master's Id), and whether that master is being deleted.
db::TDeltaRecord* Topo(db::TDeltaRecord& rec)
{
    db::TDeltaRecord* r = &rec;
    while (r->Master()) r = r->Master();
    return r;
}

} // namespace

void TSMAlp::dspAlpBeforeUpdateRecord(db::TDeltaRecord& rec, db::TUpdateKind kind)
{
    db::Connection* c = ADQALP.GetConnection();
    if (kind == db::ukDelete) {
        // An ALP delete is refused while it holds reservations; so is every delete nested under it (the
        // provider applies those first, and an itinerary delete would otherwise take the reservations
        // with it and let the ALP go).
        db::TDeltaRecord* alp = Topo(rec);
        if (alp->UpdateKind() == db::ukDelete) {
            const rtl::Variant id = alp->OldValue("Id");
            Executar(c, "SELECT Id FROM ALP WHERE Id = :Id FOR UPDATE", {{"Id", id}});
            db::Query q;
            Preparar(q, c, kSqlTemReserva, {{"Alp_Id", id}}).Open();
            if (q.Fields(0).AsInteger() != 0) GerarErro(kMsgReservas);
        }
        if (rtl::SameText(rec.DataSetName(), "ADQItinerario"))
            for (const char* sql : kSatelites) Executar(c, sql, {{"Id", rec.OldValue("Id")}});
        return;
    }
    if (kind != db::ukInsert || !rec.Master()) return;
    // A new detail belongs to its master: the master's new id when the master is new in this delta, else
    // the master's key when the client left the link empty.
    for (const auto& [lista, ligacao] : kLigacoes) {
        if (!rtl::SameText(rec.DataSetName(), lista) || rec.FindField(ligacao) < 0) continue;
        if (rec.Master()->UpdateKind() == db::ukInsert || rec.Value(ligacao).IsEmptyOrNull())
            rec.SetNewValue(ligacao, rec.Master()->Value("Id"));
    }
}

void TSMAlp::dspAlpAfterUpdateRecord(db::TDeltaRecord& rec, db::TUpdateKind kind)
{
    const std::string& lista = rec.DataSetName();
    const bool comPId = lista.empty() || rtl::SameText(lista, "ADQItinerario") || rtl::SameText(lista, "ADQReserva");
    if (kind == db::ukInsert) {
        const std::int32_t id = KorvaneServidor->GetLastInsertId(ADQALP.GetConnection());
        // The new id goes back to the client in pId, and to the details of the same delta through Id.
        if (comPId) rec.SetNewValue("pId", static_cast<std::int64_t>(id));
        rec.SetNewValue("Id", id);
    }
    if (kind != db::ukDelete && rtl::SameText(lista, "ADQItinerario")) RegrasItinerario(rec, kind);
}

// The "Limite" and "Recurso" discounts and the boarding and alighting agencies of an inserted or
// modified itinerary, from the values after the change (a field the modify row left unchanged keeps
// the value the client fetched).
void TSMAlp::RegrasItinerario(db::TDeltaRecord& rec, db::TUpdateKind kind)
{
    db::Connection* c = ADQALP.GetConnection();
    // The itinerary: the new id of an insert, else its key.
    const rtl::Variant id = kind == db::ukInsert ? rec.NewValue("Id") : rec.OldValue("Id");
    // The itinerary row locked: two edits of one itinerary take turns on its discounts.
    Executar(c, "SELECT Id FROM ALPPassagem WHERE Id = :Id FOR UPDATE", {{"Id", id}});

    // At most one "Limite" row (a row whose Tipo is NULL is none), following DescontoLimite and DescontoLimite_Tipo. An itinerary this
    // transaction inserted has none yet, and is not read. The apply runs at READ COMMITTED (the provider's
    // set-up): under the itinerary's lock the locking read sees every committed row and, finding none,
    // locks no gap at the end of the index, where every new itinerary's discounts go. A caller's own
    // transaction keeps its level.
    const double limite = Numero(rec.Value("DescontoLimite"));
    db::Query atual;
    if (kind != db::ukInsert)
        Preparar(atual, c,
                 "SELECT Id FROM ALPPassagemDesconto WHERE ALPPassagem_Id = :Id AND Tipo = 'Limite' ORDER BY Id FOR UPDATE",
                 {{"Id", id}})
            .Open();
    const bool temLimite = kind != db::ukInsert && !atual.IsEmpty();
    if (limite > 0 && !temLimite) {
        Executar(c,
                 "INSERT INTO ALPPassagemDesconto (ALPPassagem_Id, Tipo, TipoTarifa, Valor) VALUES (:Id, 'Limite', :TipoTarifa, :Valor)",
                 {{"Id", id}, {"TipoTarifa", rec.Value("DescontoLimite_Tipo")}, {"Valor", rec.Value("DescontoLimite")}});
    } else if (limite > 0) {
        // One row stays (the first); any other a former writer left is removed.
        const rtl::Variant primeiro = atual.Fields(0).AsInteger();
        Executar(c, "UPDATE ALPPassagemDesconto SET Valor = :Valor, TipoTarifa = :TipoTarifa WHERE Id = :Linha",
                 {{"Valor", rec.Value("DescontoLimite")}, {"TipoTarifa", rec.Value("DescontoLimite_Tipo")}, {"Linha", primeiro}});
        Executar(c, "DELETE FROM ALPPassagemDesconto WHERE ALPPassagem_Id = :Id AND Tipo = 'Limite' AND Id <> :Linha",
                 {{"Id", id}, {"Linha", primeiro}});
    } else if (temLimite) {
        Executar(c, "DELETE FROM ALPPassagemDesconto WHERE ALPPassagem_Id = :Id AND Tipo = 'Limite'", {{"Id", id}});
    }

    // A "Recurso" row adds up with the earlier ones: added for a new itinerary or a changed
    // DescontoRecurso only, so that posting another field does not add the discount again.
    const bool recursoPostado = kind == db::ukInsert || !rec.NewValue("DescontoRecurso").IsEmpty();
    if (recursoPostado && Numero(rec.Value("DescontoRecurso")) > 0)
        Executar(c,
                 "INSERT INTO ALPPassagemDesconto (ALPPassagem_Id, Tipo, TipoTarifa, Valor) VALUES (:Id, 'Recurso', 'Cheia', :Valor)",
                 {{"Id", id}, {"Valor", rec.Value("DescontoRecurso")}});

    // The boarding and alighting agencies: one AlpPassagemRecurso row per itinerary, inserted or updated.
    const rtl::Variant embarque = rec.Value("Seccionamento_Id_Embarque");
    const rtl::Variant desembarque = rec.Value("Seccionamento_Id_Desembarque");
    if (kind == db::ukInsert || !embarque.IsEmptyOrNull() || !desembarque.IsEmptyOrNull())
        Executar(c,
                 "INSERT INTO AlpPassagemRecurso (AlpPassagem_Id, Seccionamento_Id_Embarque, Seccionamento_Id_Desembarque)"
                 " VALUES (:Id, :Embarque, :Desembarque) ON DUPLICATE KEY UPDATE"
                 " Seccionamento_Id_Embarque = VALUES(Seccionamento_Id_Embarque),"
                 " Seccionamento_Id_Desembarque = VALUES(Seccionamento_Id_Desembarque)",
                 {{"Id", id}, {"Embarque", embarque.IsEmpty() ? rtl::Variant(rtl::Null) : embarque},
                  {"Desembarque", desembarque.IsEmpty() ? rtl::Variant(rtl::Null) : desembarque}});
    else
        Executar(c,
                 "UPDATE AlpPassagemRecurso SET Seccionamento_Id_Embarque = NULL, Seccionamento_Id_Desembarque = NULL"
                 " WHERE AlpPassagem_Id = :Id",
                 {{"Id", id}});
}
