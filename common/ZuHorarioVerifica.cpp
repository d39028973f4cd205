// The trip check: lookup, trip situation, schedule checks, itinerary, sale restriction, in this order.
#include "common/ZuHorario.h"

#include "common/ZuHorarioSql.h"
#include "common/ZuUtils.h"
#include "platform/data/FieldTypes.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <cmath>

using data::TField;
using rtl::TDateTime;

namespace {

// Confirmed trips of the line, direction, departure date and time, with the seat map's categories and
// the newest situations at :DataRef.
const char* const kViagem =
    "SELECT V.Id AS Viagem_Id, V.Tipo AS Viagem_Tipo, H.Id AS Horario_Id, TV.CategoriaSAT,"
    " Func_ViagemMapaPoltrona_Categoria(V.MapaPoltrona_Id) AS CategoriaSAT_Lista,"
    " (SELECT Situacao FROM HorarioSituacao WHERE Horario_Id = H.Id AND DataSituacao <= :DataRef"
    "   ORDER BY Id DESC LIMIT 1) AS Horario_Situacao,"
    " (SELECT Situacao FROM ViagemSituacao WHERE Viagem_Id = V.Id AND DataSituacao <= :DataRef"
    "   ORDER BY Id DESC LIMIT 1) AS Viagem_Situacao,"
    " (SELECT TipoBloqueio FROM ViagemSituacao WHERE Viagem_Id = V.Id AND DataSituacao <= :DataRef"
    "   ORDER BY Id DESC LIMIT 1) AS Viagem_TipoBloqueio"
    " FROM Viagem V"
    " JOIN Horario H ON H.Id = V.Horario_Id"
    " JOIN Linha L ON L.Id = H.Linha_Id"
    " LEFT JOIN TipoVeiculo TV ON TV.Id = V.TipoVeiculo_Id"
    " WHERE V.Confirmado = 1 AND V.DataSaida = :DataSaida AND V.HoraSaida = :HoraSaida"
    "   AND L.Codigo = :Linha AND H.Sentido = :Sentido"
    " ORDER BY V.Id LIMIT 1";

// Fallback of BuscarHorario when no confirmed trip matches. It has no :DataSaida, so the departure
// date plays no part here; the stoppage and frequency checks test it later.
const char* const kHorario =
    "SELECT H.Id AS Horario_Id, TV.CategoriaSAT,"
    " (SELECT Situacao FROM HorarioSituacao WHERE Horario_Id = H.Id AND DataSituacao <= :DataRef"
    "   ORDER BY Id DESC LIMIT 1) AS Horario_Situacao"
    " FROM Horario H"
    " JOIN Linha L ON L.Id = H.Linha_Id"
    " LEFT JOIN TipoVeiculo TV ON TV.Id = H.TipoVeiculo_Id"
    " WHERE H.Confirmado = 1 AND L.Codigo = :Linha AND H.HoraSaida = :HoraSaida AND H.Sentido = :Sentido"
    " ORDER BY H.Id LIMIT 1";

const char* const kCategoriaTipoVeiculo = "SELECT CategoriaSAT FROM TipoVeiculo WHERE Id = :Id";

// BETWEEN includes both ends: a stoppage from the 10th to the 12th still covers the 12th.
const char* const kParalisado =
    "SELECT 1 FROM HorarioParalisacao WHERE Horario_Id = :Horario_Id AND :DataSaida BETWEEN DataInicial AND DataFinal"
    " LIMIT 1";

// Whether the schedule runs on the day: its single days, running patterns and holidays.
const char* const kFrequencia = "SELECT Func_HorarioFrequencia(:Horario_Id, :Data)";

// Route distance of a stop on the trip (active items) and on the schedule (items valid on the day).
#define ZU_KM_DA_PARADA(tabela)                                                                             \
    "SELECT K.KmPercurso FROM " tabela " I"                                                                    \
    " JOIN ComplementoRota CR ON CR.Id = I.ComplementoRota_Id"                                                \
    " JOIN Seccionamento S ON S.Id = CR.Seccionamento_Id"                                                     \
    " JOIN Horario H ON H.Id = :Horario_Id"                                                                   \
    " JOIN ItinerarioLinhaRota IR ON IR.Linha_Id = H.Linha_Id"                                                \
    " JOIN LinhaKmTempo K ON K.ItinerarioLinhaRota_Id = IR.Id AND K.ComplementoRota_Id = I.ComplementoRota_Id" \
    "  AND K.Sentido = H.Sentido"                                                                             \
    " WHERE S.Codigo = :Codigo AND "
// The shared text stops at "AND ", so each use must add its own filter. Both statements need
// :Horario_Id, even the one for a trip, because the line and direction that select the distance
// come from the schedule.
const char* const kDistanciaViagem = ZU_KM_DA_PARADA("ViagemItem") "I.Viagem_Id = :Viagem_Id AND I.Ativa = 1"
                                                                    " ORDER BY I.Id LIMIT 1";
// A stop of the schedule is valid on the day when it has no validity rows or one containing the day.
const char* const kDistanciaHorario =
    ZU_KM_DA_PARADA("HorarioItem") "I.Horario_Id = :Horario_Id"
    " AND (NOT EXISTS(SELECT 1 FROM HorarioItemDetalhe HD WHERE HD.HorarioItem_Id = I.Id)"
    "   OR EXISTS(SELECT 1 FROM HorarioItemDetalhe HD JOIN Vigencia VG ON VG.Id = HD.Vigencia_Id"
    "     WHERE HD.HorarioItem_Id = I.Id AND (VG.DataInicial IS NULL OR VG.DataInicial <= :Data)"
    "       AND (VG.DataFinal IS NULL OR VG.DataFinal >= :Data)"
    "       AND NOT EXISTS(SELECT 1 FROM VigenciaCancel VC WHERE VC.Vigencia_Id = VG.Id)))"
    " ORDER BY I.Id LIMIT 1";
#undef ZU_KM_DA_PARADA

// The call itself hands nothing back here; kRestricao reads the outcome afterwards, from a source
// bearing the procedure's name.
const char* const kProcRestricao =
    "CALL Proc_VerificarViagemRestricaoVenda(:Viagem_Id, :Origem,   :Destino, :Embarque, :Desembarque, :Poltrona,"
    " :Tipo, :TipoRestricao);";
const char* const kRestricao = "SELECT BloquearAproveitamento, Mensagem FROM Proc_VerificarViagemRestricaoVenda";

const char* const kProcRecurso = " CALL Proc_VerificarRecurso_DS(:Linha_Codigo, :Embarque_Codigo, :Desembarque_Codigo);";

// Closes the query on every way out of the scope, including an early return or a throw from
// Falhar. It keeps a reference, so it must be declared after its query and is then destroyed
// before it.
struct CloseOnExit {
    db::Query& q;
    ~CloseOnExit() { q.Close(); }
};

// Signals a failed check. Executar turns this exception type into FMsgErro and a false result, so
// it belongs in code that runs inside Executar's try block.
[[noreturn]] void Falhar(const std::string& mensagem) { throw EZuHorarioVerifica(mensagem); }

// The type is set explicitly, so a code made only of digits is still declared as text.
void BindText(db::TParam& p, const std::string& valor)
{
    p.DataType = data::ftString;
    p.SetAsString(valor);
}

// Attaches connection and statement but neither binds nor opens. Parameters are looked up by name
// only after this, since the names come from the SQL text.
db::Query& Preparar(db::Query& q, db::Connection* c, const char* sql)
{
    q.SetConnection(c);
    q.SetSQL(sql);
    return q;
}

// Only the presence of a row counts; its value is never read, so the statement can select a
// constant.
bool Existe(db::Connection* c, const char* sql, const db::TParamValues& valores)
{
    db::Query q;
    Preparar(q, c, sql);
    db::AssignParams(q.Params(), valores);
    CloseOnExit fechar{q};
    q.Open();
    return !q.IsEmpty();
}

constexpr const char* kCategoriaDiferente = "A categoria do horário é diferente.";

} // namespace

TZuHorarioVerifica::TZuHorarioVerifica() = default;

TZuHorarioVerifica::~TZuHorarioVerifica() = default;

// Validation comes first, so a value it rejects by throwing leaves the previous FSentido in place.
void TZuHorarioVerifica::SetSentido(const std::string& valor)
{
    ValidarSentido(valor);
    FSentido = valor;
}

// A failed check gives false with its text in FMsgErro. A missing reference date and a sale
// restriction leave as exceptions instead, so callers must handle both routes. After a false
// result the ids and situations found so far stay set.
bool TZuHorarioVerifica::Executar()
{
    // Both NaN and zero count as unset. The lookups pick the newest situation up to this date, so
    // they cannot work without it.
    if (std::isnan(DataRef.Value) || DataRef.Value == 0)
        throw rtl::Exception("Data de referência indefinida na verificação do horário.");
    // Clears what an earlier run on the same object found. A leftover FViagem_Id would make
    // Distancia and VerificarRestricao work on the old trip when only a schedule is found.
    FViagemExtra = false;
    FHorario_Id = 0;
    FViagem_Id = 0;
    FMsgErro.clear();
    FHorario_Situacao.clear();
    FViagem_Situacao.clear();
    try {
        // Lookup.
        if (Metodo == hvDataViagem) {
            // This lookup has no fallback to BuscarHorario.
            if (!BuscarPorDataViagem())
                Falhar("Horário não disponível.");
        } else if (!BuscarViagem() && !BuscarHorario()) {
            // The schedule is tried only when BuscarViagem returns false, so the check can go on
            // with FViagem_Id still 0.
            Falhar("Horário não cadastrado.");
        }

        // The trip's situation.
        if (!PodeMarcarHorarioBloqueado) {
            // A block of type "Internet" does not stop the sale here; any other type does,
            // including an empty one.
            if (Validacao.Contem(hvBloqueio) && IgualTexto(FViagem_Situacao, "Bloqueada") &&
                Viagem_TipoBloqueio != "Internet")
                Falhar("Viagem bloqueada.");
            if (Validacao.Contem(hvCancelamento) && IgualTexto(FViagem_Situacao, "Cancelada"))
                Falhar("Viagem cancelada.");
            if (Validacao.Contem(hvConclusao) && IgualTexto(FViagem_Situacao, "Concluída"))
                Falhar("Viagem concluída.");
        }

        // The schedule's own checks; an extra trip runs outside the timetable.
        if (!FViagemExtra) {
            if (!PodeMarcarHorarioBloqueado) {
                if (Validacao.Contem(hvBloqueio) && IgualTexto(FHorario_Situacao, "Bloqueado"))
                    Falhar("Horário bloqueado.");
                else if (Validacao.Contem(hvCancelamento) && IgualTexto(FHorario_Situacao, "Cancelado"))
                    Falhar("Horário cancelado.");
            }
            // PodeMarcarHorarioBloqueado does not lift this check or the next one; it covers only
            // the situations above.
            if (Validacao.Contem(hvParalisacao) &&
                Existe(Connection, kParalisado,
                       {{"Horario_Id", FHorario_Id}, {"DataSaida", rtl::Variant(rtl::DateOf(DataSaida))}}))
                Falhar("Horário paralisado.");
            // Unlike its neighbours, this check depends on no flag in Validacao: a schedule that
            // does not run on DataSaida is refused for every caller, unless the trip is an extra
            // one.
            if (!HorarioNaFrequencia())
                Falhar("A data informada não está na frequência do horário.");
        }

        // Both ends are needed, because an empty code would be looked up as a stop.
        if (!Origem.empty() && !Destino.empty())
            VerificarItinerario();
    } catch (const EZuHorarioVerifica& e) {
        FMsgErro = e.what();
        return false;
    }

    // For a fare query VerificaRestricao alone decides; otherwise one filled stop code is enough,
    // for example a boarding point without origin or destination. The call stands outside the try
    // block, so a restriction reaches the caller as an exception and FMsgErro stays empty.
    if (ConsultaTarifa ? VerificaRestricao
                       : (!Origem.empty() || !FEmbarque.empty() || !Destino.empty() || !FDesembarque.empty()))
        VerificarRestricao();
    return true;
}

// Leaves the search to TZuHorarioBusca and takes its first result. It also overwrites DataSaida,
// the direction, Conexao_Id and Categoria with the values found, so the later checks run on those
// and not on what the caller had set.
bool TZuHorarioVerifica::BuscarPorDataViagem()
{
    TZuHorarioBusca busca;
    busca.Connection = Connection;
    busca.Origem = Origem;
    busca.Destino = Destino;
    busca.Embarque = FEmbarque;
    busca.Desembarque = FDesembarque;
    busca.DataViagem = DataViagem;
    busca.Linha = Linha;
    busca.HoraSaida = HoraSaida;
    busca.Validacao = {hvCancelamento, hvFrequencia};
    if (!busca.Executar())
        return false;
    // h refers to an entry of busca's list, so Limpar may come only after its last use.
    const TZuHorario& h = *busca.Horarios().front();
    FHorario_Id = h.Id;
    FViagem_Id = h.Viagem_Id;
    Conexao_Id = h.Conexao_Id;
    DataSaida = h.DataSaidaRef;
    SetSentido(h.Sentido());
    FViagemExtra = zuhorario::TipoExtra(h.Tipo);
    // Must run before Categoria is overwritten below, or the comparison would always succeed.
    // Without hvCategoria the category found is simply adopted.
    if (Validacao.Contem(hvCategoria) && h.TipoVeiculo().CategoriaSAT != Categoria)
        Falhar(kCategoriaDiferente);
    Categoria = h.TipoVeiculo().CategoriaSAT;

    db::Query q;
    Preparar(q, Connection, zuhorario::kSituacoes);
    q.ParamByName("Horario_Id").SetAsInteger(FHorario_Id);
    q.ParamByName("Viagem_Id").SetAsInteger(FViagem_Id);
    q.ParamByName("DataRef").SetAsDate(rtl::DateOf(DataRef));
    CloseOnExit fechar{q};
    q.Open();
    // Columns are read by position, so this depends on the column order of kSituacoes.
    FHorario_Situacao = q.Fields(0).AsString();
    FViagem_Situacao = q.Fields(2).AsString();
    Viagem_TipoBloqueio = q.Fields(3).AsString();
    busca.Limpar();
    return true;
}

// A category mismatch throws instead of returning false. Executar therefore reports it and does
// not go on to BuscarHorario, which might accept the same departure.
bool TZuHorarioVerifica::BuscarViagem()
{
    db::Query q;
    if (!AbrirBusca(q, kViagem))
        return false;
    FViagem_Id = q.FieldByName("Viagem_Id").AsInteger();
    FHorario_Id = q.FieldByName("Horario_Id").AsInteger();
    FViagemExtra = zuhorario::TipoExtra(q.FieldByName("Viagem_Tipo").AsString());
    FHorario_Situacao = q.FieldByName("Horario_Situacao").AsString();
    FViagem_Situacao = q.FieldByName("Viagem_Situacao").AsString();
    Viagem_TipoBloqueio = q.FieldByName("Viagem_TipoBloqueio").AsString();
    if (Validacao.Contem(hvCategoria))
        VerificarCategoria(q.FieldByName("CategoriaSAT").AsString(), q.FieldByName("CategoriaSAT_Lista").AsString());
    return true;
}

// A seat map of one category must match exactly; a mixed map accepts any of its categories.
void TZuHorarioVerifica::VerificarCategoria(const std::string& categoriaSAT, const std::string& lista)
{
    rtl::TStringList itens;
    // Splits at the delimiter only, so a category containing a space stays in one piece.
    itens.StrictDelimiter = true;
    if (!lista.empty())
        itens.SetDelimitedText(lista);
    // With an empty list or a single entry the list is not consulted; the category of the trip's
    // vehicle type decides.
    if (itens.Count() < 2) {
        if (categoriaSAT != Categoria)
            Falhar(kCategoriaDiferente);
        return;
    }
    for (int i = 0; i < itens.Count(); ++i)
        if (itens[i] == Categoria)
            return;
    // The vehicle type's own category is accepted too, even when the mixed map does not list it.
    if (categoriaSAT == Categoria)
        return;
    // Tells a mismatch against a mixed map from the plain one above, as both give the same
    // message. It has to be set before Falhar, which does not return.
    FCategHorarioDifCategMapa = true;
    Falhar(kCategoriaDiferente);
}

// Opens a lookup by line, direction, departure time and reference date (and departure date when the
// statement has it); false when it finds nothing.
bool TZuHorarioVerifica::AbrirBusca(db::Query& q, const char* sql)
{
    Preparar(q, Connection, sql);
    q.ParamByName("DataRef").SetAsDate(rtl::DateOf(DataRef));
    // FindParam gives null for kHorario, which has no such parameter; ParamByName is kept for
    // those both statements have.
    if (db::TParam* data = q.Params().FindParam("DataSaida"))
        data->SetAsDate(rtl::DateOf(DataSaida));
    // The date part is dropped here, as the time part is above, because the statements compare
    // with plain equality.
    q.ParamByName("HoraSaida").SetAsTime(rtl::TimeOf(HoraSaida));
    BindText(q.ParamByName("Linha"), Linha);
    BindText(q.ParamByName("Sentido"), FSentido);
    // The query stays open on purpose: the caller reads the found row from it.
    q.Open();
    return !q.IsEmpty();
}

// Leaves FViagem_Id at 0, which makes Distancia use the schedule's stops and passes 0 as the trip
// to the restriction procedure.
bool TZuHorarioVerifica::BuscarHorario()
{
    db::Query q;
    if (!AbrirBusca(q, kHorario))
        return false;
    FHorario_Id = q.FieldByName("Horario_Id").AsInteger();
    FHorario_Situacao = q.FieldByName("Horario_Situacao").AsString();
    FViagemExtra = false;
    if (Validacao.Contem(hvCategoria) && q.FieldByName("CategoriaSAT").AsString() != Categoria)
        Falhar(kCategoriaDiferente);
    return true;
}

bool TZuHorarioVerifica::HorarioNaFrequencia()
{
    db::Query q;
    Preparar(q, Connection, kFrequencia);
    q.ParamByName("Horario_Id").SetAsInteger(FHorario_Id);
    q.ParamByName("Data").SetAsDate(rtl::DateOf(DataSaida));
    q.Open();
    // No row, or any result other than 1, means the schedule does not run that day.
    return !q.IsEmpty() && q.Fields(0).AsInteger() == 1;
}

// Gives the stop's distance along the route, from the trip's stops when a trip was found and
// otherwise from the schedule's stops valid on DataSaida.
double TZuHorarioVerifica::Distancia(const std::string& codigo)
{
    db::Query q;
    if (FViagem_Id != 0) {
        Preparar(q, Connection, kDistanciaViagem);
        q.ParamByName("Viagem_Id").SetAsInteger(FViagem_Id);
    } else {
        Preparar(q, Connection, kDistanciaHorario);
        // Only the schedule statement has :Data; the trip statement filters on active items
        // instead.
        q.ParamByName("Data").SetAsDate(rtl::DateOf(DataSaida));
    }
    q.ParamByName("Horario_Id").SetAsInteger(FHorario_Id);
    BindText(q.ParamByName("Codigo"), codigo);
    CloseOnExit fechar{q};
    q.Open();
    // An absent stop must fail rather than count as 0, which would pass for a stop at the start of
    // the route.
    if (q.IsEmpty())
        Falhar(rtl::Format(FViagem_Id != 0 ? "O seccionamento %s não está na viagem."
                                           : "O seccionamento %s não está no horário.",
                           {codigo}));
    return q.Fields(0).AsFloat();
}

// Compares positions by route distance. With origin 0, destination 300, boarding 50 and alighting
// 200 the trip passes; boarding at 200 and alighting at 50 fails.
void TZuHorarioVerifica::VerificarItinerario()
{
    const std::string& embarque = Embarque();
    const std::string& desembarque = Desembarque();
    const double o = Distancia(Origem);
    const double d = Distancia(Destino);
    // Reusing the distance saves a query and makes the two values exactly equal, which the limits
    // below accept.
    const double e = IgualTexto(embarque, Origem) ? o : Distancia(embarque);
    const double s = IgualTexto(desembarque, Destino) ? d : Distancia(desembarque);
    // Equal distances are refused as well as reversed ones: origin 120 and destination 80 fail,
    // and so do 80 and 80.
    if (o >= d)
        Falhar(rtl::Format("O itinerário %s x %s não está disponível.", {Origem, Destino}));
    // Boarding may coincide with the origin and alighting with the destination, but boarding must
    // lie strictly before alighting.
    if (!(e < s && o <= e && s <= d))
        Falhar(rtl::Format("O itinerário %s x %s não está disponível.", {embarque, desembarque}));
}

void TZuHorarioVerifica::VerificarRestricao()
{
    db::Query call;
    Preparar(call, Connection, kProcRestricao);
    call.Prepare();
    call.ParamByName("Viagem_Id").SetAsInteger(FViagem_Id);
    BindText(call.ParamByName("Origem"), Origem);
    BindText(call.ParamByName("Destino"), Destino);
    BindText(call.ParamByName("Embarque"), Embarque());
    BindText(call.ParamByName("Desembarque"), Desembarque());
    db::TParam& poltrona = call.ParamByName("Poltrona");
    // The type is set first because the seat may be sent as null, which carries no type of its
    // own.
    poltrona.DataType = data::ftInteger;
    // Zero or a negative number means no particular seat and is sent as null.
    if (Poltrona > 0)
        poltrona.SetAsInteger(Poltrona);
    else
        poltrona.Clear();
    BindText(call.ParamByName("Tipo"), TipoRestricao);
    BindText(call.ParamByName("TipoRestricao"), Conexao_Id != 0 ? "Conexão" : "Ambos");
    // Must run before the query below, which reads what this call produced, over the same
    // connection.
    call.ExecSQL();

    db::Query q;
    Preparar(q, Connection, kRestricao);
    CloseOnExit fechar{q};
    q.Open();
    if (q.IsEmpty())
        return;
    const std::string mensagem = q.FieldByName("Mensagem").AsString();
    // A message alone does not block. It is raised when VerificaRestricao is set or the row has
    // BloquearAproveitamento = 1; otherwise it is dropped silently. It does not use Falhar, as
    // Executar calls this method outside its try block.
    if (!mensagem.empty() && (VerificaRestricao || q.FieldByName("BloquearAproveitamento").AsInteger() == 1))
        throw rtl::Exception(mensagem);
}

// Origem_Codigo and Destino_Codigo are both input and output: they go in as the boarding and
// alighting stops and come back as the ends found by the procedure. The parameter Linha hides the
// member of that name.
void TZuHorarioVerifica::VerificarRecurso_NEW(std::string& Origem_Codigo, std::string& Destino_Codigo,
                                              std::string& Embarque_Codigo, std::string& Desembarque_Codigo,
                                              const std::string& Linha, const std::string& Sentido)
{
    db::Query q;
    Preparar(q, Connection, kProcRecurso);
    BindText(q.ParamByName("Linha_Codigo"), Linha);
    BindText(q.ParamByName("Embarque_Codigo"), Origem_Codigo);
    BindText(q.ParamByName("Desembarque_Codigo"), Destino_Codigo);
    CloseOnExit fechar{q};
    q.Open();
    // Without a row all four codes keep the caller's values.
    if (q.IsEmpty())
        return;
    // Any direction other than "Ida" swaps the ends: a row with origin A and destination B then
    // gives origin B and destination A.
    const bool ida = IgualTexto(Sentido, "Ida");
    const std::string origem = q.FieldByName(ida ? "Origem" : "Destino").AsString();
    const std::string destino = q.FieldByName(ida ? "Destino" : "Origem").AsString();
    // The incoming codes are saved before the next two lines replace them; in the other order they
    // would be lost.
    Embarque_Codigo = Origem_Codigo;
    Desembarque_Codigo = Destino_Codigo;
    Origem_Codigo = origem;
    Destino_Codigo = destino;
}
