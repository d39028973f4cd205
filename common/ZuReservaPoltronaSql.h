#pragma once
// Whether a ticket row keeps its seat, as a condition of the statement that reads the tickets: every
// sale (any model but "RESERVA", a NULL one too), and a reservation only while it holds its seat. The
// reservation rule is the one of Func_ReservaMantemPoltrona (still valid, Func_ReservaVigente, and not
// all of its voucher ties cancelled, Func_RetornarReservaAlp), written out with subqueries so that a
// trip's tickets are decided in the one statement instead of a stored-function call per reservation.
// tests/db/mapapoltrona keep the two forms equal.

#include <string>
#include <string_view>

namespace zureserva {

// `p` is the alias of the MyOrb.MSGPA50 row, `viagem` the expression of the trip's id and `zgv` the
// prefix of the sales schema's tables ("" on a connection to it, "zgv." elsewhere).
inline std::string MantemPoltrona(std::string_view p, std::string_view viagem, std::string_view zgv)
{
    const std::string t(p);
    const std::string z(zgv);
    const std::string temVoucher =
        "EXISTS (SELECT 1 FROM " + z + "ALPPassagemReserva RA WHERE RA.MSGPA50_Id = " + t + ".Id)";
    // Local time of the boarding stop: the database clock moved by its state's offset, the clock
    // itself when the stop, its town or its state is unknown.
    const std::string agoraLocal =
        "CURRENT_TIMESTAMP + INTERVAL IFNULL((SELECT RU.TimeZone - TIMESTAMPDIFF(MINUTE,"
        " CONVERT_TZ(CURRENT_TIMESTAMP, @@session.time_zone, '+00:00'), CURRENT_TIMESTAMP)"
        " FROM " + z + "Seccionamento RS JOIN " + z + "Localidade RL ON RL.Id = RS.Localidade_Id"
        " JOIN " + z + "UF RU ON RU.Id = RL.UF_Id WHERE RS.Codigo = " + t + ".CodEmb LIMIT 1), 0) MINUTE";
    const std::string carroNoEmbarque =
        "EXISTS (SELECT 1 FROM " + z + "ViagemItem RVI"
        " JOIN " + z + "ComplementoRota RCR ON RCR.Id = RVI.ComplementoRota_Id"
        " JOIN " + z + "CarroTransito RCT ON RCT.ViagemItem_Id = RVI.Id"
        " JOIN " + z + "Seccionamento RSE ON RSE.Id = RCR.Seccionamento_Id"
        " WHERE RVI.Viagem_Id = " + std::string(viagem) + " AND RSE.Codigo = " + t + ".CodEmb)";
    return "(TRIM(IFNULL(" + t + ".Modelo, '')) <> 'RESERVA' OR ("
           "(IFNULL(TIMESTAMP(" + t + ".Viagem, " + t + ".HorPart) >= " + agoraLocal + ", 0)"
           " OR (" + temVoucher + " AND NOT " + carroNoEmbarque + "))"
           " AND (NOT " + temVoucher +
           " OR EXISTS (SELECT 1 FROM " + z + "ALPPassagemReserva RA WHERE RA.MSGPA50_Id = " + t +
           ".Id AND RA.Cancelada = 0))))";
}

} // namespace zureserva
