// TSMHorarios: trip, connection and seat checks, seat queries on the loaded seat map and marking.
#include "modules/horarios/uSMHorarios.h"

#include "common/ZuHorario.h"
#include "common/ZuMapaLugarMyOrb.h"
#include "common/ZuMarcacaoPoltrona.h"
#include "common/ZuUtils.h"
#include "common/ZuVerificaPoltrona.h"
#include "common/uCLPassagem.h"
#include "common/ZuDialogs.h"
#include "host/uSMContainer.h"
#include "modules/horarios/HorariosConsulta.h"
#include "platform/db/Query.h"
#include "platform/rpc/Convert.h"

#include <type_traits>

using horarios::Abrir;
using horarios::Gravacao;
using horarios::Leitura;

namespace {

// ---- Trip checks ---------------------------------------------------------------------------------

// What every generation sets: the check object on the session's write connection with the line, the
// direction (validated), the departure, category, seat and how the trip is found.
std::unique_ptr<TZuHorarioVerifica> NovaVerificacao(const std::string& Linha, const std::string& Sentido,
                                                    const std::string& Categoria, const std::string& Metodo,
                                                    rtl::TDateTime DataHoraSaida, std::int32_t Poltrona)
{
    // Each call builds its own check object, so nothing carries over from an earlier check. The
    // caller must still set the reference date, the flags, Conexao_Id and the leg before Executar.
    auto v = std::make_unique<TZuHorarioVerifica>();
    v->Connection = KorvaneServidor->ConexaoMysqlGravacao();
    v->Linha = Linha;
    v->SetSentido(Sentido);
    // DataSaida gets the day alone, while HoraSaida takes the full DataHoraSaida value, day
    // included.
    v->DataSaida = rtl::DateOf(DataHoraSaida);
    v->HoraSaida = DataHoraSaida;
    v->Categoria = Categoria;
    v->Poltrona = Poltrona;
    // Only the exact text "hvDataSaida" selects the search by departure date. Any other value, an
    // empty or misspelt one included, silently becomes hvDataViagem.
    v->Metodo = Metodo == "hvDataSaida" ? hvDataSaida : hvDataViagem;
    // Ownership passes to the caller through the unique_ptr, so the check object is freed when the
    // caller's variable goes out of scope, also when the check throws.
    return v;
}

// Copies the four codes of the leg into the check. Both helpers below call it last, just before
// Executar can run; in VerificacaoComRecurso that place matters, because the codes may have been
// rewritten by then.
void DefinirTrecho(TZuHorarioVerifica& v, const std::string& Origem, const std::string& Destino,
                   const std::string& Embarque, const std::string& Desembarque)
{
    v.Origem = Origem;
    v.Destino = Destino;
    // Boarding and alighting go through setters while origin and destination are plain fields, so
    // assigning all four in the same way would bypass whatever the setters do.
    v.SetEmbarque(Embarque);
    v.SetDesembarque(Desembarque);
}

// The two older generations: the leg as given, the caller's reference date.
std::string VerificarComDataAtual(const std::string& Linha_Codigo, const std::string& Origem_Codigo,
                                  const std::string& Destino_Codigo, const std::string& Embarque_Codigo,
                                  const std::string& Desembarque_Codigo, const std::string& Sentido,
                                  const std::string& Categoria_Codigo, const std::string& Metodo,
                                  rtl::TDateTime DataHoraSaida, rtl::TDateTime DataAtual, std::int32_t Poltrona,
                                  bool PodeMarcarHorarioBloqueado, std::int32_t Conexao_Id, bool VerificaRestricao)
{
    auto v = NovaVerificacao(Linha_Codigo, Sentido, Categoria_Codigo, Metodo, DataHoraSaida, Poltrona);
    // The reference date is whatever the caller passed, unlike the newer generations, which ask
    // the server for it. Two clients with different clocks can therefore get different answers for
    // the same trip.
    v->DataRef = DataAtual;
    v->VerificaRestricao = VerificaRestricao;
    // The fare lookup is fixed to off here; VerificarHorario and VerificarHorarioRestricao offer
    // no parameter for it.
    v->ConsultaTarifa = false;
    v->PodeMarcarHorarioBloqueado = PodeMarcarHorarioBloqueado;
    v->Conexao_Id = Conexao_Id;
    DefinirTrecho(*v, Origem_Codigo, Destino_Codigo, Embarque_Codigo, Desembarque_Codigo);
    // An empty string means the trip passed, and any other text is the refusal message. Callers
    // must test for emptiness, since there is no separate success flag.
    return v->Executar() ? std::string() : v->MsgErro();
}

// The three newer generations: the database clock as the reference date, the leg rewritten by the
// line's resource (handed back through the four codes), no connection.
std::unique_ptr<TZuHorarioVerifica> VerificacaoComRecurso(std::string& Origem_Codigo, std::string& Destino_Codigo,
                                                          std::string& Embarque_Codigo,
                                                          std::string& Desembarque_Codigo,
                                                          const std::string& Linha_Codigo, const std::string& Sentido,
                                                          const std::string& Categoria_Codigo,
                                                          const std::string& Metodo, rtl::TDateTime DataHoraSaida,
                                                          std::int32_t Poltrona, bool VerificaRestricao,
                                                          bool ConsultaTarifa, bool PodeMarcarHorarioBloqueado)
{
    // Categoria_Codigo is copied into the check object here. A category changed later lives in
    // v->Categoria, and VerificarComCategoria has to copy it back for its caller to see it.
    auto v = NovaVerificacao(Linha_Codigo, Sentido, Categoria_Codigo, Metodo, DataHoraSaida, Poltrona);
    // The reference date comes from the server on each call, so a wrong clock on the client cannot
    // change the result.
    v->DataRef = KorvaneServidor->GetDataHoraServidor();
    v->VerificaRestricao = VerificaRestricao;
    v->ConsultaTarifa = ConsultaTarifa;
    v->PodeMarcarHorarioBloqueado = PodeMarcarHorarioBloqueado;
    // The newer generations have no connection parameter, so the check is told explicitly that
    // there is none.
    v->Conexao_Id = 0;
    // The four codes are passed by reference and may come back changed, so this must run before
    // DefinirTrecho; the other way round, the check would run on the leg as the client typed it.
    // The caller's variables keep the rewritten codes even when Executar refuses the trip
    // afterwards.
    v->VerificarRecurso_NEW(Origem_Codigo, Destino_Codigo, Embarque_Codigo, Desembarque_Codigo, Linha_Codigo, Sentido);
    DefinirTrecho(*v, Origem_Codigo, Destino_Codigo, Embarque_Codigo, Desembarque_Codigo);
    // The object is returned before Executar runs, because VerificarComCategoria still needs to
    // question it after a refusal, which a plain message would not allow.
    return v;
}

// ---- Seat queries ----------------------------------------------------------------------------------

// The situations that BuscarSituacaoPoltrona names; any other (free, quota, reservations by kind,
// blocked) answers the empty text.
const char* NomeDaSituacao(TZuMapaLugarPoltronaSituacao s)
{
    // The answers are the enumerator names as literal text, so renaming an enumerator does not
    // change what clients receive unless its string is edited too. A new situation needs its own
    // case here; otherwise it falls into the default and looks like a free seat to the caller.
    switch (s) {
    case mlCamaMotorista: return "mlCamaMotorista";
    case mlAprovOtimo: return "mlAprovOtimo";
    case mlAprovBom: return "mlAprovBom";
    case mlAprovMedio: return "mlAprovMedio";
    case mlAprovMinimo: return "mlAprovMinimo";
    case mlVendida: return "mlVendida";
    case mlPassIdoso: return "mlPassIdoso";
    case mlPassDeficiente: return "mlPassDeficiente";
    case mlPassJovem: return "mlPassJovem";
    case mlPassAcoesPromocionais: return "mlPassAcoesPromocionais";
    case mlALPReserva: return "mlALPReserva";
    case mlResDisp: return "mlResDisp";
    case mlResNaoDisp: return "mlResNaoDisp";
    case mlEspacoMulher: return "mlEspacoMulher";
    case mlPoltronaEspacoPanoramico: return "mlPoltronaEspacoPanoramico";
    case mlPoltronaEspacoEconomico: return "mlPoltronaEspacoEconomico";
    case mlPoltronaEspacoConfort: return "mlPoltronaEspacoConfort";
    default: return "";
    }
}

// ---- Marking -----------------------------------------------------------------------------------------

// The seat and leg of every generation: departure date and time from DataSaida.
template <class M>
void DefinirMarcacao(M& m, const std::string& Agencia, const std::string& Agente, const std::string& Linha,
                     rtl::TDateTime DataSaida, const std::string& Sentido, const std::string& Embarque,
                     const std::string& Desembarque, std::int32_t Poltrona, bool PodeSobreporReserva,
                     std::int32_t Passagem_Id)
{
    // This is a template because the three marking classes are filled through the same member
    // names; it relies on the names alone and asks for no common base. The fields that only V2 and
    // V3 have are set by their methods afterwards.
    m.Connection = KorvaneServidor->ConexaoMysqlGravacao();
    m.Agencia = Agencia;
    m.Agente = Agente;
    m.Linha = Linha;
    // The departure is split in two: for the 10th at 22:30, DataSaida holds the 10th and HoraSaida
    // holds 22:30.
    m.DataSaida = rtl::DateOf(DataSaida);
    m.HoraSaida = rtl::TimeOf(DataSaida);
    m.Sentido = Sentido;
    m.Embarque = Embarque;
    m.Desembarque = Desembarque;
    m.Poltrona = Poltrona;
    m.PodeSobreporReserva = PodeSobreporReserva;
    m.Passagem_Id = Passagem_Id;
}

// "Marcar" places the lock and answers its id; "Desmarcar" removes it; anything else does nothing.
template <class M>
std::int32_t ExecutarAcao(M& m, const std::string& Acao)
{
    // The comparison is exact, so "marcar" in lower case matches neither action and leaves the
    // seat as it was.
    if (Acao == "Marcar") {
        m.Marcar();
        // The id is read after Marcar, since it belongs to the lock that call has just placed.
        return m.Semaforo_Id();
    }
    if (Acao == "Desmarcar") m.Desmarcar();
    // Zero is returned both after a removal and for an unknown action, so the caller cannot tell
    // the two apart by the result.
    return 0;
}

} // namespace

// ---- Trip checks ------------------------------------------------------------------------------------

std::string TSMHorarios::VerificarHorario(const std::string& Linha_Codigo, const std::string& Origem_Codigo,
                                          const std::string& Destino_Codigo, const std::string& Embarque_Codigo,
                                          const std::string& Desembarque_Codigo, const std::string& Sentido,
                                          const std::string& Categoria_Codigo, const std::string& Metodo,
                                          rtl::TDateTime DataHoraSaida, rtl::TDateTime DataAtual, std::int32_t Poltrona,
                                          bool PodeMarcarHorarioBloqueado, std::int32_t Conexao_Id)
{
    // The result of TravarChamada is kept in a named variable so that it lives until the method
    // returns; an unnamed temporary would be destroyed at the end of this statement. The helpers
    // called below do not take it themselves, so each public method here starts with it.
    auto trava = TravarChamada();
    // The last argument turns the restriction check off, which is the only difference from
    // VerificarHorarioRestricao.
    return VerificarComDataAtual(Linha_Codigo, Origem_Codigo, Destino_Codigo, Embarque_Codigo, Desembarque_Codigo,
                                 Sentido, Categoria_Codigo, Metodo, DataHoraSaida, DataAtual, Poltrona,
                                 PodeMarcarHorarioBloqueado, Conexao_Id, false);
}

// Takes the same parameters as VerificarHorario and follows the same path through
// VerificarComDataAtual, but with the restriction check always on.
std::string TSMHorarios::VerificarHorarioRestricao(const std::string& Linha_Codigo, const std::string& Origem_Codigo,
                                                   const std::string& Destino_Codigo,
                                                   const std::string& Embarque_Codigo,
                                                   const std::string& Desembarque_Codigo, const std::string& Sentido,
                                                   const std::string& Categoria_Codigo, const std::string& Metodo,
                                                   rtl::TDateTime DataHoraSaida, rtl::TDateTime DataAtual,
                                                   std::int32_t Poltrona, bool PodeMarcarHorarioBloqueado,
                                                   std::int32_t Conexao_Id)
{
    auto trava = TravarChamada();
    return VerificarComDataAtual(Linha_Codigo, Origem_Codigo, Destino_Codigo, Embarque_Codigo, Desembarque_Codigo,
                                 Sentido, Categoria_Codigo, Metodo, DataHoraSaida, DataAtual, Poltrona,
                                 PodeMarcarHorarioBloqueado, Conexao_Id, true);
}

// Origin, destination, boarding and alighting are in-out parameters: on return they hold the leg
// that was really checked, which the line's resource may have changed. The category is input only,
// so this generation has no way to hand back a different one.
std::string TSMHorarios::VerificarHorario_NEW(std::string& Origem_Codigo, std::string& Destino_Codigo,
                                              std::string& Embarque_Codigo, std::string& Desembarque_Codigo,
                                              const std::string& Linha_Codigo, const std::string& Sentido,
                                              const std::string& Categoria_Codigo, const std::string& Metodo,
                                              rtl::TDateTime DataHoraSaida, std::int32_t Poltrona,
                                              bool VerificaRestricao, bool ConsultaTarifa)
{
    auto trava = TravarChamada();
    // The final false means that this generation never asks for permission to mark a blocked trip;
    // V2 always asks for it, and VerificarHorario_SM leaves it to its caller.
    auto v = VerificacaoComRecurso(Origem_Codigo, Destino_Codigo, Embarque_Codigo, Desembarque_Codigo, Linha_Codigo,
                                   Sentido, Categoria_Codigo, Metodo, DataHoraSaida, Poltrona, VerificaRestricao,
                                   ConsultaTarifa, false);
    // A category mismatch gets no special treatment here: whatever message the check gives is
    // returned, where VerificarComCategoria would turn that case into a success.
    return v->Executar() ? std::string() : v->MsgErro();
}

// Shared body of VerificarHorario_NEW_V2 and VerificarHorario_SM. It does not call TravarChamada,
// so a new caller must do so first, as those two do. Categoria_Codigo is in-out: it goes in as the
// category to check and may come back as the category of the seat.
std::string TSMHorarios::VerificarComCategoria(std::string& Origem_Codigo, std::string& Destino_Codigo,
                                               std::string& Embarque_Codigo, std::string& Desembarque_Codigo,
                                               const std::string& Linha_Codigo, const std::string& Sentido,
                                               std::string& Categoria_Codigo, const std::string& Metodo,
                                               rtl::TDateTime DataHoraSaida, std::int32_t Poltrona,
                                               bool VerificaRestricao, bool ConsultaTarifa,
                                               bool PodeMarcarHorarioBloqueado)
{
    auto v = VerificacaoComRecurso(Origem_Codigo, Destino_Codigo, Embarque_Codigo, Desembarque_Codigo, Linha_Codigo,
                                   Sentido, Categoria_Codigo, Metodo, DataHoraSaida, Poltrona, VerificaRestricao,
                                   ConsultaTarifa, PodeMarcarHorarioBloqueado);
    // On a pass the method leaves at once and Categoria_Codigo keeps the caller's value; only the
    // refusal path below writes to it.
    if (v->Executar()) return std::string();
    // The message is taken before the mismatch is examined, so an ordinary refusal reaches the
    // caller unchanged.
    std::string resultado = v->MsgErro();
    // A trip whose schedule category is not its seat map's sells the seat in the seat's own category.
    if (v->CategHorarioDifCategMapa()) {
        // The trip is looked up again from departure and line, because this method receives no
        // trip id. CarregarCategoriaPoltrona answers an empty text when its query has no row, and
        // that empty category would then be handed back together with a success.
        v->Categoria = CarregarCategoriaPoltrona(Viagem_Id(DataHoraSaida, Linha_Codigo), Poltrona);
        // Clearing the message turns the refusal into a pass. For example, a trip checked in one
        // category whose seat belongs to another returns an empty string, with the seat's category
        // in Categoria_Codigo.
        resultado.clear();
    }
    // This also runs for a refusal that is not a mismatch; the caller then gets the category as
    // the check object holds it, next to the message.
    Categoria_Codigo = v->Categoria;
    return resultado;
}

std::string TSMHorarios::VerificarHorario_NEW_V2(std::string& Origem_Codigo, std::string& Destino_Codigo,
                                                 std::string& Embarque_Codigo, std::string& Desembarque_Codigo,
                                                 const std::string& Linha_Codigo, const std::string& Sentido,
                                                 std::string& Categoria_Codigo, const std::string& Metodo,
                                                 rtl::TDateTime DataHoraSaida, std::int32_t Poltrona,
                                                 bool VerificaRestricao, bool ConsultaTarifa)
{
    auto trava = TravarChamada();
    // The final true lets this generation accept blocked trips without the client asking for it.
    // Clients that must decide this themselves use VerificarHorario_SM.
    return VerificarComCategoria(Origem_Codigo, Destino_Codigo, Embarque_Codigo, Desembarque_Codigo, Linha_Codigo,
                                 Sentido, Categoria_Codigo, Metodo, DataHoraSaida, Poltrona, VerificaRestricao,
                                 ConsultaTarifa, true);
}

std::string TSMHorarios::VerificarHorario_SM(std::string& Origem_Codigo, std::string& Destino_Codigo,
                                             std::string& Embarque_Codigo, std::string& Desembarque_Codigo,
                                             const std::string& Linha_Codigo, const std::string& Sentido,
                                             std::string& Categoria_Codigo, const std::string& Metodo,
                                             rtl::TDateTime DataHoraSaida, std::int32_t Poltrona,
                                             bool VerificaRestricao, bool ConsultaTarifa,
                                             bool PodeMarcarHorarioBloqueado)
{
    auto trava = TravarChamada();
    return VerificarComCategoria(Origem_Codigo, Destino_Codigo, Embarque_Codigo, Desembarque_Codigo, Linha_Codigo,
                                 Sentido, Categoria_Codigo, Metodo, DataHoraSaida, Poltrona, VerificaRestricao,
                                 ConsultaTarifa, PodeMarcarHorarioBloqueado);
}

// ---- Connection checks --------------------------------------------------------------------------------

bool TSMHorarios::VerificaHorarioConexao(std::int32_t Conexao_Id)
{
    auto trava = TravarChamada();
    // The situations of a connection are kept as rows, and the one with the highest Id is the
    // current one. An older "Bloqueada" row followed by another situation therefore no longer
    // blocks.
    auto q = Abrir(Leitura,
                   "SELECT Situacao FROM HorarioConexaoSituacao WHERE HorarioConexao_Id = :HorarioConexao_Id"
                   " ORDER BY Id DESC LIMIT 1",
                   {{"HorarioConexao_Id", Conexao_Id}});
    // A connection with no situation row counts as not blocked. IsEmpty is tested first, so the
    // field is never read without a row.
    return !q->IsEmpty() && IgualTexto(q->Fields(0).AsString(), "Bloqueada");
}

// Answers the trip of the connection's first leg, by Id, that is flagged for a discount, or 0 when
// no leg is flagged. If several legs are flagged, only the lowest Id counts.
std::int32_t TSMHorarios::VerificaHorarioConexaoDesconto(std::int32_t Conexao_Id)
{
    auto trava = TravarChamada();
    auto q = Abrir(Leitura,
                   "SELECT Viagem_Id FROM HorarioConexaoTrecho"
                   " WHERE HorarioConexao_Id = :HorarioConexao_Id AND EmitirDescto = 1 ORDER BY Id LIMIT 1",
                   {{"HorarioConexao_Id", Conexao_Id}});
    return q->IsEmpty() ? 0 : q->Fields(0).AsInteger();
}

rtl::Variant TSMHorarios::VerificaHorarioConexaoEmitiDescto(std::int32_t Conexao_Id)
{
    auto trava = TravarChamada();
    // Gives the details of the leg that VerificaHorarioConexaoDesconto finds by id alone. The
    // inner joins apply before the LIMIT, so a flagged leg without a matching trip, schedule or
    // line is passed over for the next one. The vehicle type is a left join: a trip without one
    // still gives its row, with CategoriaSAT null.
    return KorvaneServidor->ResultOleVariant(
        "SELECT HorarioConexaoTrecho.Viagem_Id, Viagem.DataSaida AS Viagem_DataSaida,"
        " Viagem.HoraSaida AS Viagem_HoraSaida, Linha.Codigo AS Linha_Codigo, TipoVeiculo.CategoriaSAT,"
        " Horario.Sentido"
        " FROM HorarioConexaoTrecho"
        " JOIN Viagem ON Viagem.Id = HorarioConexaoTrecho.Viagem_Id"
        " JOIN Horario ON Horario.Id = Viagem.Horario_Id"
        " JOIN Linha ON Linha.Id = Horario.Linha_Id"
        " LEFT JOIN TipoVeiculo ON TipoVeiculo.Id = Viagem.TipoVeiculo_Id"
        " WHERE HorarioConexaoTrecho.HorarioConexao_Id = :HorarioConexao_Id AND HorarioConexaoTrecho.EmitirDescto = 1"
        " ORDER BY HorarioConexaoTrecho.Id LIMIT 1",
        {{"HorarioConexao_Id", Conexao_Id}});
}

std::string TSMHorarios::VerificaDestinoDaViagemEmHorarioDeConexao(std::int32_t Conexao_Id, std::int32_t Viagem_Id)
{
    auto trava = TravarChamada();
    // Seccionamento_Id_Final is where this trip's leg ends within the connection, which need not
    // be the end of the trip itself. When the same trip appears in several legs, the leg with the
    // lowest Id decides.
    auto q = Abrir(Leitura,
                   "SELECT Seccionamento.Codigo FROM HorarioConexaoTrecho"
                   " JOIN Seccionamento ON Seccionamento.Id = HorarioConexaoTrecho.Seccionamento_Id_Final"
                   " WHERE HorarioConexaoTrecho.HorarioConexao_Id = :HorarioConexao_Id"
                   "   AND HorarioConexaoTrecho.Viagem_Id = :Viagem_Id"
                   " ORDER BY HorarioConexaoTrecho.Id LIMIT 1",
                   {{"HorarioConexao_Id", Conexao_Id}, {"Viagem_Id", Viagem_Id}});
    // An empty code means that the trip is not part of the connection, or that its final stop has
    // no Seccionamento row.
    return q->IsEmpty() ? std::string() : q->Fields(0).AsString();
}

// ---- Legs and seats ---------------------------------------------------------------------------------------

double TSMHorarios::VerificaKmPercurso(std::int32_t Viagem_Id, const std::string& Embarque,
                                       const std::string& Desembarque)
{
    auto trava = TravarChamada();
    // The distance is the difference of two running totals on the trip: with 180 km at the
    // alighting stop and 50 km at the boarding stop the result is 130. Swapped stops would give
    // -130, as nothing here takes the absolute value. The inner SELECT has no FROM and so yields
    // one row; an unknown code becomes a null id instead of removing the row.
    auto q = Abrir(Leitura,
                   "SELECT Func_ViagemKmTotal_Seccionamento(:Viagem_Id, Trecho.Destino_Id)"
                   " - Func_ViagemKmTotal_Seccionamento(:Viagem_Id, Trecho.Origem_Id) AS KMPercurso"
                   " FROM (SELECT (SELECT Id FROM Seccionamento WHERE Codigo = :Embarque_Codigo LIMIT 1) AS Origem_Id,"
                   "              (SELECT Id FROM Seccionamento WHERE Codigo = :Desembarque_Codigo LIMIT 1) AS Destino_Id)"
                   " AS Trecho",
                   {{"Viagem_Id", Viagem_Id}, {"Embarque_Codigo", Embarque}, {"Desembarque_Codigo", Desembarque}});
    // A null difference is answered as 0.0, so zero can mean an unknown distance as well as the
    // same stop given twice.
    return q->IsEmpty() || q->Fields(0).IsNull() ? 0.0 : q->Fields(0).AsFloat();
}

std::int32_t TSMHorarios::VerificarAndarPoltrona(std::int32_t MapaPoltrona_Id, std::int32_t Poltrona_Numero)
{
    auto trava = TravarChamada();
    auto q = Abrir(Gravacao,
                   "SELECT Andar FROM MapaPoltronaItem WHERE MapaPoltrona_Id = :MapaPoltrona_Id AND Numero = :Poltrona_Numero",
                   {{"MapaPoltrona_Id", MapaPoltrona_Id}, {"Poltrona_Numero", Poltrona_Numero}});
    // Zero stands for a seat number that the map does not contain, so callers should not read it
    // as a deck.
    return q->IsEmpty() ? 0 : q->Fields(0).AsInteger();
}

// Finds the category in one of three ways. A map with a single vehicle type and the mixed flag set
// uses that type; a single type without the flag uses the vehicle type of the trip; several types
// are told apart by the seat number at which each one starts.
std::string TSMHorarios::VerificarPoltronaCategoria(std::int32_t MapaPoltrona_Id, std::int32_t Viagem_Id,
                                                    std::int32_t Poltrona_Numero)
{
    auto trava = TravarChamada();
    // The IF gives a plain 1 or 0, so a null flag counts as not mixed. The order by
    // PoltronaInicial is part of the algorithm, because the loop at the end keeps the last match.
    auto q = Abrir(Gravacao,
                   "SELECT IF(MapaPoltrona.TipoVeiculoMisto, 1, 0) AS TipoVeiculoMisto, TipoVeiculo.CategoriaSAT,"
                   " MapaPoltronaTipoVeiculo.PoltronaInicial"
                   " FROM MapaPoltronaTipoVeiculo"
                   " JOIN TipoVeiculo ON TipoVeiculo.Id = MapaPoltronaTipoVeiculo.TipoVeiculo_Id"
                   " JOIN MapaPoltrona ON MapaPoltrona.Id = MapaPoltronaTipoVeiculo.MapaPoltrona_Id"
                   " WHERE MapaPoltronaTipoVeiculo.MapaPoltrona_Id = :MapaPoltrona_Id"
                   " ORDER BY MapaPoltronaTipoVeiculo.PoltronaInicial",
                   {{"MapaPoltrona_Id", MapaPoltrona_Id}});
    // A map without vehicle types is an error rather than an empty category; the code below relies
    // on having at least one row.
    if (q->IsEmpty()) GerarErro("Mapa de poltrona não encontrado...");
    if (q->RecordCount() == 1) {
        if (q->FieldByName("TipoVeiculoMisto").AsInteger() == 1) return q->FieldByName("CategoriaSAT").AsString();
        auto viagem = Abrir(Gravacao,
                            "SELECT TipoVeiculo.CategoriaSAT FROM Viagem"
                            " JOIN TipoVeiculo ON TipoVeiculo.Id = Viagem.TipoVeiculo_Id WHERE Viagem.Id = :Viagem_Id",
                            {{"Viagem_Id", Viagem_Id}});
        // A trip that does not exist, or has no vehicle type, gives an empty category without an
        // error.
        return viagem->IsEmpty() ? std::string() : viagem->Fields(0).AsString();
    }
    std::string categoria;
    // The rows come in rising order of first seat, so the last one that starts at or before the
    // seat wins. With types starting at 1 and 13, seat 20 matches both and takes the second, while
    // seat 5 takes the first. A seat below the lowest start matches none and the category stays
    // empty.
    for (q->First(); !q->Eof(); q->Next())
        if (q->FieldByName("PoltronaInicial").AsInteger() <= Poltrona_Numero)
            categoria = q->FieldByName("CategoriaSAT").AsString();
    return categoria;
}

// Fails closed: any failure of the check, the refusal included, answers false.
bool TSMHorarios::VerificarPoltronaDisponivel(std::shared_ptr<TPoltrona>& pPoltrona)
{
    auto trava = TravarChamada();
    // A missing seat object is answered before the try block, so no check object is built for it.
    if (!pPoltrona) return false;
    try {
        TZuVerificaPoltrona v;
        v.Connection = KorvaneServidor->ConexaoMysqlGravacao();
        v.Agencia = pPoltrona->FAgencia;
        v.Agente = pPoltrona->FAgente;
        v.Linha = pPoltrona->FLinha;
        v.DataSaida = pPoltrona->FDataSaida;
        v.HoraSaida = pPoltrona->FHoraSaida;
        v.Sentido = pPoltrona->FSentido;
        v.Embarque = pPoltrona->FEmbarque;
        v.Desembarque = pPoltrona->FDesembarque;
        v.Poltrona = pPoltrona->FPoltrona;
        // Verificar gives its verdict by throwing: its return is not looked at, and getting past
        // this line is what counts as available. The reason for a refusal is lost in the catch
        // below, so a caller who needs the message cannot get it here.
        v.Verificar();
        return true;
    } catch (...) {
        return false;
    }
}

rtl::Variant TSMHorarios::VerificarPoltronaMarcada(const std::string& FOrigem_Codigo, const std::string& FDestino_Codigo,
                                                   const std::string& FEmbarque_Codigo,
                                                   const std::string& FDesembarque_Codigo,
                                                   const std::string& FLinha_Codigo, const std::string& FSentido,
                                                   const std::string& FCategoria_Codigo, const std::string& FPoltrona,
                                                   rtl::TDateTime FDataHoraSaida)
{
    auto trava = TravarChamada();
    // Preparar only binds the values and leaves the query closed, since the departure date still
    // has to be set. The left joins keep a reservation that has no complement or registered
    // person, with those columns null. Only rows whose trimmed Modelo is RESERVA match, so an
    // ordinary ticket on the same seat is not returned.
    auto q = horarios::Preparar(
        Gravacao,
        "SELECT Passagem.CodAgExt, PessoaFisica.CPF AS Pessoa_CPF, Pessoa.EmailWeb AS Pessoa_Email,"
        " PassagemComplemento.Pessoa_Id, Passagem.NomePass, Passagem.NumDoc, Passagem.OrgExp, Passagem.Fone,"
        " PassagemComplemento.PassageiroDataNascimento"
        " FROM MyOrb.MSGPA50 AS Passagem"
        " LEFT JOIN MyOrb.MSGPA50Complemento AS PassagemComplemento ON PassagemComplemento.MSGPA50_Id = Passagem.Id"
        " LEFT JOIN Pessoa ON Pessoa.Id = PassagemComplemento.Pessoa_Id"
        " LEFT JOIN PessoaFisica ON PessoaFisica.Pessoa_Id = PassagemComplemento.Pessoa_Id"
        " WHERE Passagem.Linha = :Linha AND Passagem.CodEmb = :CodEmb AND Passagem.CodDes = :CodDes"
        "   AND Passagem.CodOrig = :CodOrig AND Passagem.Desemb = :Desemb AND Passagem.Saida = :Saida"
        "   AND Passagem.Categ = :Categoria AND Passagem.Sentido = :Sentido AND TRIM(Passagem.Modelo) = 'RESERVA'"
        "   AND Passagem.Poltrona = :Poltrona",
        {{"Linha", FLinha_Codigo},
         {"CodEmb", FEmbarque_Codigo},
         {"CodDes", FDestino_Codigo},
         {"CodOrig", FOrigem_Codigo},
         {"Desemb", FDesembarque_Codigo},
         {"Categoria", FCategoria_Codigo},
         {"Sentido", std::string(FSentido == "Ida" ? "1" : "2")},
         {"Poltrona", FPoltrona}});
    // Saida is missing from the list above because it must be bound as a date without its time. It
    // has to be set before Open, or the query would run without it.
    q->ParamByName("Saida").SetAsDate(rtl::DateOf(FDataHoraSaida));
    q->Open();
    return KorvaneServidor->ResultOleVariantQuery(*q);
}

// ---- Seat queries on the loaded seat map --------------------------------------------------------------------

std::string TSMHorarios::BuscarSituacaoPoltrona(std::int32_t Column)
{
    auto trava = TravarChamada();
    // The seat is looked up in the map that FMapaLugar holds at this moment, so the map must have
    // been loaded by an earlier call. The result describes that trip and leg, and no parameter
    // here can confirm which one it is.
    const TZuMapaLugarMapaPoltronaItem* p = FMapaLugar->MapaPoltrona->ItemLista->Buscar(Column);
    // A seat that is not on the map and a seat in an unnamed situation both answer an empty text.
    return p ? NomeDaSituacao(p->Situacao) : "";
}

bool TSMHorarios::PoltronaDisponivel(std::int32_t Poltrona)
{
    auto trava = TravarChamada();
    const TZuMapaLugarMapaPoltronaItem* p = FMapaLugar->MapaPoltrona->ItemLista->Buscar(Poltrona);
    // An unknown seat number counts as unavailable.
    return p && p->Disponivel();
}

// Loads the seat map for the given trip and leg, then counts its free seats. FMapaLugar is shared
// with BuscarSituacaoPoltrona and PoltronaDisponivel, so after this call those two answer for the
// map loaded here.
std::int32_t TSMHorarios::QuantidadePoltronaLivre(std::int32_t pHorario_Id, std::int32_t pViagem_Id,
                                                  rtl::TDateTime pDataSaida, const std::string& pEmbarque,
                                                  const std::string& pDesembarque, const std::string& pAgencia)
{
    auto trava = TravarChamada();
    // Without a schedule or a trip there is nothing to count: an earlier call's map is not this one.
    if (pHorario_Id == 0 && pViagem_Id == 0) return 0;
    // This assignment and the ones after it must all come before Executar, which works from them.
    // The object outlives the call, so an input left out here would keep the value of an earlier
    // one.
    FMapaLugar->Connection = KorvaneServidor->ConexaoMysqlGravacao();
    FMapaLugar->SetHorario_Id(pHorario_Id);
    FMapaLugar->SetViagem_Id(pViagem_Id);
    FMapaLugar->DataSaida = rtl::DateOf(pDataSaida);
    // Inputs an earlier seat-map call may have left: no travel-date filter, the travel date the
    // departure date.
    FMapaLugar->DataViagemFiltro = rtl::TDateTime(0);
    // Reads the DataSaida set just above, already cut to the day, so these two assignments cannot
    // change places.
    FMapaLugar->DataViagem = FMapaLugar->DataSaida;
    FMapaLugar->Embarque = pEmbarque;
    FMapaLugar->Desembarque = pDesembarque;
    FMapaLugar->Agencia = pAgencia;
    // Zero clears the ticket id that an earlier call may have left in the shared object.
    FMapaLugar->Passagem_Id = 0;
    FMapaLugar->Executar();
    // The count is read from the map that Executar has just loaded; asked for earlier, it would
    // belong to the previous one.
    return FMapaLugar->QuantidadePoltronaLivre();
}

// ---- Marking -----------------------------------------------------------------------------------------------------

std::int32_t TSMHorarios::MarcacaoPoltrona(const std::string& Agencia, const std::string& Agente,
                                           const std::string& Linha, rtl::TDateTime DataSaida,
                                           const std::string& Sentido, const std::string& Embarque,
                                           const std::string& Desembarque, std::int32_t Poltrona,
                                           bool PodeSobreporReserva, std::int32_t Passagem_Id, const std::string& Acao)
{
    auto trava = TravarChamada();
    // The marking object is local to the call, unlike the shared seat map, so no input is left
    // over for the next marking.
    TZuMarcacaoPoltrona m;
    DefinirMarcacao(m, Agencia, Agente, Linha, DataSaida, Sentido, Embarque, Desembarque, Poltrona,
                    PodeSobreporReserva, Passagem_Id);
    return ExecutarAcao(m, Acao);
}

std::int32_t TSMHorarios::MarcacaoPoltrona_V2(const std::string& Agencia, const std::string& Agente,
                                              const std::string& Linha, rtl::TDateTime DataSaida,
                                              const std::string& Sentido, const std::string& Embarque,
                                              const std::string& Desembarque, std::int32_t Poltrona,
                                              bool PodeSobreporReserva, std::int32_t Passagem_Id,
                                              rtl::TDateTime DataHoraViagem, const std::string& Acao)
{
    auto trava = TravarChamada();
    TZuMarcacaoPoltrona_V2 m;
    DefinirMarcacao(m, Agencia, Agente, Linha, DataSaida, Sentido, Embarque, Desembarque, Poltrona,
                    PodeSobreporReserva, Passagem_Id);
    // This generation adds the date and time of travel beside those of departure. They can differ:
    // a bus that leaves its first stop at 23:00 on the 10th may reach the boarding stop at 01:00
    // on the 11th.
    m.DataViagem = rtl::DateOf(DataHoraViagem);
    m.HoraViagem = rtl::TimeOf(DataHoraViagem);
    // The travel fields must be set by now, since ExecutarAcao places or removes the lock at once.
    return ExecutarAcao(m, Acao);
}

std::int32_t TSMHorarios::MarcacaoPoltrona_V3(const std::string& Agencia, const std::string& Agente,
                                              const std::string& Linha, rtl::TDateTime DataSaida,
                                              const std::string& Sentido, const std::string& Origen,
                                              const std::string& Destino, const std::string& Embarque,
                                              const std::string& Desembarque, std::int32_t TipoVeiculo_Id,
                                              std::int32_t Poltrona, bool PodeSobreporReserva,
                                              std::int32_t Passagem_Id, rtl::TDateTime DataHoraViagem,
                                              const std::string& Acao)
{
    auto trava = TravarChamada();
    TZuMarcacaoPoltrona_V3 m;
    DefinirMarcacao(m, Agencia, Agente, Linha, DataSaida, Sentido, Embarque, Desembarque, Poltrona,
                    PodeSobreporReserva, Passagem_Id);
    m.DataViagem = rtl::DateOf(DataHoraViagem);
    m.HoraViagem = rtl::TimeOf(DataHoraViagem);
    // The parameter is spelt Origen but fills the field Origem. Origin and destination are set
    // apart from boarding and alighting, which DefinirMarcacao has already filled.
    m.Origem = Origen;
    m.Destino = Destino;
    // The vehicle type is passed on only in this generation; the two earlier ones mark without
    // one.
    m.TipoVeiculo_Id = TipoVeiculo_Id;
    return ExecutarAcao(m, Acao);
}
