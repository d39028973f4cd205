// TSMEncomendas: the legs of a parcel.
#include "common/ZuDialogs.h"
#include "common/uBaseObject.h"
#include "common/uCLEncomenda.h"
#include "host/uSMContainer.h"
#include "modules/encomendas/EncomendasComum.h"
#include "modules/encomendas/uSMEncomendas.h"
#include "modules/principal/uSMPrincipal.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Query.h"

#include <boost/json/array.hpp>
#include <boost/json/value.hpp>

using namespace encomendas;

namespace {

// Saves, lists and deletes the legs of a parcel, each leg tying a trip to a start and an end
// agency. Legs arrive as one JSON object or as a packed data set, and both ways first turn agency
// codes into ids, then update when the leg's Id is nonzero and insert when it is zero. Both
// loaders run the same select, so the JSON list and the data set show the same legs in the same
// order.
const char* const kAtualizar =
    "UPDATE EncomendaExpedicao SET Viagem_Id = :Viagem_Id, Seccionamento_Id_Inicial = :Inicial,"
    " Seccionamento_Id_Final = :Final WHERE Id = :Id";
// The parcel is set only on insert. The update leaves Encomenda_Id out, so editing a leg cannot
// move it to another parcel.
const char* const kInserir =
    "INSERT INTO EncomendaExpedicao (Encomenda_Id, Viagem_Id, Seccionamento_Id_Inicial, Seccionamento_Id_Final)"
    " VALUES (:Encomenda_Id, :Viagem_Id, :Inicial, :Final)";

// The legs of a parcel with their agencies, line, trip, kilometres and transfer, in recorded order.
const std::string kTrechos = std::string(
    "SELECT EncomendaExpedicao.Id, EncomendaExpedicao.Encomenda_Id, EncomendaExpedicao.Viagem_Id,"
    " EncomendaExpedicao.Seccionamento_Id_Inicial, EncomendaExpedicao.Seccionamento_Id_Final,"
    " SeccInicial.Codigo AS Seccionamento_Inicial_Codigo, SeccInicial.Nome AS Seccionamento_Inicial_Nome,"
    " SeccFinal.Codigo AS Seccionamento_Final_Codigo, SeccFinal.Nome AS Seccionamento_Final_Nome,"
    " Linha.Codigo AS Linha_Codigo, Viagem.DataSaida AS Viagem_DataSaida, Viagem.HoraSaida AS Viagem_HoraSaida,"
    " Horario.HoraSaida AS Horario_HoraSaida, CONCAT(Origem.Nome, ' x ', Destino.Nome) AS Linha_Descricao, ") +
    kKmTrecho + " AS KmTrecho, " + kTransferido + " AS Transferido"
    " FROM EncomendaExpedicao"
    " JOIN Seccionamento SeccInicial ON SeccInicial.Id = EncomendaExpedicao.Seccionamento_Id_Inicial"
    " JOIN Seccionamento SeccFinal ON SeccFinal.Id = EncomendaExpedicao.Seccionamento_Id_Final"
    " JOIN Viagem ON Viagem.Id = EncomendaExpedicao.Viagem_Id"
    " JOIN Horario ON Horario.Id = Viagem.Horario_Id"
    " JOIN Linha ON Linha.Id = Horario.Linha_Id"
    " LEFT JOIN Seccionamento Origem ON Origem.Id = Linha.SeccionamentoOrigem_Id"
    " LEFT JOIN Seccionamento Destino ON Destino.Id = Linha.SeccionamentoDestino_Id"
    " WHERE EncomendaExpedicao.Encomenda_Id = :Encomenda_Id"
    " ORDER BY EncomendaExpedicao.Id";

// Agency id by code, 0 when there is none.
std::int32_t AgenciaId(const std::string& codigo)
{
    auto q = Abrir(R, "SELECT Id FROM Seccionamento WHERE Codigo = :Codigo", {{"Codigo", codigo}});
    // Fields(0) needs a current row, hence the test first. Callers store the 0 as it is, without
    // checking it.
    return q->IsEmpty() ? 0 : q->Fields(0).AsInteger();
}

} // namespace

// Answers the leg's id in both cases: the one received after an update, the generated one after an
// insert.
std::int32_t TSMEncomendas::InserirExpedicao(const boost::json::value& pExpedicao)
{
    auto x = TZuBaseObject::JSONParaObjeto<TExpedicao>(pExpedicao);
    // The reference points into the object held by x, so x must live until the last use of e.
    TExpedicao& e = ParametroInformado(x, "pExpedicao");
    // An absent agency object goes through the same lookup with an empty code instead of being
    // dereferenced.
    const std::int32_t inicial = AgenciaId(e.Seccionamento_Inicial ? e.Seccionamento_Inicial->_Codigo : "");
    const std::int32_t final = AgenciaId(e.Seccionamento_Final ? e.Seccionamento_Final->_Codigo : "");
    std::int32_t id = e.Id;
    if (id != 0) {
        Executar(kAtualizar, {{"Viagem_Id", e.Viagem_Id}, {"Inicial", inicial}, {"Final", final}, {"Id", id}});
    } else {
        Executar(kInserir, {{"Encomenda_Id", e.Encomenda_Id}, {"Viagem_Id", e.Viagem_Id}, {"Inicial", inicial}, {"Final", final}});
        // Must be read right after the insert and on the connection that ran it, before another
        // insert there replaces the value.
        id = KorvaneServidor->GetLastInsertId(KorvaneServidor->ConexaoMysqlGravacao());
    }
    // Closed last, because the generated id belongs to the connection's session.
    KorvaneServidor->ConexaoMysqlGravacaoClose();
    return id;
}

// Saves every row of the packet, one statement per leg. Unlike InserirExpedicao it does not hand
// generated ids back.
bool TSMEncomendas::InserirExpedicaoDataSet(const rtl::Variant& pDataSet)
{
    if (pDataSet.IsEmptyOrNull()) return false;
    data::TClientDataSet cds;
    cds.SetData(pDataSet.AsBytes());
    // Overwritten on each pass, so the answer speaks for the last row. Results of 0 then 1 give
    // true, 1 then 0 give false, and a data set without rows leaves 0 and gives false.
    std::int64_t ultimo = 0;
    for (cds.First(); !cds.Eof(); cds.Next()) {
        const std::int32_t id = cds.FieldByName("Id").AsInteger();
        const std::int32_t inicial = AgenciaId(cds.FieldByName("Seccionamento_Inicial_Codigo").AsString());
        const std::int32_t final = AgenciaId(cds.FieldByName("Seccionamento_Final_Codigo").AsString());
        const std::int32_t viagem = cds.FieldByName("Viagem_Id").AsInteger();
        // Id 0 marks a new leg. The row's Encomenda_Id is read only on that branch.
        ultimo = id != 0 ? Executar(kAtualizar, {{"Viagem_Id", viagem}, {"Inicial", inicial}, {"Final", final}, {"Id", id}})
                         : Executar(kInserir, {{"Encomenda_Id", cds.FieldByName("Encomenda_Id").AsInteger()},
                                               {"Viagem_Id", viagem}, {"Inicial", inicial}, {"Final", final}});
    }
    return ultimo == 1;
}

// Builds one JSON object per leg; a parcel without legs gives an empty array, not null.
boost::json::value TSMEncomendas::CarregarExpedicao(std::int32_t pEncomenda_Id)
{
    boost::json::array resultado;
    auto q = Abrir(R, kTrechos, {{"Encomenda_Id", pEncomenda_Id}});
    for (q->First(); !q->Eof(); q->Next()) {
        // Reads from the row the query stands on, so every field must be taken before Next.
        auto F = [&](const char* nome) -> const data::TField& { return q->FieldByName(nome); };
        auto x = std::make_shared<TExpedicao>();
        x->Id = F("Id").AsInteger();
        x->Encomenda_Id = F("Encomenda_Id").AsInteger();
        x->Viagem_Id = F("Viagem_Id").AsInteger();
        x->Seccionamento_Inicial->_Id = F("Seccionamento_Id_Inicial").AsInteger();
        x->Seccionamento_Inicial->_Codigo = F("Seccionamento_Inicial_Codigo").AsString();
        x->Seccionamento_Inicial->_Descricao = F("Seccionamento_Inicial_Nome").AsString();
        x->Seccionamento_Final->_Id = F("Seccionamento_Id_Final").AsInteger();
        x->Seccionamento_Final->_Codigo = F("Seccionamento_Final_Codigo").AsString();
        x->Seccionamento_Final->_Descricao = F("Seccionamento_Final_Nome").AsString();
        x->Linha->_Codigo = F("Linha_Codigo").AsString();
        // The description is asked of the principal module for each leg. The select's own
        // Linha_Descricao column is not used here and serves the data set loader.
        x->Linha->_Descricao = SMPrincipal().Linha_Descricao(x->Linha->_Codigo);
        x->KmTrecho = F("KmTrecho").AsFloat();
        x->Transferido = F("Transferido").AsString();
        x->DataSaida = rtl::DateOf(DataOuZero(F("Viagem_DataSaida")));
        // The time is the timetable's, not the trip's, although the date above is the trip's. With
        // a timetable at 08:00 and a trip at 08:10 this gives 08:00; the data set carries both
        // times.
        x->HoraSaida = rtl::TimeOf(DataOuZero(F("Horario_HoraSaida")));
        resultado.push_back(TZuBaseObject::ObjetoParaJSON(x));
    }
    return resultado;
}

// InserirExpedicaoDataSet reads Id, Encomenda_Id, Viagem_Id and the two agency code columns by the
// names this select gives them, so renaming an alias breaks saving a loaded set.
rtl::Variant TSMEncomendas::CarregarExpedicaoDataSet(std::int32_t pEncomenda_Id)
{
    return KorvaneServidor->ResultOleVariant(kTrechos, {{"Encomenda_Id", pEncomenda_Id}});
}

// Takes the leg's own id, not the parcel's, so the parcel's other legs stay.
bool TSMEncomendas::ExcluirExpedicao(std::int32_t Expedicao_Id)
{
    return Executou("DELETE FROM EncomendaExpedicao WHERE Id = :Id LIMIT 1", {{"Id", Expedicao_Id}});
}
