#pragma once
// The next ticket number of a model as the point of sale continues it, shared by the remote ticket
// number and the fiscal printers' list: the newest legacy ticket (highest Id) of the company, model
// and series gives a number N, and the answer is the highest number of that model at or above N (a
// later row may carry a lower number than an earlier one).
#include "host/uSMContainer.h"
#include "platform/db/Query.h"

#include <cstdint>
#include <optional>
#include <string>

namespace impressos {

// Company as stored (Codigo), model and series padded as stored; nullopt when the model has no ticket.
inline std::optional<std::int32_t> MaiorBilheteDesdeUltimo(db::Connection* conexao, const std::string& Empresa,
                                                           const std::string& Modelo, const std::string& Serie)
{
    db::TParamValues v{{"Empresa", Empresa}, {"Modelo", Modelo}, {"Serie", Serie}};
    auto ultimo = KorvaneServidor->GetDataSet(
        "SELECT CAST(Bilhete AS UNSIGNED) AS Numero FROM MyOrb.MSGPA50"
        " WHERE Codigo = :Empresa AND Modelo = :Modelo AND Serie = :Serie ORDER BY Id DESC LIMIT 1",
        conexao, v);
    if (ultimo->IsEmpty()) return std::nullopt;
    v.push_back({"Numero", ultimo->FieldByName("Numero").AsLargeInt()});
    auto maior = KorvaneServidor->GetDataSet(
        "SELECT IFNULL(MAX(CAST(Bilhete AS UNSIGNED)), 0) AS Numero FROM MyOrb.MSGPA50"
        " WHERE Codigo = :Empresa AND Modelo = :Modelo AND Serie = :Serie AND CAST(Bilhete AS UNSIGNED) >= :Numero",
        conexao, v);
    return static_cast<std::int32_t>(maior->FieldByName("Numero").AsLargeInt());
}

} // namespace impressos
