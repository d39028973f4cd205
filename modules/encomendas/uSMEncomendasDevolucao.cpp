// TSMEncomendas: returns and the cash date.
#include "common/ZuDialogs.h"
#include "common/uCLEncomenda.h"
#include "host/uSMContainer.h"
#include "modules/encomendas/EncomendasComum.h"
#include "modules/encomendas/uSMEncomendas.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

using namespace encomendas;

namespace {

// Records the return of a parcel, tells whether one may still be returned, loads a return for its
// receipt and stamps the parcel's cash date. The two public return calls reduce their argument to
// plain values and hand them to one shared writer, which does its work in a single transaction.
// The eligibility check is a separate call that the writer does not repeat. A failed write ends in
// one fixed error text, while a failed check simply answers false.
const char* const kErroDevolver = "Erro ao devolver Encomenda.";

// Inserts the return and reads it back on the write connection inside one transaction, so that an
// answer true always has its row and an error never leaves one.
bool Devolver(std::int32_t encomenda, std::int32_t agente, rtl::TDateTime data, rtl::TDateTime hora,
              const std::string& motivo)
{
    // MySQL keeps the last generated id per connection, so the transaction and the id lookup below
    // must both use this same connection.
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    c->StartTransaction();
    try {
        // Date and time go to separate columns, so each argument is cut to its own half. A moment
        // of 45000.75 passed as both gives day 45000 and 18:00.
        Executar("INSERT INTO EncomendaDevolucao (Encomenda_Id, Pessoa_Id_AgenteEmitente, DataRegistro, HoraRegistro, Motivo)"
                 " VALUES (:Encomenda_Id, :Agente, :DataRegistro, :HoraRegistro, :Motivo)",
                 {{"Encomenda_Id", encomenda}, {"Agente", agente}, {"DataRegistro", rtl::DateOf(data)},
                  {"HoraRegistro", rtl::TimeOf(hora)}, {"Motivo", motivo}});
        const std::int32_t id = KorvaneServidor->GetLastInsertId(c);
        // The row must match the new id and the parcel together, so an id that belongs to another
        // parcel's return counts as a failure. The error is raised inside the try because the
        // rollback sits in the catch.
        if (Abrir(W, "SELECT Id FROM EncomendaDevolucao WHERE Id = :Id AND Encomenda_Id = :Encomenda_Id",
                  {{"Id", id}, {"Encomenda_Id", encomenda}})
                ->IsEmpty())
            GerarErro(kErroDevolver);
        c->Commit();
        return true;
    } catch (const std::exception&) {
        // The rollback comes first because GerarErro must not return: the function has no value to
        // give after it. The caller sees the fixed text, not the database's message.
        c->Rollback();
        GerarErro(kErroDevolver);
    }
}

} // namespace

// The day comes from the database server's clock, whereas DevolverEncomenda takes its moment from
// the application's.
bool TSMEncomendas::AlterarDataCaixa(std::int32_t Encomenda_Id)
{
    return Executou("UPDATE Encomenda SET DataCaixa = CURRENT_DATE WHERE Id = :Id LIMIT 1", {{"Id", Encomenda_Id}});
}

// True when the parcel has neither a 'Saída' movement nor a withdrawal. A parcel with just an
// 'Entrada' movement may be returned; one 'Saída' row answers false without running the second
// query.
bool TSMEncomendas::VerificarDevolucao(std::int32_t Encomenda_Id)
{
    try {
        if (!Abrir(R, "SELECT Id FROM EncomendaMovimento WHERE Encomenda_Id = :Id AND Tipo = 'Saída' LIMIT 1",
                   {{"Id", Encomenda_Id}})
                 ->IsEmpty())
            return false;
        return Abrir(R, "SELECT Id FROM EncomendaRetirada WHERE Encomenda_Id = :Id LIMIT 1", {{"Id", Encomenda_Id}})
            ->IsEmpty();
    } catch (const std::exception&) {
        // A database error counts as a refusal, so callers cannot tell it from a parcel that has
        // already left.
        return false;
    }
}

// Date, time and reason are the caller's own; an absent agent is passed on as 0.
bool TSMEncomendas::DevolucaoEncomenda(const std::shared_ptr<TEncomendaDevolucao>& pDevolucao)
{
    const TEncomendaDevolucao& d = ParametroInformado(pDevolucao, "pDevolucao");
    return Devolver(d.Encomenda_Id, d.AgenteEmitente ? d.AgenteEmitente->Id : 0, d.DataRegistro, d.HoraRegistro, d.Motivo);
}

bool TSMEncomendas::DevolverEncomenda(const std::string& Motivo, const std::shared_ptr<TEncomenda>& Encomenda)
{
    const TEncomenda& e = ParametroInformado(Encomenda, "Encomenda");
    // The clock is read once so that date and time belong to the same instant. Two readings around
    // midnight could pair the old day with 00:00.
    const rtl::TDateTime agora = rtl::Now();
    return Devolver(e.Id, e.AgenteEmitente ? e.AgenteEmitente->Id : 0, agora, agora, Motivo);
}

// Gives a blank object, never a null pointer, when there is no row. With several returns the one
// with the lowest id is printed.
std::shared_ptr<TEncomendaDevolucao> TSMEncomendas::ImprimirDevolucao(std::int32_t Encomenda_Id)
{
    auto d = std::make_shared<TEncomendaDevolucao>();
    // The joins are inner ones, so a return whose agent or issuing agency has no matching row
    // comes back blank too.
    auto q = Abrir(R,
                   "SELECT EncomendaDevolucao.Id, EncomendaDevolucao.DataCaixa, EncomendaDevolucao.DataRegistro AS DataOperacao,"
                   " Encomenda.DataRegistro, EncomendaDevolucao.HoraRegistro, EncomendaDevolucao.Motivo,"
                   " EncomendaDevolucao.Pessoa_Id_AgenteEmitente AS Agente_Id, Pessoa.Nome AS Agente_Nome,"
                   " Agencia.Codigo AS AgenciaEmitente_Codigo, Agencia.Nome AS AgenciaEmitente_Nome"
                   " FROM EncomendaDevolucao"
                   " JOIN Encomenda ON Encomenda.Id = EncomendaDevolucao.Encomenda_Id"
                   " JOIN Pessoa ON Pessoa.Id = EncomendaDevolucao.Pessoa_Id_AgenteEmitente"
                   " JOIN Seccionamento Agencia ON Agencia.Id = Encomenda.Seccionamento_Id_AgenciaEmitente"
                   " WHERE EncomendaDevolucao.Encomenda_Id = :Id ORDER BY EncomendaDevolucao.Id LIMIT 1",
                   {{"Id", Encomenda_Id}});
    if (q->IsEmpty()) return d;
    d->Id = q->FieldByName("Id").AsInteger();
    d->Encomenda_Id = Encomenda_Id;
    d->DataCaixa = DataOuZero(q->FieldByName("DataCaixa"));
    // The receipt's dates are the other way round from the parcel loader's.
    d->DataRegistro = DataOuZero(q->FieldByName("DataOperacao"));
    // For a parcel registered on day 100 and returned on day 103 this object holds DataRegistro
    // 103 and DataDevolucao 100, while CarregarEncomenda fills 100 and 103.
    d->DataDevolucao = DataOuZero(q->FieldByName("DataRegistro"));
    d->HoraRegistro = rtl::TimeOf(DataOuZero(q->FieldByName("HoraRegistro")));
    d->Motivo = q->FieldByName("Motivo").AsString();
    // Nothing here creates the nested objects; they must already exist once TEncomendaDevolucao is
    // constructed.
    d->AgenteEmitente->Id = q->FieldByName("Agente_Id").AsInteger();
    d->AgenteEmitente->NomeUsual = q->FieldByName("Agente_Nome").AsString();
    d->AgenciaEmitente->_Codigo = q->FieldByName("AgenciaEmitente_Codigo").AsString();
    d->AgenciaEmitente->_Descricao = q->FieldByName("AgenciaEmitente_Nome").AsString();
    return d;
}
