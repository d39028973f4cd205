// TSMCarroTransito: the stop in the trip, the record typed there, the counts proposed from the sold
// tickets, and saving and deleting the record.
#include "common/ZuDialogs.h"
#include "common/ZuUtils.h"
#include "common/uTipo/CarroTransito.h"
#include "host/uSMContainer.h"
#include "modules/carrotransito/uSMCarroTransito.h"
#include "modules/evento/uSMEvento.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Query.h"
#include "platform/rpc/Out.h"
#include "platform/rtl/FormatSettings.h"

namespace {

// The first active item of the trip at the stop, with the trip's first and last items over all its
// items, active or not.
const char* const kViagemItem =
    "SELECT ViagemItem.Id, ViagemItem.TempoTotal,"
    " (SELECT p.Id FROM ViagemItem p WHERE p.Viagem_Id = :Viagem_Id ORDER BY p.TempoTotal, p.Id LIMIT 1) AS Primeiro_Id,"
    " (SELECT u.Id FROM ViagemItem u WHERE u.Viagem_Id = :Viagem_Id ORDER BY u.TempoTotal DESC, u.Id DESC LIMIT 1)"
    "   AS Ultimo_Id"
    " FROM ViagemItem"
    " JOIN ComplementoRota ON ComplementoRota.Id = ViagemItem.ComplementoRota_Id"
    " JOIN Seccionamento ON Seccionamento.Id = ComplementoRota.Seccionamento_Id"
    " WHERE ViagemItem.Viagem_Id = :Viagem_Id AND ViagemItem.Ativa = 1 AND Seccionamento.Codigo = :Seccionamento_Codigo"
    " ORDER BY ViagemItem.TempoTotal, ViagemItem.Id LIMIT 1";

const char* const kDigitacao =
    "SELECT DataChegada, HoraChegada, DataSaida, HoraSaida, PassChegada, PassEmbarque, PassSaida, Obs, MotivoAtraso,"
    " IF(Importado = 1, 1, 0) AS Importado"
    " FROM CarroTransito WHERE ViagemItem_Id = :ViagemItem_Id";

// The trip's valid tickets, each with the TempoTotal of its boarding and alighting items, counted at
// the stop: alighting there, boarding there, and passing through it.
const char* const kPassagens =
    "SELECT IFNULL(SUM(Passagem.Desemb = :Seccionamento_Codigo), 0) AS QtdDesembarque,"
    " IFNULL(SUM(Passagem.CodEmb = :Seccionamento_Codigo), 0) AS QtdEmbarque,"
    " IFNULL(SUM(Embarque.TempoTotal < :TempoTotal AND Desembarque.TempoTotal > :TempoTotal), 0) AS QtdPassando"
    " FROM MyOrb.MSGPA50 AS Passagem"
    " JOIN Linha ON Linha.Codigo = Passagem.CodLin"
    " JOIN Horario ON Horario.Linha_Id = Linha.Id"
    "  AND Horario.Sentido = CASE WHEN Passagem.Sentido = '1' THEN 'Ida' ELSE 'Volta' END"
    " JOIN Viagem ON Viagem.Horario_Id = Horario.Id AND Viagem.DataSaida = Passagem.Saida"
    "  AND Viagem.HoraSaida = Passagem.HorInic"
    " LEFT JOIN (ViagemItem AS Embarque"
    "   JOIN ComplementoRota AS EmbarqueRota ON EmbarqueRota.Id = Embarque.ComplementoRota_Id"
    "   JOIN Seccionamento AS EmbarqueSecc ON EmbarqueSecc.Id = EmbarqueRota.Seccionamento_Id)"
    "  ON Embarque.Viagem_Id = Viagem.Id AND EmbarqueSecc.Codigo = Passagem.CodEmb"
    " LEFT JOIN (ViagemItem AS Desembarque"
    "   JOIN ComplementoRota AS DesembarqueRota ON DesembarqueRota.Id = Desembarque.ComplementoRota_Id"
    "   JOIN Seccionamento AS DesembarqueSecc ON DesembarqueSecc.Id = DesembarqueRota.Seccionamento_Id)"
    "  ON Desembarque.Viagem_Id = Viagem.Id AND DesembarqueSecc.Codigo = Passagem.Desemb"
    " WHERE Viagem.Id = :Viagem_Id AND Passagem.SitBilh = 'N' AND Passagem.Viagem IS NOT NULL"
    "  AND Passagem.HorPart IS NOT NULL AND Passagem.Poltrona IS NOT NULL"
    "  AND TRIM(IFNULL(Passagem.Modelo, '')) <> 'RESERVA'";

// The stop's record, read to choose between inserting and updating it: a locking read, which sees
// the latest committed row. A plain read may still miss the row of a session whose insert has just
// refused this one's on the unique key, and the save would then fail instead of updating that row.
const char* const kRegistroDoItem = "SELECT Id FROM CarroTransito WHERE ViagemItem_Id = :ViagemItem_Id FOR UPDATE";

const char* const kColunas =
    "ViagemItem_Id = :ViagemItem_ID, Pessoa_Id_Agente = :Pessoa_Id_Agente, Pessoa_Id_Agente2 = :Pessoa_Id_Agente2,"
    " DataChegada = :DataChegada, HoraChegada = :HoraChegada, DataSaida = :DataSaida, HoraSaida = :HoraSaida,"
    " Obs = :Obs, MotivoAtraso = :MotivoAtraso, PassChegada = :PassChegada, PassEmbarque = :PassEmbarque,"
    " PassSaida = :PassSaida, DataRegistro = :DataRegistro, HoraRegistro = :HoraRegistro,"
    " CarroTransitoMotivo_Id = :CarroTransitoMotivo_Id";

constexpr unsigned kChaveDuplicada = 1062; // ER_DUP_ENTRY
constexpr unsigned kImpasse = 1213;        // ER_LOCK_DEADLOCK

// A date as written: the zero text for 0, else its date part.
rtl::Variant DataGravada(rtl::TDateTime d)
{
    return d == 0 ? rtl::Variant("0000-00-00") : rtl::Variant(rtl::FormatDateTime("yyyy-mm-dd", rtl::DateOf(d)));
}

rtl::Variant HoraGravada(rtl::TDateTime t)
{
    return t == 0 ? rtl::Variant("00:00:00") : rtl::Variant(rtl::FormatDateTime("hh:nn:ss", rtl::TimeOf(t)));
}

} // namespace

void TSMCarroTransito::CarregarViagemItem(std::int32_t Viagem_Id, const std::string& Seccionamento_Codigo,
                                          rpc::Out<std::int32_t>& pViagemItem_Id,
                                          rpc::Out<std::int32_t>& pViagemItem_TempoTotal,
                                          rpc::Out<bool>& pViagemItem_Primeiro, rpc::Out<bool>& pViagemItem_Ultimo)
{
    auto q = Abrir(false, kViagemItem, {{"Viagem_Id", Viagem_Id}, {"Seccionamento_Codigo", Seccionamento_Codigo}});
    if (q->IsEmpty()) GerarErroFmt("O seccionamento %s não pertence à viagem.", {Seccionamento_Codigo});
    const std::int32_t id = q->FieldByName("Id").AsInteger();
    pViagemItem_Id = id;
    pViagemItem_TempoTotal = q->FieldByName("TempoTotal").AsInteger();
    pViagemItem_Primeiro = q->FieldByName("Primeiro_Id").AsInteger() == id;
    pViagemItem_Ultimo = q->FieldByName("Ultimo_Id").AsInteger() == id;
}

std::shared_ptr<TDigitacaoCarro> TSMCarroTransito::CarregarDigitacao(std::int32_t pViagemItem_Id,
                                                                     bool pViagemItem_Primeiro, bool pViagemItem_Ultimo,
                                                                     const std::string& ViagemIntermediaria)
{
    auto d = std::make_shared<TDigitacaoCarro>();
    auto q = Abrir(false, kDigitacao, {{"ViagemItem_Id", pViagemItem_Id}});
    if (q->IsEmpty()) return d;
    const bool importado = q->FieldByName("Importado").AsInteger() == 1;
    // The first stop types no arrival and the last no departure, unless the record came from outside.
    if (importado || !pViagemItem_Primeiro) {
        d->DataChegada = rtl::DateOf(q->FieldByName("DataChegada").AsDateTime());
        d->HoraChegada = rtl::TimeOf(q->FieldByName("HoraChegada").AsDateTime());
    }
    if (!pViagemItem_Ultimo) {
        d->DataSaida = rtl::DateOf(q->FieldByName("DataSaida").AsDateTime());
        d->HoraSaida = rtl::TimeOf(q->FieldByName("HoraSaida").AsDateTime());
    }
    if (IgualTexto(ViagemIntermediaria, "Sim")) {
        d->PassChegada = q->FieldByName("PassChegada").AsInteger();
        d->PassEmbarque = q->FieldByName("PassEmbarque").AsInteger();
        d->PassSaida = q->FieldByName("PassSaida").AsInteger();
    }
    d->Obs = q->FieldByName("Obs").AsString();
    d->MotivoAtraso = q->FieldByName("MotivoAtraso").AsString();
    d->eImportado = importado;
    return d;
}

std::shared_ptr<TDigitacaoCarro> TSMCarroTransito::CarregarPassagens(std::int32_t pViagem_Id,
                                                                     std::int32_t pViagemItem_TempoTotal,
                                                                     const std::string& pSeccionamento_Codigo)
{
    auto q = Abrir(false, kPassagens,
                   {{"Viagem_Id", pViagem_Id}, {"TempoTotal", pViagemItem_TempoTotal},
                    {"Seccionamento_Codigo", pSeccionamento_Codigo}});
    const std::int32_t desembarque = q->FieldByName("QtdDesembarque").AsInteger();
    const std::int32_t embarque = q->FieldByName("QtdEmbarque").AsInteger();
    const std::int32_t passando = q->FieldByName("QtdPassando").AsInteger();
    auto d = std::make_shared<TDigitacaoCarro>();
    d->PassChegada = passando + desembarque;
    d->PassDesembarque = desembarque;
    d->PassEmbarque = embarque;
    d->PassSaida = passando + embarque;
    return d;
}

void TSMCarroTransito::GravarDigitacao(const std::shared_ptr<TDigitacaoCarro>& pDigitacaoCarro,
                                       const std::string& /*MotoristaChegada*/, const std::string& /*MotoristaSaida*/,
                                       const std::string& /*CobradorChegada*/, const std::string& /*CobradorSaida*/,
                                       std::int32_t /*Usuario_Id*/)
{
    if (!pDigitacaoCarro) GerarErro("Erro ao inserir dados carro em transito");
    TDigitacaoCarro& d = *pDigitacaoCarro;
    const rtl::TDateTime agora = [&] {
        TSMEvento evento;
        return evento.Seccionamento_DataHora(d.Seccionamento_Codigo);
    }();

    db::TParamValues valores = {
        {"ViagemItem_ID", d.ViagemItem_Id},
        {"Pessoa_Id_Agente", d.Pessoa_Id_Agente},
        {"Pessoa_Id_Agente2", d.Pessoa_Id_Agente2 > 0 ? rtl::Variant(d.Pessoa_Id_Agente2) : rtl::Null},
        {"DataChegada", DataGravada(d.DataChegada)},
        {"HoraChegada", HoraGravada(d.HoraChegada)},
        {"DataSaida", DataGravada(d.DataSaida)},
        {"HoraSaida", HoraGravada(d.HoraSaida)},
        {"Obs", d.Obs},
        {"MotivoAtraso", d.MotivoAtraso},
        {"PassChegada", d.PassChegada},
        {"PassEmbarque", d.PassEmbarque},
        {"PassSaida", d.PassSaida},
        {"DataRegistro", rtl::FormatDateTime("yyyy-mm-dd", agora)},
        {"HoraRegistro", rtl::FormatDateTime("hh:nn:ss", agora)},
        {"CarroTransitoMotivo_Id", d.MotivoAtraso_Id != 0 ? rtl::Variant(d.MotivoAtraso_Id) : rtl::Null},
    };
    auto executar = [&](const std::string& sql, db::TParamValues params) {
        auto q = KorvaneServidor->CriarADQueryGravacao(sql);
        db::AssignParams(q->Params(), params);
        q->ExecSQL();
    };
    auto atualizar = [&](std::int32_t id) {
        d.Id = id;
        db::TParamValues params = valores;
        params.push_back({"Id", id});
        try {
            executar(std::string("UPDATE CarroTransito SET ") + kColunas + " WHERE Id = :Id", params);
        } catch (const std::exception&) {
            GerarErro("Erro ao atualizar dados carro em transito");
        }
    };
    auto registro = [&] { return Abrir(true, kRegistroDoItem, {{"ViagemItem_Id", d.ViagemItem_Id}}); };

    if (auto q = registro(); !q->IsEmpty()) return atualizar(q->FieldByName("Id").AsInteger());

    db::TParamValues params = valores;
    params.push_back({"Id", d.Id > 0 ? rtl::Variant(d.Id) : rtl::Null});
    try {
        executar(std::string("INSERT INTO CarroTransito SET Id = :Id, ") + kColunas, params);
        if (d.Id <= 0) d.Id = KorvaneServidor->GetLastInsertId(KorvaneServidor->ConexaoMysqlGravacao());
        return;
    } catch (const db::EMySQLNativeException& e) {
        // Another session saved this stop's first record between the look-up and the insert: the
        // unique key on the item refused the second row, or InnoDB, with both inserts waiting on
        // the key, rolled this one back as the victim of the deadlock while the other's went on.
        // Either way this save updates the row there is (the locking read waits for the other's).
        if (e.ErrorCode() != kChaveDuplicada && e.ErrorCode() != kImpasse)
            GerarErro("Erro ao inserir dados carro em transito");
    } catch (const std::exception&) {
        GerarErro("Erro ao inserir dados carro em transito");
    }
    auto q = registro();
    if (q->IsEmpty()) GerarErro("Erro ao inserir dados carro em transito");
    atualizar(q->FieldByName("Id").AsInteger());
}

void TSMCarroTransito::ExcluirDigitacao(const rtl::Variant& cds)
{
    db::Connection* conexao = KorvaneServidor->ConexaoMysqlGravacao();
    conexao->StartTransaction();
    try {
        data::TClientDataSet registros;
        registros.SetData(cds.AsBytes());
        registros.First();
        auto q = KorvaneServidor->CriarADQueryGravacao("DELETE FROM CarroTransito WHERE Id = :Id");
        q->ParamByName("Id").SetAsInteger(registros.FieldByName("Id").AsInteger());
        q->ExecSQL();
        conexao->Commit();
    } catch (...) {
        // The caller is told: a record that was not deleted must not look deleted.
        conexao->Rollback();
        throw;
    }
}

void TSMCarroTransito::ExcluirDigitacaoPorId(std::int32_t CarroTransito_Id)
{
    // An imported record is deleted like any other: no rule keeps it.
    auto q = KorvaneServidor->CriarADQueryGravacao("DELETE FROM CarroTransito WHERE Id = :Id");
    q->ParamByName("Id").SetAsInteger(CarroTransito_Id);
    q->ExecSQL();
}
