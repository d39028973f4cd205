// TSMHorarios: the next trips with a free place of a special-pass quota (free senior, disabled and
// youth passes). The passes already issued on a trip are the markings of the session's seat map
// loaded for that trip, counted on every leg of it.
#include "common/ZuMapaLugarMyOrb.h"
#include "common/ZuUtils.h"
#include "host/uSMContainer.h"
#include "modules/horarios/HorariosConsulta.h"
#include "modules/horarios/uSMHorarios.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"

#include <cstdint>
#include <string>

namespace {

// The quota of a kind on a trip: the first row of that kind, null when the trip has none.
std::string Cota(const char* Tipo, const char* Coluna)
{
    return std::string(" (SELECT ViagemPoltronaEspecial.Quantidade FROM ViagemPoltronaEspecial"
                       " WHERE ViagemPoltronaEspecial.Viagem_Id = Viagem.Id AND ViagemPoltronaEspecial.Tipo = '") +
           Tipo + "' LIMIT 1) AS " + Coluna;
}

// The later normal trips of one schedule, in departure order (write connection).
const std::string kSqlProximaVaga =
    "SELECT Viagem.Id AS Viagem_Id, Viagem.DataSaida AS Viagem_DataSaida,"
    " Func_ViagemChegadaLocal(Viagem.Id, :Embarque_Id) AS Viagem_PrevisaoChegada," +
    Cota("Idoso", "QtdPoltronaIdoso") + "," + Cota("Deficiente", "QtdPoltronaDeficiente") +
    " FROM Viagem"
    " WHERE Viagem.Horario_Id = :Horario_Id AND Viagem.Tipo = 'Normal' AND Viagem.DataSaida > :DataSaida"
    " AND Func_ViagemOK(Viagem.Id, NULL, NULL, NULL, NULL, FALSE, FALSE, FALSE, FALSE, FALSE)"
    " ORDER BY Viagem.DataSaida";

// The trips of the coming 60 days of every line with an itinerary from the boarding to the alighting
// stop (outbound) or back (return), one row per trip (read connection). A group condition may follow,
// then the order.
const std::string kSqlProximaVagaNew =
    "SELECT Viagem.Id AS Viagem_Id, Viagem.Horario_Id,"
    " Func_ViagemChegadaLocal(Viagem.Id, :Embarque_Id) AS Viagem_PrevisaoChegada,"
    " TIMESTAMP(Viagem.DataSaida, Viagem.HoraSaida) AS DataHoraSaida,"
    " IF(Horario.Sentido = 'Ida', CONCAT(Origem.Nome, ' x ', Destino.Nome), CONCAT(Destino.Nome, ' x ', Origem.Nome))"
    " AS Horario_Descricao,"
    " Linha.Codigo AS Linha, Horario.Sentido," +
    Cota("Idoso", "QtdPoltronaIdoso") + "," + Cota("Deficiente", "QtdPoltronaDeficiente") + "," +
    Cota("Jovem", "QtdPoltronaJovem") +
    " FROM Viagem FORCE INDEX(Viagem_DataSaida)"
    " INNER JOIN Horario ON Horario.Id = Viagem.Horario_Id"
    " INNER JOIN Linha ON Linha.Id = Horario.Linha_Id"
    " INNER JOIN ItinerarioLinha ON ItinerarioLinha.Linha_id = Linha.Id"
    " INNER JOIN Seccionamento AS Origem ON Origem.Id = ItinerarioLinha.SeccionamentoInicial_id"
    " INNER JOIN Seccionamento AS Destino ON Destino.Id = ItinerarioLinha.SeccionamentoFinal_id"
    " WHERE Viagem.DataSaida >= :DataSaida AND Viagem.DataSaida <= :DataMaxima"
    " AND ((Horario.Sentido = 'Ida' AND Origem.Codigo = :Embarque_Codigo AND Destino.Codigo = :Desembarque_Codigo)"
    " OR (Horario.Sentido = 'Volta' AND Origem.Codigo = :Desembarque_Codigo AND Destino.Codigo = :Embarque_Codigo))"
    " AND Func_ViagemOK(Viagem.Id, NULL, NULL, NULL, NULL, FALSE, FALSE, FALSE, FALSE, FALSE)"
    " AND Func_ViagemItemOk(Viagem.Id, Origem.Id) AND Func_ViagemItemOk(Viagem.Id, Destino.Id)"
    " GROUP By Viagem.Id ";

// The group conditions the newer search may add: chosen by exact comparison of TipoPesquisa, the
// argument itself never reaches the text.
struct TCondicaoGrupo {
    const char* TipoPesquisa;
    const char* Having;
};
constexpr TCondicaoGrupo kCondicoesGrupo[] = {
    {"Idoso", " HAVING QtdPoltronaIdoso IS NOT NULL "},
    {"Deficiente", " HAVING QtdPoltronaDeficiente IS NOT NULL "},
    {"Jovem", " HAVING QtdPoltronaJovem IS NOT NULL "},
};

const char* const kOrdemNew = "ORDER BY Viagem_PrevisaoChegada ";

// The window of the newer search: 60 days.
constexpr std::int64_t kJanelaSegundos = 5184000;

// The kinds of pass, in the order they are tried against TipoPesquisa (letter case ignored).
enum class TEspecie { Nenhuma, Idoso, Deficiente, Jovem };

TEspecie Especie(const std::string& TipoPesquisa, bool ComJovem)
{
    if (IgualTexto(TipoPesquisa, "Idoso gratuito")) return TEspecie::Idoso;
    if (IgualTexto(TipoPesquisa, "Deficiente")) return TEspecie::Deficiente;
    if (ComJovem && IgualTexto(TipoPesquisa, "Jovem")) return TEspecie::Jovem;
    return TEspecie::Nenhuma;
}

// Passes issued on a trip, by kind: a free senior or disabled pass is its ticket type at a fare of
// exactly 0 (type "22" is no pass here); a youth pass is its type at any fare. Type codes compare
// exactly.
struct TPasses {
    std::int32_t Idoso = 0;
    std::int32_t Deficiente = 0;
    std::int32_t Jovem = 0;
};

TPasses ContarPasses(const TZuMapaLugarMarcacaoLista& Marcacoes)
{
    TPasses p;
    for (int i = 0; i < Marcacoes.Count(); ++i) {
        const TZuMapaLugarBilhete& b = *Marcacoes[i]->Bilhete;
        const bool gratuito = b.Tarifa == rtl::Currency();
        if (b.Tipo == "11" && gratuito) ++p.Idoso;
        if (b.Tipo == "06" && gratuito) ++p.Deficiente;
        if (b.Tipo == "10") ++p.Jovem;
    }
    return p;
}

std::int32_t CotaLida(const db::Query& q, const char* campo)
{
    const auto& f = q.FieldByName(campo);
    return f.IsNull() ? 0 : f.AsInteger();
}

// Quota minus passes of the kind (may be negative); 0 without a kind.
std::int32_t Livres(TEspecie especie, const db::Query& q, const TPasses& p)
{
    switch (especie) {
    case TEspecie::Idoso: return CotaLida(q, "QtdPoltronaIdoso") - p.Idoso;
    case TEspecie::Deficiente: return CotaLida(q, "QtdPoltronaDeficiente") - p.Deficiente;
    case TEspecie::Jovem: return CotaLida(q, "QtdPoltronaJovem") - p.Jovem;
    case TEspecie::Nenhuma: break;
    }
    return 0;
}

// Loads the session's seat map for the trip (schedule first, then the trip, so that the trip is
// loaded) with the passenger's leg and agency, and counts its passes. The map's other inputs keep
// what they held.
TPasses PassesDaViagem(TZuMapaLugarMyOrb& Mapa, std::int32_t Viagem_Id, std::int32_t Horario_Id,
                       const std::string& Embarque, const std::string& Desembarque, const std::string& Agencia)
{
    Mapa.Connection = KorvaneServidor->ConexaoMysqlGravacao();
    Mapa.SetHorario_Id(Horario_Id);
    Mapa.SetViagem_Id(Viagem_Id);
    Mapa.Embarque = Embarque;
    Mapa.Desembarque = Desembarque;
    Mapa.Agencia = Agencia;
    Mapa.Executar();
    return ContarPasses(*Mapa.MarcacaoLista);
}

} // namespace

rtl::TDateTime TSMHorarios::VerificarHorarioProximaVaga(std::int32_t Horario_Id, rtl::TDateTime DataSaida,
                                                        const std::string& Embarque_Codigo,
                                                        const std::string& Desembarque_Codigo,
                                                        const std::string& Agencia_Codigo,
                                                        const std::string& TipoPesquisa)
{
    auto trava = TravarChamada();
    // Without a kind (the youth pass is not looked for here) no trip has a place: the answer is
    // known without loading a map.
    const TEspecie especie = Especie(TipoPesquisa, false);
    if (especie == TEspecie::Nenhuma) return rtl::TDateTime(0);

    auto q = horarios::Preparar(horarios::Gravacao, kSqlProximaVaga,
                                {{"Horario_Id", Horario_Id}, {"Embarque_Id", SeccionamentoId(Embarque_Codigo)}});
    q->ParamByName("DataSaida").SetAsDateTime(DataSaida);
    q->Open();
    // The first trip with a place ends the walk, whether or not its arrival is known.
    for (q->First(); !q->Eof(); q->Next()) {
        const TPasses p = PassesDaViagem(*FMapaLugar, q->FieldByName("Viagem_Id").AsInteger(), Horario_Id,
                                         Embarque_Codigo, Desembarque_Codigo, Agencia_Codigo);
        if (Livres(especie, *q, p) >= 1) {
            const auto& chegada = q->FieldByName("Viagem_PrevisaoChegada");
            return chegada.IsNull() ? rtl::TDateTime(0) : chegada.AsDateTime();
        }
    }
    return rtl::TDateTime(0);
}

rtl::Variant TSMHorarios::VerificarHorarioProximaVaga_NEW(rtl::TDateTime DataSaida, const std::string& Embarque_Codigo,
                                                          const std::string& Desembarque_Codigo,
                                                          const std::string& Agencia_Codigo,
                                                          const std::string& TipoPesquisa)
{
    auto trava = TravarChamada();
    data::TClientDataSet cds;
    auto& defs = cds.FieldDefs();
    defs.Add("Viagem_Id", data::ftInteger);
    defs.Add("Horario_Id", data::ftInteger);
    defs.Add("DataHoraSaida", data::ftDateTime);
    defs.Add("Viagem_PrevisaoChegada", data::ftDateTime);
    defs.Add("Horario_Descricao", data::ftString, 35);
    defs.Add("Linha_Codigo", data::ftString, 8);
    defs.Add("Qtd_Disponivel", data::ftInteger);
    cds.LogChanges = false;
    cds.CreateDataSet();

    // Without a kind no trip has a place: the packet goes back empty without loading a map.
    const TEspecie especie = Especie(TipoPesquisa, true);
    if (especie == TEspecie::Nenhuma) return rtl::Variant(cds.Data());

    std::string sql = kSqlProximaVagaNew;
    for (const TCondicaoGrupo& c : kCondicoesGrupo)
        if (TipoPesquisa == c.TipoPesquisa) sql += c.Having;
    sql += kOrdemNew;

    auto q = horarios::Preparar(horarios::Leitura, sql,
                                {{"Embarque_Codigo", Embarque_Codigo},
                                 {"Desembarque_Codigo", Desembarque_Codigo},
                                 {"Embarque_Id", SeccionamentoId(Embarque_Codigo)}});
    q->ParamByName("DataSaida").SetAsDateTime(DataSaida);
    q->ParamByName("DataMaxima").SetAsDateTime(rtl::IncSecond(DataSaida, kJanelaSegundos));
    q->Open();
    for (q->First(); !q->Eof(); q->Next()) {
        const TPasses p = PassesDaViagem(*FMapaLugar, q->FieldByName("Viagem_Id").AsInteger(),
                                         q->FieldByName("Horario_Id").AsInteger(), Embarque_Codigo,
                                         Desembarque_Codigo, Agencia_Codigo);
        const std::int32_t livres = Livres(especie, *q, p);
        const auto& chegada = q->FieldByName("Viagem_PrevisaoChegada");
        if (livres < 1 || chegada.IsNull()) continue;
        cds.Append();
        cds.FieldByName("Viagem_Id").SetAsInteger(q->FieldByName("Viagem_Id").AsInteger());
        cds.FieldByName("Horario_Id").SetAsInteger(q->FieldByName("Horario_Id").AsInteger());
        cds.FieldByName("DataHoraSaida").SetAsDateTime(q->FieldByName("DataHoraSaida").AsDateTime());
        cds.FieldByName("Viagem_PrevisaoChegada").SetAsDateTime(chegada.AsDateTime());
        cds.FieldByName("Horario_Descricao").SetAsString(q->FieldByName("Horario_Descricao").AsString());
        cds.FieldByName("Linha_Codigo").SetAsString(q->FieldByName("Linha").AsString());
        cds.FieldByName("Qtd_Disponivel").SetAsInteger(livres);
        cds.Post();
    }
    return rtl::Variant(cds.Data());
}
