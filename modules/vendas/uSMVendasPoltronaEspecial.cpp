// TSMVendas: whether a special seat is still free on a departure, as the stored functions decide it
// (their counts are written in db/routines/ZGV/Func_VerificaPoltronaEspecial*.sql), and the hold of a
// special seat where its ticket is written (PoltronaEspecial.h).
#include "common/ZuDialogs.h"
#include "host/uSMContainer.h"
#include "modules/vendas/PoltronaEspecial.h"
#include "modules/vendas/uSMVendas.h"
#include "modules/vendas/uSMVendasFormas.h"
#include "platform/db/Query.h"
#include "platform/rtl/FormatSettings.h"

#include <memory>

namespace {

// The eight arguments in the functions' order: line, direction, origin, destination, date, time, kind
// (or ticket type), quantity.
const char* const kSqlPoltronaEspecial =
    "SELECT Func_VerificaPoltronaEspecial(:Linha_Codigo, :Sentido, :CodOrigem, :CodDestino, :DataSaida,"
    " :HoraSaida, :Tipo, :QtdOfertada)";
// Uses the same eight placeholder names as kSqlPoltronaEspecial, so Disponivel can run either
// statement with one list of values. A placeholder renamed in one must be renamed in the other and
// in that list.
const char* const kSqlPoltronaEspecialPorTipoBilhete =
    "SELECT Func_VerificaPoltronaEspecialPorTipoBilhete(:Linha_Codigo, :Sentido, :CodOrigem, :CodDestino,"
    " :DataSaida, :HoraSaida, :Tipo, :QtdOfertada)";

// Runs one of the two statements above and turns its single value into a yes or no. It takes no
// lock, so the answer can be out of date by the time the ticket is written;
// ReservarPoltronaEspecial counts again under a lock for that reason.
bool Disponivel(const char* sql, const std::string& Linha_Codigo, const std::string& Sentido, const std::string& Tipo,
                const std::string& CodOrigem, const std::string& CodDestino, rtl::TDateTime DataSaida,
                rtl::TDateTime HoraSaida, std::int32_t QtdOfertada)
{
    db::Query q;
    // The count runs on the write connection, unlike VerificarPermissao, which asks on the read
    // one. The answer therefore comes from the database where sales are recorded and does not
    // depend on what the read connection shows.
    q.SetConnection(KorvaneServidor->ConexaoMysqlGravacao());
    q.SetSQL(sql);
    // Values are bound by name, which matters because Tipo comes before CodOrigem in this
    // parameter list but after HoraSaida in the SQL. The departure goes as two texts: "nn" is
    // minutes, and seconds are dropped, so 14:30:45 is sent as "14:30".
    db::AssignParams(q.Params(), {{"Linha_Codigo", Linha_Codigo},
                                  {"Sentido", Sentido},
                                  {"CodOrigem", CodOrigem},
                                  {"CodDestino", CodDestino},
                                  {"DataSaida", rtl::FormatDateTime("yyyy-mm-dd", DataSaida)},
                                  {"HoraSaida", rtl::FormatDateTime("hh:nn", HoraSaida)},
                                  {"Tipo", Tipo},
                                  {"QtdOfertada", QtdOfertada}});
    q.Open();
    // No row counts as not available. The emptiness test must come first, because the field is
    // read only when there is a row.
    return !q.IsEmpty() && q.Fields(0).AsBoolean();
}

} // namespace

// Asks by kind of free or reduced travel: TipoGratuidade becomes :Tipo of the general function. A
// true answer reserves nothing.
bool TSMVendas::VerificarPoltronaEspecial(const std::string& Linha_Codigo, const std::string& Sentido,
                                          const std::string& TipoGratuidade, const std::string& CodOrigem,
                                          const std::string& CodDestino, rtl::TDateTime DataSaida,
                                          rtl::TDateTime HoraSaida, std::int32_t QtdOfertada)
{
    return Disponivel(kSqlPoltronaEspecial, Linha_Codigo, Sentido, TipoGratuidade, CodOrigem, CodDestino, DataSaida,
                      HoraSaida, QtdOfertada);
}

// The same question asked by ticket type: TipoBilhete becomes :Tipo of the other stored function.
// The two methods have identical signatures, so passing a kind here, or a ticket type to
// VerificarPoltronaEspecial, compiles without complaint.
bool TSMVendas::VerificaPoltronaEspecialPorTipoBilhete(const std::string& Linha_Codigo, const std::string& Sentido,
                                                       const std::string& TipoBilhete, const std::string& CodOrigem,
                                                       const std::string& CodDestino, rtl::TDateTime DataSaida,
                                                       rtl::TDateTime HoraSaida, std::int32_t QtdOfertada)
{
    return Disponivel(kSqlPoltronaEspecialPorTipoBilhete, Linha_Codigo, Sentido, TipoBilhete, CodOrigem, CodDestino,
                      DataSaida, HoraSaida, QtdOfertada);
}

namespace {

// The ticket types and fare each kind counts, as Func_VerificaPoltronaEspecial counts them.
struct TEspecial {
    // Both the key that Especial searches and the value compared with E.Tipo in the quota tables.
    // A changed spelling here must match the stored rows, or the kind is treated as having no
    // quota.
    const char* Tipo;
    // The count takes two ticket types in its IN list, so a kind with a single type repeats it in
    // both fields.
    const char* TipoBilh1;
    const char* TipoBilh2;
    bool Pago; // tickets above fare 0 (else at fare 0; a NULL fare counts as 0)
};
// No two rows share both a ticket type and a Pago value, so TipoPoltronaEspecial finds at most one
// match and the row order does not matter. Type "10" appears twice: at fare 0 it is "Jovem", above
// 0 it is "Jovem e Estudante parcial". A new row must keep this, or the earlier one wins.
const TEspecial kEspeciais[] = {
    {"Idoso", "11", "11", false},
    {"Idoso parcial", "11", "11", true},
    {"Deficiente", "06", "06", false},
    {"Jovem", "10", "10", false},
    {"Jovem e Estudante parcial", "10", "18", true},
    {"Militar", "16", "16", false},
};

// The locked trip (or schedule) row with its quota of the kind: NULL when it has no row of the kind.
const char* const kSqlTravarViagem =
    "SELECT V.Id, (SELECT SUM(E.Quantidade) FROM ViagemPoltronaEspecial E WHERE E.Viagem_Id = V.Id"
    "   AND E.Tipo = :Tipo) AS Quota, H.Id AS Horario_Id, H.AproveitamentoSimultaneo"
    " FROM Viagem V JOIN Horario H ON H.Id = V.Horario_Id WHERE V.Id = :Id FOR UPDATE";
// Used when the sale has no trip yet. It returns the same column names as kSqlTravarViagem, so the
// caller reads either result alike. The trip statement joins Horario under its FOR UPDATE and so
// locks the schedule row too; a sale by trip and a sale by schedule of the same Horario therefore
// wait for each other.
const char* const kSqlTravarHorario =
    "SELECT H.Id, (SELECT SUM(E.Quantidade) FROM HorarioPoltronaEspecial E WHERE E.Horario_Id = H.Id"
    "   AND E.Tipo = :Tipo) AS Quota, H.Id AS Horario_Id, H.AproveitamentoSimultaneo"
    " FROM Horario H WHERE H.Id = :Id FOR UPDATE";
// The simultaneous-operation multiplier of a schedule (1 when it shares its departure with none).
const char* const kSqlMultiplicador =
    "SELECT Func_ConsMultiplicadorBeneficioHorario(:Horario_Id,"
    " (SELECT Id FROM Seccionamento WHERE Codigo = :Origem), (SELECT Id FROM Seccionamento WHERE Codigo = :Destino))"
    " AS Multiplicador";
// A locking read, so that it sees what the previous holder of the row committed.
const char* const kSqlMarcados =
    "SELECT COUNT(*) AS Qtd FROM MyOrb.MSGPA50"
    " WHERE CodLin = :Linha AND Sentido = :Sentido AND Saida = :Saida AND HorInic = :HorInic"
    "   AND TipoBilh IN (:TipoBilh1, :TipoBilh2) AND (IFNULL(Tarifa, 0) > 0) = :Pago AND SitBilh = 'N'"
    "   AND Poltrona IS NOT NULL AND Poltrona NOT IN ('', '00')"
    " LOCK IN SHARE MODE";
// Shown in two cases: when the quota is used up, and when there is no quota and the caller asked
// for that to be refused.
const char* const kMsgCotaEsgotada = "Já foram marcadas todas poltronas especiais disponíveis para este horário.";

// Finds the row of a kind by exact, case-sensitive text. The pointer refers to the constant table,
// so it stays valid and must not be freed; an empty or unlisted kind gives nullptr.
const TEspecial* Especial(const std::string& tipo)
{
    for (const TEspecial& e : kEspeciais)
        if (tipo == e.Tipo) return &e;
    return nullptr;
}

} // namespace

namespace vendas {

// Derives the special-seat kind from the ticket type and whether a fare is paid. Type "18" at
// 25.00 gives "Jovem e Estudante parcial", while "18" at 0 gives an empty text because no row has
// that pair. The result can go straight to ReservarPoltronaEspecial, which does nothing for an
// empty kind.
std::string TipoPoltronaEspecial(const std::string& TipoBilhete, rtl::Currency Tarifa)
{
    // Strictly above zero, the same test kSqlMarcados applies to the stored Tarifa. The two must
    // agree, or a ticket would be checked against one kind and counted under another.
    const bool pago = Tarifa > rtl::Currency{};
    for (const TEspecial& e : kEspeciais)
        if ((TipoBilhete == e.TipoBilh1 || TipoBilhete == e.TipoBilh2) && pago == e.Pago) return e.Tipo;
    return {};
}

// Checks the quota of a kind while holding the trip or schedule row. Conexao must have an open
// transaction that also writes the ticket: the row lock lasts until that transaction ends, which
// makes a second sale wait and then count the first one's ticket. Call it before the ticket is
// written with its seat, since the count must not yet include it. Nothing is returned or stored,
// so a refusal is reported only through GerarErro.
void ReservarPoltronaEspecial(db::Connection* Conexao, const std::string& Tipo, std::int32_t Viagem_Id,
                              std::int32_t Horario_Id, const std::string& Linha, const std::string& Sentido,
                              rtl::TDateTime Saida, const std::string& Origem, const std::string& Destino,
                              bool bSemCotaRecusa)
{
    const TEspecial* especial = Especial(Tipo);
    // An ordinary ticket, or a kind outside the table, has no quota to check and leaves here
    // before a lock is taken.
    if (!especial) return;
    // The lock must come before the count; counting first would let two sales both see the last
    // seat as free. A nonzero Viagem_Id decides both the statement and the Id, and Horario_Id is
    // then ignored. With Viagem_Id 0 and Horario_Id 77, schedule 77 is locked and its own quota is
    // used.
    auto trava = KorvaneServidor->GetDataSet(Viagem_Id != 0 ? kSqlTravarViagem : kSqlTravarHorario, Conexao,
                                             {{"Id", Viagem_Id != 0 ? Viagem_Id : Horario_Id}, {"Tipo", Tipo}});
    // True when the trip or schedule row is not found, or when SUM has no quantity to add and
    // gives NULL. A stored quantity of 0 is different: it is a quota, and the final comparison
    // then refuses even the first ticket.
    const bool semCota = trava->IsEmpty() || trava->FieldByName("Quota").IsNull();
    if (semCota) {
        // The caller chooses what a missing quota means: with bSemCotaRecusa the sale is refused,
        // without it the ticket passes with no limit on its kind.
        if (bSemCotaRecusa) GerarErro(kMsgCotaEsgotada);
        return;
    }
    // Stays 1 for a schedule without simultaneous operation, so the quota applies as stored.
    std::int32_t multiplicador = 1;
    if (trava->FieldByName("AproveitamentoSimultaneo").AsInteger() == 1) {
        // The schedule id is read from the locked row, not from the parameter, because a sale by
        // trip does not use the parameter. Origem and Destino are Seccionamento codes, which the
        // statement turns into ids.
        const std::int32_t m = vendas::Consultar<std::int32_t>(
            Conexao, kSqlMultiplicador,
            {{"Horario_Id", trava->FieldByName("Horario_Id").AsInteger()}, {"Origem", Origem}, {"Destino", Destino}},
            "Multiplicador");
        // A zero or negative multiplier is ignored, as it would bring the limit to 0 or below and
        // refuse every ticket of the kind.
        if (m > 0) multiplicador = m;
    }
    // The count covers the whole departure: line, direction, date and hour, with no filter on
    // origin or destination. It must run on Conexao, so that tickets already written in this same
    // transaction count too, as when one sale takes several special seats.
    db::Query marcados;
    marcados.SetConnection(Conexao);
    marcados.SetSQL(kSqlMarcados);
    // Pago goes as 1 or 0 because the SQL compares it with the result of a comparison, which MySQL
    // gives as 1 or 0.
    db::AssignParams(marcados.Params(), {{"Linha", Linha},
                                         {"Sentido", Sentido},
                                         {"TipoBilh1", especial->TipoBilh1},
                                         {"TipoBilh2", especial->TipoBilh2},
                                         {"Pago", especial->Pago ? 1 : 0}});
    // Saida carries date and hour together, while the ticket table keeps them in two columns, so
    // it is split and bound with typed values. Both are compared for equality, and TimeOf is not
    // rounded to the minute as in Disponivel, so the hour must equal the stored HorInic exactly.
    marcados.ParamByName("Saida").SetAsDate(rtl::DateOf(Saida));
    marcados.ParamByName("HorInic").SetAsTime(rtl::TimeOf(Saida));
    marcados.Open();
    // The limit is the quota times the multiplier, and reaching it already refuses, because the
    // ticket being sold is not in the count. With a quota of 2 and a multiplier of 3 the limit is
    // 6: 5 tickets found lets this one through as the sixth, and 6 found refuses it.
    if (marcados.FieldByName("Qtd").AsInteger() >= trava->FieldByName("Quota").AsInteger() * multiplicador)
        GerarErro(kMsgCotaEsgotada);
}

} // namespace vendas
