// TSMTarifa: the schedule, trip, seat map and vehicle type of a line's departure, by line code,
// direction, departure date and time, on the session's read connection. A look-up whose key is not
// complete runs no query.
#include "host/uSMContainer.h"
#include "modules/tarifa/uSMTarifa.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"

#include <exception>
#include <memory>
#include <string>

namespace {

// The trips of a line's schedules on a date, in one direction; lines without both end sections are
// left out. Codes and directions compare without regard to case.
const std::string kPartidas =
    " FROM ZGV.horario"
    "  JOIN ZGV.linha ON linha.id = horario.linha_id"
    "  JOIN ZGV.seccionamento secIni ON secIni.id = linha.SeccionamentoOrigem_id"
    "  JOIN ZGV.seccionamento secFim ON secFim.id = linha.SeccionamentoDestino_id"
    "  JOIN ZGV.viagem ON viagem.Horario_ID = horario.id"
    " WHERE upper(linha.codigo) = upper(:Linha)"
    "   AND viagem.datasaida = :DataSaida"
    "   AND upper(horario.sentido) = upper(:Sentido)";

// Returns the query bound but not yet open, so that ValorDaPartida can still bind its extra
// Horario. The text passed in must include kPartidas, which holds the three parameters set here.
std::unique_ptr<db::Query> AbrirPartidas(const std::string& sql, const std::string& linha, const std::string& sentido,
                                         rtl::TDateTime data)
{
    std::unique_ptr<db::Query> q = KorvaneServidor->CriarADQueryLeitura();
    q->SetSQL(sql);
    q->ParamByName("Linha").SetAsString(linha);
    // The trip's date is compared for equality, so the time of day is dropped first: 14:30 on a
    // day binds that day alone.
    q->ParamByName("DataSaida").SetAsDate(rtl::DateOf(data));
    q->ParamByName("Sentido").SetAsString(sentido);
    return q;
}

} // namespace

// Only the line is required; an empty direction still runs the query. The times come in no set
// order, and two trips of one schedule on the date repeat its time. MySQL cuts the list at
// group_concat_max_len.
std::string TSMTarifa::getHorarios(const std::string& pLinha, const std::string& pSentido, rtl::TDateTime pDataSaida)
{
    if (pLinha.empty()) return std::string();
    try {
        std::unique_ptr<db::Query> q =
            AbrirPartidas("SELECT group_concat(horario.horasaida) AS Horarios" + kPartidas, pLinha, pSentido, pDataSaida);
        q->Open();
        // An aggregate without GROUP BY gives one row even when nothing matches, with NULL in it,
        // so the IsNull test is what turns "no trips" into empty text.
        return q->IsEmpty() || q->Fields(0).IsNull() ? std::string() : q->Fields(0).AsString();
    } catch (const std::exception& e) {
        throw rtl::Exception(std::string("Erro ao consultar horários: ") + e.what());
    }
}

// The column name is joined into the statement because a parameter cannot stand for an identifier;
// it must stay a constant of the code, as in the four callers below, and never come from a
// request.
std::int32_t TSMTarifa::ValorDaPartida(const char* coluna, const char* prefixoErro, const std::string& pLinha,
                                       const std::string& pSentido, const std::string& pHorario,
                                       rtl::TDateTime pDataSaida)
{
    if (pLinha.empty() || pSentido.empty() || pHorario.empty()) return 0;
    auto ler = [&]() {
        // The fixed order makes separate calls agree on one departure: from (horario, viagem)
        // pairs (7,31), (7,30) and (9,12), getHorario_id gives 7 and getViagem_id gives 30.
        std::unique_ptr<db::Query> q =
            AbrirPartidas(std::string("SELECT ") + coluna + kPartidas +
                              " AND horario.horasaida = :Horario ORDER BY horario.id, viagem.id LIMIT 1",
                          pLinha, pSentido, pDataSaida);
        q->ParamByName("Horario").SetAsString(pHorario);
        q->Open();
        // A NULL in the chosen row also reads as 0, even if a later matching row has a value.
        return q->IsEmpty() || q->Fields(0).IsNull() ? 0 : q->Fields(0).AsInteger();
    };
    // Without a prefix the exception passes through with its own type and message.
    if (!prefixoErro) return ler();
    try {
        return ler();
    } catch (const std::exception& e) {
        throw rtl::Exception(std::string(prefixoErro) + e.what());
    }
}

std::int32_t TSMTarifa::getHorario_id(const std::string& pLinha, const std::string& pSentido,
                                      const std::string& pHorario, rtl::TDateTime pDataSaida)
{
    return ValorDaPartida("horario.id", "Erro ao consultar id do horário: ", pLinha, pSentido, pHorario, pDataSaida);
}

std::int32_t TSMTarifa::getViagem_id(const std::string& pLinha, const std::string& pSentido,
                                     const std::string& pHorario, rtl::TDateTime pDataSaida)
{
    return ValorDaPartida("viagem.id", "Erro ao consultar id da viagem: ", pLinha, pSentido, pHorario, pDataSaida);
}

std::int32_t TSMTarifa::getMapaPoltrona_id(const std::string& pLinha, const std::string& pSentido,
                                           const std::string& pHorario, rtl::TDateTime pDataSaida)
{
    return ValorDaPartida("viagem.MapaPoltrona_id", nullptr, pLinha, pSentido, pHorario, pDataSaida);
}

// The type is read from the schedule, not the trip, so trips of one schedule share it.
std::int32_t TSMTarifa::getVeiculo(const std::string& pLinha, const std::string& pSentido, const std::string& pHorario,
                                   rtl::TDateTime pDataSaida)
{
    return ValorDaPartida("horario.TipoVeiculo_id", "Erro ao consultar tipo do veiculo: ", pLinha, pSentido, pHorario,
                          pDataSaida);
}
