// TSMHorarios: the look-ups of schedules, trips, fare classes, rules by date and a trip's delay.
#include "modules/horarios/uSMHorarios.h"

#include "common/ZuDialogs.h"
#include "common/ZuHorario.h"
#include "common/uTipo/Tarifa.h"
#include "host/uFiltroEstruturado.h"
#include "host/uSMContainer.h"
#include "modules/horarios/HorariosConsulta.h"
#include "modules/tarifa/VendaPorData.h"
#include "platform/db/Query.h"
#include "platform/rpc/Convert.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <limits>

using horarios::Abrir;
using horarios::Gravacao;
using horarios::Leitura;

namespace {

// The zero date-time (30 December 1899, 00:00) stands for "no time given".
bool Informada(rtl::TDateTime d) { return d.Value != 0; }

// In this format code "nn" means minutes, as "mm" is the month. The date part and the seconds are
// dropped, so 0.3125 (7.5 hours of 24) gives "07:30". The two trip and schedule searches bind this
// text as the hour to match.
std::string HoraMinuto(rtl::TDateTime d) { return rtl::FormatDateTime("hh:nn", d); }

// The caller's restriction, read in its structured form with bound values (never run as text).
void AcrescentarFiltro(std::string& sql, db::TParamValues& params, const std::string& Filtro)
{
    // The text is added straight after the conditions already in sql, with no connector put in
    // here, so the part that LerFiltro returns has to bring its own leading blank and AND. Its
    // values go to the end of the same list, which keeps each marker of the added text together
    // with its value.
    host::TFiltroEstruturado f = host::LerFiltro(Filtro);
    sql += f.Sql;
    params.insert(params.end(), f.Parametros.begin(), f.Parametros.end());
}

// The furthest stop of the trip with a recorded passage of the bus, and the minutes from its scheduled
// local departure there to the passage. A passage date still at the zero text is no passage.
const char* const kSqlTempoAtraso =
    "SELECT Consulta.Codigo, Consulta.Nome,"
    " TIMESTAMPDIFF(MINUTE,"
    "   IF(Consulta.Viagem_Tipo <> 'Extra',"
    "      Func_HorarioSaidaLocal(Consulta.Horario_Id, Consulta.ViagemDataSaida, Consulta.Seccionamento_Id),"
    "      Func_ViagemSaidaLocal(Consulta.Viagem_Id, Consulta.Seccionamento_Id)),"
    "   Consulta.DataHoraSaida) AS TempoAtraso,"
    " Consulta.TemTelemetria"
    " FROM (SELECT Seccionamento.Id AS Seccionamento_Id, Seccionamento.Codigo, Seccionamento.Nome,"
    "        Horario.Id AS Horario_Id, Viagem.Id AS Viagem_Id, Viagem.Tipo AS Viagem_Tipo,"
    "        Viagem.DataSaida AS ViagemDataSaida,"
    "        TIMESTAMP(NULLIF(CarroTransito.DataSaida, '0000-00-00'), CarroTransito.HoraSaida) AS DataHoraSaida,"
    "        IF(CarroTransito.Importado, 'Sim', 'Não') AS TemTelemetria,"
    "        Func_LinhaKmPercurso(Linha.Codigo, Seccionamento.Codigo, Horario.Sentido) AS KmSeccionamento,"
    "        LinhaKmTempo.KmPercurso"
    "        FROM Viagem"
    "        JOIN Horario ON Horario.Id = Viagem.Horario_Id"
    "        JOIN Linha ON Linha.Id = Horario.Linha_Id"
    "        JOIN ViagemItem ON ViagemItem.Viagem_Id = Viagem.Id AND ViagemItem.Ativa = 1"
    "        JOIN ComplementoRota ON ComplementoRota.Id = ViagemItem.ComplementoRota_Id"
    "        JOIN ItinerarioLinhaRota ON ItinerarioLinhaRota.Linha_Id = Linha.Id"
    "        JOIN LinhaKmTempo ON LinhaKmTempo.ItinerarioLinhaRota_Id = ItinerarioLinhaRota.Id"
    "         AND LinhaKmTempo.ComplementoRota_Id = ComplementoRota.Id AND LinhaKmTempo.Sentido = Horario.Sentido"
    "        JOIN Seccionamento ON Seccionamento.Id = ComplementoRota.Seccionamento_Id"
    "        LEFT JOIN CarroTransito ON CarroTransito.ViagemItem_Id = ViagemItem.Id"
    "       WHERE Viagem.Id = :Viagem_Id"
    "      HAVING KmSeccionamento >= KmPercurso AND DataHoraSaida IS NOT NULL"
    "       ORDER BY KmPercurso DESC LIMIT 1) AS Consulta";

} // namespace

// The result is the error text: empty means the schedule was found and accepted, anything else is
// the message of the check. The work is done by TZuHorarioVerifica, which is filled with the
// search data, run once and then read back into the out parameters.
std::string TSMHorarios::BuscasDadosHorario(const std::string& Linha, const std::string& Origem,
                                            const std::string& Destino, const std::string& Embarque,
                                            const std::string& Desembarque, const std::string& Metodo,
                                            rtl::TDateTime /*DataHoraSaida*/, rtl::TDateTime DataAtual,
                                            rtl::TDateTime DataViagem, std::int32_t /*Poltrona*/,
                                            rpc::Out<std::string>& Sentido, rpc::Out<std::string>& Categoria_Codigo,
                                            rpc::Out<std::string>& Categoria_Descricao,
                                            rpc::Out<rtl::TDateTime>& DataSaida)
{
    // The returned object has to stay in a named variable: it then lives until the method returns,
    // on every path. Without a name it would be destroyed at the end of this line, before the work
    // it is meant to cover.
    auto trava = TravarChamada();
    // Cleared before the check runs, so a refused search hands back empty texts next to its
    // message and not values the caller had left there.
    Sentido = std::string();
    Categoria_Codigo = std::string();
    Categoria_Descricao = std::string();

    TZuHorarioVerifica v;
    v.Connection = KorvaneServidor->ConexaoMysqlLeitura();
    v.Linha = Linha;
    v.Origem = Origem;
    v.Destino = Destino;
    v.SetEmbarque(Embarque);
    v.SetDesembarque(Desembarque);
    v.DataViagem = DataViagem;
    // Date and hour of departure start as NaN and not as zero, because zero is itself a date-time
    // value. NaN is unequal to everything, itself included, so a plain == can't detect it.
    v.DataSaida = rtl::TDateTime(std::numeric_limits<double>::quiet_NaN());
    v.HoraSaida = rtl::TDateTime(std::numeric_limits<double>::quiet_NaN());
    // Just these two validations are asked for. A further value added to this list would make the
    // same search refuse more schedules.
    v.Validacao = TZuHorarioValidacaoLista{hvBloqueio, hvCancelamento};
    // The comparison is exact and case-sensitive: "hvDataSaida" selects the search by departure
    // date, while any other text, an empty or misspelt one included, falls back to the travel date
    // without an error.
    v.Metodo = Metodo == "hvDataSaida" ? hvDataSaida : hvDataViagem;
    v.DataRef = DataAtual;
    // Every input has to be set before this call, and the properties read below are taken as
    // results only after it succeeds. On failure the method leaves here, so DataSaida isn't
    // assigned.
    if (!v.Executar()) return v.MsgErro();
    Categoria_Codigo = v.Categoria;
    Sentido = v.Sentido();
    DataSaida = v.DataSaida;
    return std::string();
}

// Builds one statement over View_Horario: the line code is always a condition, the direction and
// the hour only when given. Text and parameter list grow in step, so a condition added here needs
// its marker in sql and its value in params inside the same branch.
rtl::Variant TSMHorarios::LocalizarHorarioDlg(const std::string& Linha_Codigo, const std::string& Horario_Sentido,
                                              const std::string& Filtro, rtl::TDateTime Horario_HoraSaida)
{
    auto trava = TravarChamada();
    std::string sql =
        "SELECT View_Horario.Horario_Id, View_Horario.Linha_Id, View_Horario.Linha_Codigo, View_Horario.Linha_Descricao,"
        " View_Horario.Horario_Descricao, View_Horario.Horario_HoraSaida, View_Horario.Horario_Sentido,"
        " View_Horario.TipoVeiculo_Id, View_Horario.TipoVeiculo_DescEmpresa, View_Horario.TipoVeiculo_DescReduzida,"
        " View_Horario.TipoVeiculo_CategoriaSAT, View_Horario.Horario_Intermediario, View_Horario.MapaPoltrona_Id,"
        " View_Horario.MapaPoltrona_Descricao, View_Horario.MapaPoltrona_Poltronas, View_Horario.SeccRef_Id,"
        " View_Horario.SeccRef_Codigo, View_Horario.SeccRef_Nome"
        " FROM View_Horario WHERE View_Horario.Linha_Codigo = :Linha_Codigo";
    db::TParamValues params{{"Linha_Codigo", Linha_Codigo}};
    // The caller's filter goes in before the optional conditions. This works because those bring
    // their own AND, and because the WHERE already holds the line condition for the filter to
    // follow.
    AcrescentarFiltro(sql, params, Filtro);
    // An empty direction means both directions, so the condition is left out; comparing with an
    // empty text would match only rows whose direction is empty.
    if (!Horario_Sentido.empty()) {
        sql += " AND View_Horario.Horario_Sentido = :Horario_Sentido";
        params.emplace_back("Horario_Sentido", Horario_Sentido);
    }
    // Given as a date-time but compared by hour and minute only: a value of 07:30:45 searches for
    // "07:30".
    if (Informada(Horario_HoraSaida)) {
        sql += " AND View_Horario.Horario_HoraSaida = :Horario_HoraSaida";
        params.emplace_back("Horario_HoraSaida", HoraMinuto(Horario_HoraSaida));
    }
    return KorvaneServidor->ResultOleVariant(sql, params);
}

// Searches View_Viagem by a range of departure dates, the one condition that is always there.
// Line, direction and both hours narrow the result only when given, and all conditions given have
// to hold together.
rtl::Variant TSMHorarios::LocalizarViagem(rtl::TDateTime Viagem_DataInicial, rtl::TDateTime Viagem_DataFinal,
                                          const std::string& Linha_Codigo, const std::string& Horario_Sentido,
                                          rtl::TDateTime Horario_HoraSaida, rtl::TDateTime Viagem_HoraSaida,
                                          const std::string& Filtro)
{
    auto trava = TravarChamada();
    std::string sql =
        "SELECT View_Viagem.Viagem_Id, View_Viagem.Linha_Id, View_Viagem.Linha_Codigo, View_Viagem.Linha_Descricao,"
        " View_Viagem.Empresa_Id, View_Viagem.Empresa_Codigo, View_Viagem.Empresa_Nome, View_Viagem.Empresa_NomeUsual,"
        " View_Viagem.Viagem_Descricao, View_Viagem.Viagem_Intermediaria, View_Viagem.Horario_HoraSaida,"
        " View_Viagem.Horario_Sentido, View_Viagem.Viagem_DataSaida, View_Viagem.Viagem_HoraSaida,"
        " View_Viagem.Viagem_Tipo, View_Viagem.Viagem_MapaViagem, View_Viagem.TipoVeiculo_Id,"
        " View_Viagem.TipoVeiculo_CategoriaSAT, View_Viagem.TipoVeiculo_DescEmpresa"
        " FROM View_Viagem WHERE View_Viagem.Viagem_DataSaida BETWEEN :Viagem_DataInicial AND :Viagem_DataFinal";
    // BETWEEN includes both ends, so the same day in both parameters finds the trips of that one
    // day. Formatting as year, month and day cuts off a time of day, which could otherwise move
    // the bounds. An initial date after the final one finds nothing.
    db::TParamValues params{{"Viagem_DataInicial", rtl::FormatDateTime("yyyy-mm-dd", Viagem_DataInicial)},
                            {"Viagem_DataFinal", rtl::FormatDateTime("yyyy-mm-dd", Viagem_DataFinal)}};
    // Here an empty line code searches all lines, unlike LocalizarHorarioDlg, where the line
    // condition is always applied.
    if (!Linha_Codigo.empty()) {
        sql += " AND View_Viagem.Linha_Codigo = :Linha_Codigo";
        params.emplace_back("Linha_Codigo", Linha_Codigo);
    }
    if (!Horario_Sentido.empty()) {
        sql += " AND View_Viagem.Horario_Sentido = :Horario_Sentido";
        params.emplace_back("Horario_Sentido", Horario_Sentido);
    }
    if (Informada(Horario_HoraSaida)) {
        sql += " AND View_Viagem.Horario_HoraSaida = :Horario_HoraSaida";
        params.emplace_back("Horario_HoraSaida", HoraMinuto(Horario_HoraSaida));
    }
    // This is the hour stored for the trip itself, and the condition above uses the hour of its
    // schedule. The two are separate columns, so a caller may restrict by either one or by both.
    if (Informada(Viagem_HoraSaida)) {
        sql += " AND View_Viagem.Viagem_HoraSaida = :Viagem_HoraSaida";
        params.emplace_back("Viagem_HoraSaida", HoraMinuto(Viagem_HoraSaida));
    }
    // Trimmed first, so a filter made only of blanks reaches LerFiltro as an empty text. It closes
    // the statement, after all the conditions built here.
    AcrescentarFiltro(sql, params, rtl::Trim(Filtro));
    return KorvaneServidor->ResultOleVariant(sql, params);
}

// Reads one trip by its key. The line description follows the direction: with end stops A and B,
// 'Ida' gives "A x B" and any other direction "B x A". Estadual is 1 when the granting authority
// has a UF_Id, else 0. All joins are inner, so an unknown id, or a trip lacking one of the joined
// rows, gives an empty result.
rtl::Variant TSMHorarios::LocalizarViagemPorId(std::int32_t Viagem_Id)
{
    auto trava = TravarChamada();
    return KorvaneServidor->ResultOleVariant(
        "SELECT Linha.Codigo AS Linha_Codigo,"
        " IF(Horario.Sentido = 'Ida', CONCAT(Origem.Nome, ' x ', Destino.Nome), CONCAT(Destino.Nome, ' x ', Origem.Nome))"
        "   AS Linha_Descricao,"
        " PoderConcedente.UF_Id IS NOT NULL AS Estadual, Horario.Sentido, Viagem.DataSaida, Viagem.HoraSaida,"
        " TipoVeiculo.Id AS TipoVeiculo_Id, TipoVeiculo.Descricao_Empresa AS TipoVeiculo_Descricao, Viagem.MapaViagem"
        " FROM Viagem"
        " JOIN Horario ON Horario.Id = Viagem.Horario_Id"
        " JOIN Linha ON Linha.Id = Horario.Linha_Id"
        " JOIN Seccionamento AS Origem ON Origem.Id = Linha.SeccionamentoOrigem_Id"
        " JOIN Seccionamento AS Destino ON Destino.Id = Linha.SeccionamentoDestino_Id"
        " JOIN PoderConcedente ON PoderConcedente.Id = Linha.PoderConcedente_Id"
        " JOIN TipoVeiculo ON TipoVeiculo.Id = Viagem.TipoVeiculo_Id"
        " WHERE Viagem.Id = :Viagem_Id",
        {{"Viagem_Id", Viagem_Id}});
}

// Finds trips marked as intermediate by line, direction, date and hour, all four exact. Unlike the
// searches above, empty parameters are not skipped here: an empty line or direction is compared as
// it is.
rtl::Variant TSMHorarios::BuscarDadosViagem(const std::string& Linha, const std::string& Sentido,
                                            rtl::TDateTime DataViagem, rtl::TDateTime HoraViagem)
{
    auto trava = TravarChamada();
    auto q = horarios::Preparar(Leitura,
                                "SELECT Viagem.Id, Func_ViagemDescricao(Viagem.Id) AS Descricao FROM Viagem"
                                " JOIN Horario ON Horario.Id = Viagem.Horario_Id"
                                " JOIN Linha ON Linha.Id = Horario.Linha_Id"
                                " WHERE Viagem.Intermediaria = 1 AND Linha.Codigo = :Linha AND Horario.Sentido = :Sentido"
                                "   AND Viagem.DataSaida = :DataViagem AND Viagem.HoraSaida = :HoraViagem",
                                {{"Linha", Linha}, {"Sentido", Sentido}});
    // Date and time are bound as typed values after Preparar has bound the texts, and before Open.
    // DateOf and TimeOf remove the part that doesn't belong, so an hour that arrives with a date,
    // such as 45000.25, is compared as 06:00.
    q->ParamByName("DataViagem").SetAsDate(rtl::DateOf(DataViagem));
    q->ParamByName("HoraViagem").SetAsTime(rtl::TimeOf(HoraViagem));
    q->Open();
    return KorvaneServidor->ResultOleVariantQuery(*q);
}

// Returns the key of the trip of a line that leaves at the given moment, or 0 when there is none,
// so callers have to test for 0 before using the result as a key.
std::int32_t TSMHorarios::Viagem_Id(rtl::TDateTime pDataHoraSaida, const std::string& pLinha_Codigo)
{
    auto trava = TravarChamada();
    auto q = horarios::Preparar(Leitura,
                                "SELECT Viagem.Id FROM Viagem"
                                " JOIN Horario ON Horario.Id = Viagem.Horario_Id"
                                " JOIN Linha ON Linha.Id = Horario.Linha_Id"
                                " WHERE Viagem.DataSaida = :DataSaida AND Viagem.HoraSaida = :HoraSaida"
                                "   AND Linha.Codigo = :Codigo",
                                {{"Codigo", pLinha_Codigo}});
    // One date-time feeds two columns: 45000.25 is split into day 45000 and 0.25 of a day, 06:00.
    // Binding the whole value to either column would compare a part that the column doesn't hold.
    q->ParamByName("DataSaida").SetAsDate(rtl::DateOf(pDataHoraSaida));
    q->ParamByName("HoraSaida").SetAsTime(rtl::TimeOf(pDataHoraSaida));
    q->Open();
    return q->IsEmpty() ? 0 : q->Fields(0).AsInteger();
}

// True with the object filled when a fare class applies to the line, the stop pair and the issue
// date; false with the pointer emptied when none does. The result and the pointer therefore agree
// after every normal return.
bool TSMHorarios::ConsultarClasseTarifaria(rtl::TDateTime pDataEmissao, std::int32_t pLinha_Id,
                                           const std::string& pOrigem_Codigo, const std::string& pDestino_Codigo,
                                           std::shared_ptr<TClasseTarifaria>& ClasseTarifaria)
{
    auto trava = TravarChamada();
    auto q = horarios::Preparar(
        Gravacao, horarios::kSqlClasseTarifaria,
        {{"Linha_Id", pLinha_Id}, {"Origem_Codigo", pOrigem_Codigo}, {"Destino_Codigo", pDestino_Codigo}});
    q->ParamByName("Data").SetAsDate(rtl::DateOf(pDataEmissao));
    q->SetLeituraDeReferencia(true);
    // The catch puts the name of the operation before the database message and passes it to
    // GerarErro. The lines below need an open query, so they count on GerarErro not returning.
    try {
        q->Open();
    } catch (const std::exception& e) {
        GerarErro(std::string("Problemas ao consultar classe tarifária: ") + e.what());
    }
    if (q->IsEmpty()) {
        // Drops only this reference. Other holders of the same object keep it, with its values
        // unchanged.
        ClasseTarifaria.reset();
        return false;
    }
    // An object that the caller passes in is filled in place, so everyone who shares it sees the
    // new values; a new one is created only for an empty pointer.
    if (!ClasseTarifaria) ClasseTarifaria = std::make_shared<TClasseTarifaria>();
    ClasseTarifaria->SetId(q->FieldByName("Id").AsInteger());
    ClasseTarifaria->SetDescricao(q->FieldByName("Descricao").AsString());
    // The percentages are read as currency, a decimal type with a fixed number of places, which
    // avoids the binary rounding of a double in later fare sums.
    ClasseTarifaria->SetPercentualLight(q->FieldByName("PercentualLight").AsCurrency());
    ClasseTarifaria->SetPercentualStandard(q->FieldByName("PercentualStandard").AsCurrency());
    ClasseTarifaria->SetPercentualPremium(q->FieldByName("PercentualPremium").AsCurrency());
    return true;
}

// Only the trip id counts; the statement finds the stop and the schedule by itself. The delay is
// passage minus scheduled departure: scheduled 10:00 and passed 10:12 gives 12, passed 09:55 gives
// -5. A trip without a recorded passage gives no row, which is not the same as a delay of 0.
rtl::Variant TSMHorarios::ConsultarTempoAtrasoETelemetria(std::int32_t pViagem_Id, std::int32_t /*pHorario_Id*/,
                                                          const std::string& /*pSeccionamento_Codigo*/,
                                                          rtl::TDateTime /*pDataSaida*/)
{
    auto trava = TravarChamada();
    return KorvaneServidor->ResultOleVariant(kSqlTempoAtraso, {{"Viagem_Id", pViagem_Id}});
}

// The rule by date that the fare and sales modules ask too.
bool TSMHorarios::VendaPorDataViagemVigencia(rtl::TDateTime DataViagem)
{
    // The call lock is taken in this entry point, as in the other methods here, and the shared
    // function only answers the question about the date.
    auto trava = TravarChamada();
    return tarifa::VendaPorDataViagemVigencia(DataViagem);
}
