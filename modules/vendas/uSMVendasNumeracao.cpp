// TSMVendas: ticket numbers. The BPe, voucher and tourism series and numbers come from the database's
// counter (Proc_CalcularSerieBilhete_DS through the host's routines), the reservation series from its
// "RESERVA" counter, the older reservation number of an operator from a counter of its own; with them
// the voucher tests of an agency and the open-ticket test of a fiscal-printer ticket.
#include "common/ZuUtils.h"
#include "common/uClassDetalhePassagem.h"
#include "common/uTipo/Passagem.h"
#include "host/uSMContainer.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/rtl/FormatSettings.h"

#include <memory>
#include <string>

namespace {

// The reservation form of the numbering: the model is the literal, never a caller's text.
const char* const kSqlSerieBilheteReserva = "CALL Proc_CalcularSerieBilhete_DS(:Agencia, :Empresa, \"RESERVA\");";

// The operator's largest stored reservation number + 1 (0 when it has none). Reservation numbers
// are stored as model "RESERVA" and series "99999" in their padded forms.
const char* const kSqlMaiorReservaOperador =
    "SELECT IFNULL(CAST(MAX(Bilhete) AS SIGNED) + 1, 0) AS Proximo FROM MyOrb.MSGPA50"
    " WHERE Codigo = :Empresa AND Modelo = :Modelo AND Serie = :Serie AND Operador = :Operador";

// Takes the operator's next number in one statement: a new counter starts at :Inicio; an existing one
// advances by one, and never falls below :Inicio (a number stored without the counter). The counter
// row stays locked until the caller's transaction ends, so a concurrent caller waits for it and takes
// the following number. LAST_INSERT_ID(expr) leaves the number taken on the connection.
const char* const kSqlTomarReserva =
    "INSERT INTO ReservaNumeracao (Empresa, Operador, UltimoBilhete) VALUES (:Empresa, :Operador, LAST_INSERT_ID(:Inicio))"
    " ON DUPLICATE KEY UPDATE UltimoBilhete = LAST_INSERT_ID(GREATEST(UltimoBilhete + 1, :Minimo))";
const char* const kSqlReservaTomada = "SELECT LAST_INSERT_ID() AS Numero";

const char* const kSqlTempoEmissaoVoucher = "SELECT Id, TempoEmissaoVoucher FROM Seccionamento WHERE Codigo = :Codigo";

const char* const kSqlPoltronaBilhete =
    "SELECT Poltrona FROM MyOrb.MSGPA50"
    " WHERE Codigo = :Codigo AND Modelo = :Modelo AND Serie = :Serie AND Bilhete = :Bilhete";

std::unique_ptr<db::Query> AbrirGravacao(const char* sql, const db::TParamValues& params)
{
    auto q = KorvaneServidor->CriarADQueryGravacao(sql);
    db::AssignParams(q->Params(), params);
    q->Open();
    return q;
}

} // namespace

std::unique_ptr<TBPe_Bilhete> TSMVendas::BPe_CalcularSerieBilhete(const std::string& Agencia,
                                                                  const std::string& Empresa,
                                                                  const std::string& Modelo)
{
    return KorvaneServidor->BPe_CalcularSerieBilhete(Agencia, Empresa, Modelo);
}

void TSMVendas::CalcularSerieBilheteReserva(TDetalhePassagem& passagem, db::Connection& Conexao)
{
    db::Query q;
    q.SetConnection(&Conexao);
    q.SetSQL(kSqlSerieBilheteReserva);
    db::AssignParams(q.Params(), {{"Agencia", passagem.CodAgExt}, {"Empresa", passagem.Empresa}});
    q.Open();
    if (q.IsEmpty()) return;
    passagem.Serie = q.FieldByName("Serie").AsString();
    passagem.Bilhete = q.FieldByName("Bilhete").AsString();
}

std::int32_t TSMVendas::GerarNumBilheteReserva(const std::string& Empresa, const std::string& Funcionario_CodigoSAT,
                                               std::int32_t Usuario_Id)
{
    auto maior = AbrirGravacao(kSqlMaiorReservaOperador, {{"Empresa", Empresa},
                                                          {"Modelo", PadL("RESERVA", 10, U' ')},
                                                          {"Serie", PadL("99999", 5, U' ')},
                                                          {"Operador", Funcionario_CodigoSAT}});
    const std::int64_t armazenado = maior->FieldByName("Proximo").AsInteger();
    // Without a stored number the operator's first is the user id followed by "01" (user 57: 5701).
    const std::int64_t inicio =
        armazenado > 0 ? armazenado : rtl::StrToInt(std::to_string(Usuario_Id) + "01");

    auto tomar = KorvaneServidor->CriarADQueryGravacao(kSqlTomarReserva);
    db::AssignParams(tomar->Params(),
                     {{"Empresa", Empresa}, {"Operador", Funcionario_CodigoSAT}, {"Inicio", inicio}, {"Minimo", inicio}});
    tomar->ExecSQL();
    return AbrirGravacao(kSqlReservaTomada, {})->FieldByName("Numero").AsInteger();
}

std::string TSMVendas::CodigoEmpresaVoucher(const std::string& sSeccionamento_Codigo)
{
    return KorvaneServidor->Empresa_CodigoVoucher(sSeccionamento_Codigo);
}

bool TSMVendas::AgenciaEmiteVoucher(const std::string& sAgencia_Codigo, rtl::TDateTime pDataHoraViagem)
{
    auto agencia = AbrirGravacao(kSqlTempoEmissaoVoucher, {{"Codigo", sAgencia_Codigo}});
    // No agency, or an agency without a limit (NULL), never issues by time.
    if (agencia->IsEmpty() || agencia->FieldByName("TempoEmissaoVoucher").IsNull()) return false;
    const std::int64_t limite = agencia->FieldByName("TempoEmissaoVoucher").AsInteger();
    const rtl::TDateTime agora = KorvaneServidor->DataHoraSeccionamento(agencia->FieldByName("Id").AsInteger());
    return rtl::MinutesBetween(pDataHoraViagem, agora) > limite;
}

bool TSMVendas::BilheteECFEmAberto(const std::string& pEmpresa, const std::string& pModelo, const std::string& pSerie,
                                   const std::string& pBilhete)
{
    auto q = AbrirGravacao(kSqlPoltronaBilhete, {{"Codigo", PadL(pEmpresa, 5, U'0')},
                                                 {"Modelo", PadL(pModelo, 10, U' ')},
                                                 {"Serie", PadL(pSerie, 5, U' ')},
                                                 {"Bilhete", IntZero(rtl::StrToInt(pBilhete), 10)}});
    // Only a ticket whose seat is NULL is open; the seat "00" is a seat.
    return !q->IsEmpty() && q->FieldByName("Poltrona").IsNull();
}
