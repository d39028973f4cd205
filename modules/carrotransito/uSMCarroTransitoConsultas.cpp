// TSMCarroTransito: the queries over the vehicle-passage records: the filtered list (through the
// routine Proc_ConsCarroTransito), the trips an agency still has to type, a trip's timetable with
// what was recorded at each stop, and the trips of a trip map. All read on the read connection.
#include "common/ZuClientDataSet.h"
#include "common/ZuUtils.h"
#include "common/uTipo/CarroTransito.h"
#include "host/uSMContainer.h"
#include "modules/carrotransito/CarroTransitoSql.h"
#include "modules/carrotransito/uSMCarroTransito.h"
#include "platform/db/Query.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

namespace {

// Runs the read-only queries of the record screens and hands each result back whole, as one
// variant. The filtered list does the most work: it turns the text filters into typed values or
// nulls, binds them to the routine's parameters by name and copies the rows into a client dataset
// whose data it returns. The other queries pass a fixed SQL text and their parameters straight to
// the server container. They keep no state between calls, so they can be called in any order.
const char* const kConsCarroTransito =
    "CALL Proc_ConsCarroTransito(:Seccionamento_Codigo, :DataChegadaInicial, :DataSaidaInicial,"
    " :DataRegistroInicial, :DataChegadaFinal, :DataSaidaFinal, :DataRegistroFinal, :Linha_Codigo,"
    " :Horario_Sentido, :Viagem_DataSaida, :Viagem_HoraSaida, :Viagem_MapaViagem, :Viagem_Tipo,"
    " :Viagem_Intermediaria, :Veiculo_Codigo, :Cobrador_Codigo, :Motorista_Codigo, :VisualizarReceita, :Ordem)";

// Candidates: confirmed trips of the last ten days on a trip map that stop at the agency (their first
// active item there), the agency requiring the record, and no record yet at the agency. The trip's
// index on its departure date bounds the read to those days.
const char* const kPendentes =
    "SELECT Linha_Id, Linha_Codigo, Linha_Descricao, Horario_Sentido, Viagem_Id, Viagem_Descricao,"
    " Viagem_DataSaida, Viagem_HoraSaida, Viagem_Tipo, Viagem_Mapa, Viagem_PrevisaoChegada"
    " FROM (SELECT Linha.Id AS Linha_Id, Linha.Codigo AS Linha_Codigo,"
    "   CONCAT(Origem.Nome, ' x ', Destino.Nome) AS Linha_Descricao, Horario.Sentido AS Horario_Sentido,"
    "   Viagem.Id AS Viagem_Id, Func_ViagemDescricao(Viagem.Id) AS Viagem_Descricao,"
    "   Viagem.DataSaida AS Viagem_DataSaida, Viagem.HoraSaida AS Viagem_HoraSaida, Viagem.Tipo AS Viagem_Tipo,"
    "   Viagem.MapaViagem AS Viagem_Mapa, Func_ViagemChegadaLocal(Viagem.Id, Agencia.Id) AS Viagem_PrevisaoChegada,"
    "   Func_HoraLocalSecc(Agencia.Id, CURRENT_TIMESTAMP) AS AgenciaAgora,"
    "   EXISTS (SELECT 1 FROM ViagemItem AS Antes"
    "     JOIN ComplementoRota AS AntesRota ON AntesRota.Id = Antes.ComplementoRota_Id"
    "     JOIN Seccionamento AS AntesSecc ON AntesSecc.Id = AntesRota.Seccionamento_Id"
    "     WHERE Antes.Viagem_Id = Viagem.Id AND Antes.Ativa = 1 AND Antes.TempoTotal < ViagemItem.TempoTotal"
    "      AND AntesSecc.DigitacaoCarroRequerida = 1"
    "      AND NOT EXISTS (SELECT 1 FROM CarroTransito WHERE CarroTransito.ViagemItem_Id = Antes.Id))"
    "     AS PendenciaPropria"
    "  FROM Viagem FORCE INDEX (Viagem_DataSaida)"
    "  JOIN Horario ON Horario.Id = Viagem.Horario_Id"
    "  JOIN Linha ON Linha.Id = Horario.Linha_Id"
    "  LEFT JOIN Seccionamento AS Origem ON Origem.Id = Linha.SeccionamentoOrigem_Id"
    "  LEFT JOIN Seccionamento AS Destino ON Destino.Id = Linha.SeccionamentoDestino_Id"
    "  JOIN Seccionamento AS Agencia ON Agencia.Id = :Seccionamento_Id AND Agencia.DigitacaoCarroRequerida = 1"
    "  JOIN ViagemItem ON ViagemItem.Viagem_Id = Viagem.Id AND ViagemItem.Ativa = 1"
    "  JOIN ComplementoRota ON ComplementoRota.Id = ViagemItem.ComplementoRota_Id"
    "   AND ComplementoRota.Seccionamento_Id = Agencia.Id"
    "  WHERE Viagem.DataSaida BETWEEN CURRENT_DATE - INTERVAL 10 DAY AND CURRENT_DATE"
    "   AND Viagem.Confirmado = 1 AND Viagem.MapaViagem IS NOT NULL"
    "   AND NOT EXISTS (SELECT 1 FROM ViagemItem AS Outro"
    "     JOIN ComplementoRota AS OutroRota ON OutroRota.Id = Outro.ComplementoRota_Id"
    "     WHERE Outro.Viagem_Id = Viagem.Id AND Outro.Ativa = 1 AND OutroRota.Seccionamento_Id = Agencia.Id"
    "      AND (Outro.TempoTotal < ViagemItem.TempoTotal"
    "       OR (Outro.TempoTotal = ViagemItem.TempoTotal AND Outro.Id < ViagemItem.Id)))"
    "   AND NOT EXISTS (SELECT 1 FROM ViagemItem AS Digitado"
    "     JOIN ComplementoRota AS DigitadoRota ON DigitadoRota.Id = Digitado.ComplementoRota_Id"
    "     JOIN CarroTransito ON CarroTransito.ViagemItem_Id = Digitado.Id"
    "     WHERE Digitado.Viagem_Id = Viagem.Id AND Digitado.Ativa = 1 AND DigitadoRota.Seccionamento_Id = Agencia.Id)"
    " ) AS Candidata"
    " WHERE Func_ViagemOK(Viagem_Id, NULL, NULL, NULL, NULL, FALSE, FALSE, FALSE, TRUE, FALSE)"
    "  AND CASE WHEN Viagem_DataSaida = DATE(AgenciaAgora) THEN Viagem_HoraSaida < TIME(AgenciaAgora)"
    "      ELSE Viagem_DataSaida <= DATE(AgenciaAgora) END"
    "  AND CASE WHEN DATE(Viagem_PrevisaoChegada) = DATE(AgenciaAgora)"
    "      THEN TIME(Viagem_PrevisaoChegada) < TIME(AgenciaAgora)"
    "      ELSE DATE(Viagem_PrevisaoChegada) <= DATE(AgenciaAgora) END"
    "  AND PendenciaPropria = 0"
    " ORDER BY Viagem_DataSaida, Viagem_HoraSaida, Viagem_Id";

// Several trips can share one map, so this may return more than one row. The left joins keep a
// trip whose line has no company or which has no vehicle type, with nulls in those columns, while
// a trip without a timetable or line drops out. A null Intermediaria reads as 'NÃO', because IF
// takes its last branch when the comparison is null.
const char* const kMapaViagem =
    "SELECT Viagem.Id AS Viagem_Id, Linha.Codigo AS Viagem_Linha, Viagem.DataSaida AS Viagem_DataSaida,"
    " Viagem.HoraSaida AS Viagem_HoraSaida, Func_ViagemDescricao(Viagem.Id) AS Viagem_Descricao,"
    " Empresa.NomeUsual AS Viagem_Empresa, TipoVeiculo.Descricao_Empresa AS Viagem_Categoria,"
    " IF(Viagem.Intermediaria = 1, 'SIM', 'NÃO') AS Viagem_Intermediaria"
    " FROM Viagem"
    " JOIN Horario ON Horario.Id = Viagem.Horario_Id"
    " JOIN Linha ON Linha.Id = Horario.Linha_Id"
    " LEFT JOIN Pessoa AS Empresa ON Empresa.Id = Linha.Pessoa_Id"
    " LEFT JOIN TipoVeiculo ON TipoVeiculo.Id = Viagem.TipoVeiculo_Id"
    " WHERE Viagem.MapaViagem = :MapaViagem_Id"
    " ORDER BY Viagem.DataSaida, Viagem.HoraSaida, Viagem.Id";

// A text filter: the text, or a null text when it is blank.
rtl::Variant Texto(const std::string& s)
{
    // Trim only decides whether the text is blank; the text itself is passed on with its spaces,
    // so " 12 " stays " 12 ".
    return rtl::Trim(s).empty() ? rtl::Null : rtl::Variant(s);
}

// A filter converted by conv when it is not blank; a text that does not convert raises its error.
template <class Conv>
rtl::Variant Convertido(const std::string& s, Conv conv)
{
    // Here the trimmed text is what gets converted, unlike in Texto: " 12 " with the integer
    // converter gives 12.
    return rtl::Trim(s).empty() ? rtl::Null : rtl::Variant(conv(rtl::Trim(s)));
}

} // namespace

// Blank filters reach the routine as null. All conversions take place before the query is opened,
// so a malformed date, time or map number raises its error without the routine being called.
rtl::Variant TSMCarroTransito::CarregarCarroTransito(const std::shared_ptr<TConsultaCarroTransito>& ConsultaCarroTransito)
{
    // A null request is not an error: it runs with a default-constructed filter.
    const TConsultaCarroTransito filtro = ConsultaCarroTransito ? *ConsultaCarroTransito : TConsultaCarroTransito{};
    auto data = [](const std::string& s) { return rtl::StrToDate(s); };
    auto hora = [](const std::string& s) { return rtl::StrToTime(s); };
    auto inteiro = [](const std::string& s) { return rtl::StrToInt(s); };
    // Both bounds are converted whatever the kind of period, so a malformed date raises even when
    // TipoPeriodo would leave it unused.
    const rtl::Variant inicial = Convertido(filtro.DataInicial, data);
    const rtl::Variant final_ = Convertido(filtro.DataFinal, data);
    // The bounds go to the dates the period filters (arrival, departure or registration); another
    // kind of period filters no date.
    auto periodo = [&](int tipo, const rtl::Variant& limite) { return filtro.TipoPeriodo == tipo ? limite : rtl::Null; };
    // The names must match the placeholders of kConsCarroTransito. With TipoPeriodo 1, for
    // example, the two bounds go to DataSaidaInicial and DataSaidaFinal, and the arrival and
    // registration dates stay null. Viagem_Intermediaria has three states: blank gives null, "Sim"
    // gives 1 and other text gives 0, so a misspelt value filters as a no rather than being
    // ignored.
    const db::TParamValues params = {
        {"Seccionamento_Codigo", Texto(filtro.Seccionamento_Codigo)},
        {"DataChegadaInicial", periodo(0, inicial)},
        {"DataSaidaInicial", periodo(1, inicial)},
        {"DataRegistroInicial", periodo(2, inicial)},
        {"DataChegadaFinal", periodo(0, final_)},
        {"DataSaidaFinal", periodo(1, final_)},
        {"DataRegistroFinal", periodo(2, final_)},
        {"Linha_Codigo", Texto(filtro.Linha_Codigo)},
        {"Horario_Sentido", Texto(filtro.Horario_Sentido)},
        {"Viagem_DataSaida", Convertido(filtro.Viagem_DataSaida, data)},
        {"Viagem_HoraSaida", Convertido(filtro.Viagem_HoraSaida, hora)},
        {"Viagem_MapaViagem", Convertido(filtro.Viagem_MapaViagem, inteiro)},
        {"Viagem_Tipo", Texto(filtro.Viagem_Tipo)},
        {"Viagem_Intermediaria",
         rtl::Trim(filtro.Viagem_Intermediaria).empty() ? rtl::Null
                                                        : rtl::Variant(IgualTexto(filtro.Viagem_Intermediaria, "Sim") ? 1 : 0)},
        {"Veiculo_Codigo", Texto(filtro.Veiculo_Codigo)},
        {"Cobrador_Codigo", Texto(filtro.Cobrador_Codigo)},
        {"Motorista_Codigo", Texto(filtro.Motorista_Codigo)},
        {"VisualizarReceita", filtro.ReceitaTotal ? 1 : 0},
        {"Ordem", filtro.Ordem},
    };
    // The false asks for the read connection; the save in this class passes true for its locking
    // read.
    auto q = Abrir(false, kConsCarroTransito, params);
    TZuClientDataSet cds;
    // The rows are copied into the client dataset here, so the returned data does not depend on
    // the query, which is released when the method ends.
    cds.LoadFromDataSet(*q);
    return rtl::Variant(cds.Data());
}

// A trip is listed once its departure and its expected arrival at the agency are both past on the
// agency's own clock. At 14:00 there, a trip of today expected at 13:30 is listed, while one
// expected at 14:00 or 14:30 is not; a null expected arrival also leaves it out. A trip stays
// hidden while an earlier active stop that requires a record has none: if A comes before B, B sees
// the trip only after A has typed it. An agency that does not require the record gets no rows.
rtl::Variant TSMCarroTransito::ConsultarDigitacaoPendentte(std::int32_t pSeccionamento_Id)
{
    // The ten-day window is counted on the database's CURRENT_DATE, not on the agency's clock,
    // which is applied only to the candidates already read.
    return KorvaneServidor->ResultOleVariant(kPendentes, {{"Seccionamento_Id", pSeccionamento_Id}});
}

// The SQL text comes from carrotransito::SqlTemposDeViagem(), so its placeholders must keep the
// names bound here.
rtl::Variant TSMCarroTransito::ConsultarTemposDeViagem(std::int32_t pViagem_Id, bool DigitacaoRequerida)
{
    // The flag is bound as 1 or 0, for the SQL to test as a number.
    return KorvaneServidor->ResultOleVariant(carrotransito::SqlTemposDeViagem(),
                                             {{"Viagem_Id", pViagem_Id}, {"DigitacaoRequerida", DigitacaoRequerida ? 1 : 0}});
}

// Only reads, despite its name. The argument is compared with Viagem.MapaViagem, not with
// Viagem.Id, and a map that no trip carries gives an empty result.
rtl::Variant TSMCarroTransito::MapaViagemSetText(std::int32_t MapaViagem_Id)
{
    return KorvaneServidor->ResultOleVariant(kMapaViagem, {{"MapaViagem_Id", MapaViagem_Id}});
}
