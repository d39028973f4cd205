// TSMAlp: the match of an issued ticket to a pending itinerary of an ALP and the check that none is
// pending, on the caller's connection. Tables: ALP, ALPPassagem, AlpPassagemRecurso, ALPPassagemEmitida,
// ALPPassagemViarota, SeccionamentoViarota, Seccionamento, MyOrb.MSGPA50.
#include "common/ZuDialogs.h"
#include "common/ZuUtils.h"
#include "host/uSMContainer.h"
#include "modules/alp/AlpSql.h"
#include "modules/alp/uSMAlp.h"
#include "platform/db/Query.h"
#include "platform/rtl/StrUtils.h"

#include <map>
#include <memory>
#include <string>

namespace {

// The ALP's row, locked for the caller's transaction; its Tipo.
const char* const kSqlTravarAlp = "SELECT Tipo FROM ALP WHERE Id = :Alp_Id FOR UPDATE";

const char* const kSqlPassagem =
    "SELECT Id, Venda, SitBilh, Modelo, CodOrig, CodDes, CodEmb, Desemb FROM MyOrb.MSGPA50"
    " WHERE Codigo = :Codigo AND Modelo = :Modelo AND Serie = :Serie AND Bilhete = :Bilhete"
    " ORDER BY Id LIMIT 1";

// The tickets in force issued from each itinerary of the ALP.
const char* const kSqlEmitidas =
    "SELECT E.ALPPassagem_Id AS Id, COUNT(*) AS Emitidas FROM ALPPassagemEmitida E"
    " JOIN MyOrb.MSGPA50 M ON M.Id = E.MSGPA50_Id"
    " WHERE E.ALPPassagem_Id IN (SELECT AP.Id FROM ALPPassagem AP WHERE AP.ALP_Id = :Alp_Id) AND M.SitBilh = 'N'"
    " GROUP BY E.ALPPassagem_Id";

// The itineraries with their boarding and alighting row and the four agency codes.
const char* const kSqlItinerariosComRecurso =
    "SELECT AP.Id, AP.Quantidade, Origem.Codigo AS Origem, Destino.Codigo AS Destino,"
    "       Embarque.Codigo AS Embarque, Desembarque.Codigo AS Desembarque"
    " FROM ALPPassagem AP"
    " JOIN AlpPassagemRecurso R ON R.AlpPassagem_Id = AP.Id"
    " LEFT JOIN Seccionamento Origem ON Origem.Id = AP.Seccionamento_Id_Origem"
    " LEFT JOIN Seccionamento Destino ON Destino.Id = AP.Seccionamento_Id_Destino"
    " LEFT JOIN Seccionamento Embarque ON Embarque.Id = R.Seccionamento_Id_Embarque"
    " LEFT JOIN Seccionamento Desembarque ON Desembarque.Id = R.Seccionamento_Id_Desembarque"
    " WHERE AP.ALP_Id = :Alp_Id ORDER BY AP.Id";

// Every itinerary that is not a route of the other system, with its hand-overs to that system.
const char* const kSqlItinerariosPendentes =
    "SELECT AP.Id, AP.Quantidade,"
    "       (SELECT COUNT(*) FROM ALPPassagemViarota V WHERE V.ALPPassagem_Id = AP.Id) AS Viarota"
    " FROM ALPPassagem AP"
    " WHERE AP.ALP_Id = :Alp_Id"
    "   AND NOT (EXISTS (SELECT 1 FROM SeccionamentoViarota SV WHERE SV.Seccionamento_Id = AP.Seccionamento_Id_Origem"
    "                      AND SV.ConsultarViarota = 1)"
    "        AND EXISTS (SELECT 1 FROM SeccionamentoViarota SV WHERE SV.Seccionamento_Id = AP.Seccionamento_Id_Destino"
    "                      AND SV.ConsultarViarota = 1))"
    " ORDER BY AP.Id";

using alp::Abrir;

// The ALP's Tipo, with its row locked; empty for an unknown ALP.
std::string TravarAlp(db::Connection* conexao, std::int32_t Alp_Id)
{
    auto q = Abrir(conexao, kSqlTravarAlp, {{"Alp_Id", Alp_Id}});
    return q->IsEmpty() ? std::string() : q->FieldByName("Tipo").AsString();
}

std::map<std::int32_t, std::int32_t> Emitidas(db::Connection* conexao, std::int32_t Alp_Id)
{
    std::map<std::int32_t, std::int32_t> emitidas;
    auto q = Abrir(conexao, kSqlEmitidas, {{"Alp_Id", Alp_Id}});
    for (q->First(); !q->Eof(); q->Next())
        emitidas[q->FieldByName("Id").AsInteger()] = q->FieldByName("Emitidas").AsInteger();
    return emitidas;
}

// A NULL quantity counts as 0.
std::int32_t Quantidade(const db::Query& q)
{
    return q.FieldByName("Quantidade").IsNull() ? 0 : q.FieldByName("Quantidade").AsInteger();
}

} // namespace

void TSMAlp::BuscarPassagemAtend(std::int32_t Alp_Id, const std::string& Codigo, const std::string& Modelo,
                                 const std::string& Serie, const std::string& Bilhete, db::Connection* Conexao,
                                 std::int32_t& AlpPassagem_Id, std::int32_t& MSGPA50_Id, rtl::TDateTime& Venda,
                                 std::string& Situacao)
{
    // The ALP first, before any plain read fixes the transaction's snapshot: the counts below then
    // see every ticket committed by the sessions that held it before.
    TravarAlp(Conexao, Alp_Id);
    auto passagem = Abrir(Conexao, kSqlPassagem,
                          {{"Codigo", StrZero(rtl::Trim(Codigo), 5)},
                           {"Modelo", PadL(rtl::Trim(Modelo), 10, U' ')},
                           {"Serie", PadL(rtl::Trim(Serie), 5, U' ')},
                           {"Bilhete", StrZero(rtl::Trim(Bilhete), 10)}});
    if (passagem->IsEmpty()) GerarErro("Bilhete não encontrado. Verifique a digitação.");
    const std::string origem = passagem->FieldByName("CodOrig").AsString();
    const std::string destino = passagem->FieldByName("CodDes").AsString();
    const std::string embarque = passagem->FieldByName("CodEmb").AsString();
    const std::string desembarque = passagem->FieldByName("Desemb").AsString();
    const bool eletronica = rtl::Trim(passagem->FieldByName("Modelo").AsString()).rfind("BPE", 0) == 0 &&
                            rtl::Trim(Serie).size() == 3;

    const std::map<std::int32_t, std::int32_t> emitidas = Emitidas(Conexao, Alp_Id);
    auto itinerarios = Abrir(Conexao, kSqlItinerariosComRecurso, {{"Alp_Id", Alp_Id}});
    for (itinerarios->First(); !itinerarios->Eof(); itinerarios->Next()) {
        const std::int32_t id = itinerarios->FieldByName("Id").AsInteger();
        const auto e = emitidas.find(id);
        if (Quantidade(*itinerarios) - (e == emitidas.end() ? 0 : e->second) <= 0) continue;
        // A code the itinerary lacks (NULL) matches no ticket's code.
        auto igual = [&](const char* campo, const std::string& codigo) {
            return !itinerarios->FieldByName(campo).IsNull() && itinerarios->FieldByName(campo).AsString() == codigo;
        };
        if (eletronica || (igual("Origem", origem) && igual("Destino", destino) && igual("Embarque", embarque) &&
                           igual("Desembarque", desembarque))) {
            AlpPassagem_Id = id;
            MSGPA50_Id = passagem->FieldByName("Id").AsInteger();
            Venda = passagem->FieldByName("Venda").AsDateTime();
            Situacao = passagem->FieldByName("SitBilh").AsString();
        }
    }
    if (AlpPassagem_Id < 1)
        GerarErroFmt("Passagem não confere com os dados desta ALP.\rOrigem: %s x Destino: %s\rEmbarque: %s x "
                     "Desembarque: %s",
                     {origem, destino, embarque, desembarque});
}

void TSMAlp::VerificarPassagemPendenteCX(std::int32_t Alp_Id, db::Connection* Conexao)
{
    if (TravarAlp(Conexao, Alp_Id) == "Internet") return;
    const std::map<std::int32_t, std::int32_t> emitidas = Emitidas(Conexao, Alp_Id);
    auto itinerarios = Abrir(Conexao, kSqlItinerariosPendentes, {{"Alp_Id", Alp_Id}});
    for (itinerarios->First(); !itinerarios->Eof(); itinerarios->Next()) {
        const auto e = emitidas.find(itinerarios->FieldByName("Id").AsInteger());
        const std::int32_t pendente = Quantidade(*itinerarios) - (e == emitidas.end() ? 0 : e->second) -
                                      itinerarios->FieldByName("Viarota").AsInteger();
        if (pendente > 0) GerarErro("Existem itinerários pendentes nesta ALP.");
    }
}
