// TSMEncomendas: tracking.
#include "host/uSMContainer.h"
#include "modules/encomendas/uSMEncomendas.h"

namespace {

// One row per leg; every filter is dropped when its value is NULL.
const char* const kRastreio =
    "SELECT Encomenda.Id AS Encomenda,"
    " CONCAT((SELECT S.Nome FROM EncomendaExpedicao X JOIN Seccionamento S ON S.Id = X.Seccionamento_Id_Inicial"
    "          WHERE X.Encomenda_Id = Encomenda.Id ORDER BY X.Id LIMIT 1), ' X ',"
    "        (SELECT S.Nome FROM EncomendaExpedicao X JOIN Seccionamento S ON S.Id = X.Seccionamento_Id_Final"
    "          WHERE X.Encomenda_Id = Encomenda.Id ORDER BY X.Id DESC LIMIT 1)) AS Itinerario,"
    " Remetente.Nome AS Remetente, Encomenda.Pessoa_Nome_Destinatario AS Destinatario,"
    " Encomenda.DataRegistro AS DataSaida, Encomenda.HoraRegistro AS HoraSaida,"
    " EXISTS(SELECT 1 FROM EncomendaMovimento M WHERE M.Encomenda_Id = Encomenda.Id AND M.Tipo = 'Saída') AS Saida,"
    " EXISTS(SELECT 1 FROM EncomendaMovimento M WHERE M.Encomenda_Id = Encomenda.Id AND M.Tipo = 'Entrada') AS Entrada,"
    " EXISTS(SELECT 1 FROM EncomendaRetirada R WHERE R.Encomenda_Id = Encomenda.Id) AS Retirada,"
    " EXISTS(SELECT 1 FROM EncomendaDevolucao D WHERE D.Encomenda_Id = Encomenda.Id) AS Devolvida,"
    " IF(Encomenda.Confirmada = 1, 'SIM', 'NÃO') AS Confirmada, IF(Encomenda.Cortesia = 1, 'SIM', 'NÃO') AS Cortesia,"
    " Usuarios.Nome AS Agente, EncomendaRetirada.DataRegistro AS DataEntrega, EncomendaRetirada.HoraRegistro AS HoraEntrega"
    " FROM Encomenda"
    " JOIN EncomendaExpedicao ON EncomendaExpedicao.Encomenda_Id = Encomenda.Id"
    " JOIN Seccionamento AgenciaInicial ON AgenciaInicial.Id = EncomendaExpedicao.Seccionamento_Id_Inicial"
    " JOIN Seccionamento AgenciaFinal ON AgenciaFinal.Id = EncomendaExpedicao.Seccionamento_Id_Final"
    " JOIN Seccionamento AgenciaEmitente ON AgenciaEmitente.Id = Encomenda.Seccionamento_Id_AgenciaEmitente"
    " JOIN Pessoa Remetente ON Remetente.Id = Encomenda.Pessoa_Id_Remetente"
    " LEFT JOIN PessoaFisica ON PessoaFisica.Pessoa_Id = Remetente.Id"
    " LEFT JOIN PessoaJuridica ON PessoaJuridica.Pessoa_Id = Remetente.Id"
    " LEFT JOIN EncomendaRetirada ON EncomendaRetirada.Encomenda_Id = Encomenda.Id"
    " LEFT JOIN Usuarios ON Usuarios.IdUser = EncomendaRetirada.Usuario_Id"
    " WHERE (:Encomenda IS NULL OR Encomenda.Id = :Encomenda)"
    " AND (:AgOrigem IS NULL OR AgenciaInicial.Codigo = :AgOrigem)"
    " AND (:Data IS NULL OR Encomenda.DataRegistro = :Data)"
    " AND (:AgDestino IS NULL OR AgenciaFinal.Codigo = :AgDestino)"
    " AND (:AgEmitente IS NULL OR AgenciaEmitente.Codigo = :AgEmitente)"
    " AND (:Doc IS NULL OR Encomenda.Pessoa_Id_Remetente = :Doc)"
    " ORDER BY DataSaida DESC, Encomenda.Id DESC, EncomendaExpedicao.Id";

// The argument is built before the call even when the filter is off, so it must be constructible
// from a blank parameter, as rtl::DateOf is here from a zero date.
rtl::Variant OuNulo(bool vazio, rtl::Variant v) { return vazio ? rtl::Variant(rtl::Null) : std::move(v); }

} // namespace

// Zero ids, empty codes and a zero date switch their filter off, and the rest are combined with
// AND. A client id of 12 with everything else blank lists all legs of the parcels sent by 12.
// Origin and destination are tested on the same leg: a parcel going A to B and then B to C is
// found for A and B, but not for A and C, though its itinerary reads A X C. A parcel without legs
// has no row.
rtl::Variant TSMEncomendas::RastrearEncomenda(std::int32_t pEncomenda_Id, std::int32_t pCliente_Id,
                                             const std::string& pOrigem, const std::string& pDestino, rtl::TDateTime pData)
{
    // The date loses its time of day because the select compares it for equality with the
    // registration date, which the parcel writer stores without a time. Doc receives the client id
    // and is matched against the sender, not the recipient. AgEmitente has no parameter of its
    // own, yet the select names it, so it is bound as NULL and the issuing agency never narrows
    // the result. Each name serves two placeholders in the select but is given once.
    return KorvaneServidor->ResultOleVariant(
        kRastreio, {{"Encomenda", OuNulo(pEncomenda_Id == 0, pEncomenda_Id)},
                    {"AgOrigem", OuNulo(pOrigem.empty(), pOrigem)},
                    {"Data", OuNulo(pData.Value == 0, rtl::DateOf(pData))},
                    {"AgDestino", OuNulo(pDestino.empty(), pDestino)},
                    {"AgEmitente", rtl::Variant(rtl::Null)},
                    {"Doc", OuNulo(pCliente_Id == 0, pCliente_Id)}});
}
