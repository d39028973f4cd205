#pragma once
// The queries of TSMHorarios: each call makes its own on the calling session's read or write
// connection, with every value bound, and frees it when it returns.
#include "platform/db/Params.h"

#include <cstdint>
#include <memory>
#include <string>

namespace db {
class Query;
}

namespace horarios {

inline constexpr bool Leitura = false;  // the session's read connection
inline constexpr bool Gravacao = true;  // the session's write connection

// A query with its text and values assigned, not yet opened (a caller may still type a parameter,
// e.g. SetAsDate or SetAsTime for a DATE or TIME column).
std::unique_ptr<db::Query> Preparar(bool gravacao, const std::string& sql, const db::TParamValues& params = {});
// The same, opened.
std::unique_ptr<db::Query> Abrir(bool gravacao, const std::string& sql, const db::TParamValues& params = {});

// Whether the trip carries a sale restriction for agencies on the leg (any seat, direct or connection
// sale), as the restriction routine reports it on the session's write connection.
bool ViagemComRestricaoVendaAgencia(std::int32_t Viagem_Id, const std::string& Origem, const std::string& Destino,
                                    const std::string& Embarque, const std::string& Desembarque);

// The fare class in force on :Data for the line and the leg (ConsultarClasseTarifaria).
inline constexpr const char* kSqlClasseTarifaria =
    "SELECT Consulta.Id, Consulta.Descricao, Consulta.PercentualLight, Consulta.PercentualStandard,"
    " Consulta.PercentualPremium"
    " FROM (SELECT ClasseTarifaria.Id, ClasseTarifaria.Descricao, ClasseTarifaria.TipoTrecho,"
    "        ClasseTarifaria.PercentualLight, ClasseTarifaria.PercentualStandard, ClasseTarifaria.PercentualPremium,"
    "        EXISTS(SELECT 1 FROM ClasseTarifariaLinha WHERE ClasseTarifariaLinha.ClasseTarifaria_Id = ClasseTarifaria.Id)"
    "          AS ExisteLinha,"
    "        EXISTS(SELECT 1 FROM ClasseTarifariaItinerario"
    "                WHERE ClasseTarifariaItinerario.ClasseTarifaria_Id = ClasseTarifaria.Id) AS ExisteItinerario"
    "        FROM ClasseTarifaria"
    "       WHERE ClasseTarifaria.Confirmado = 1 AND ClasseTarifaria.DataVigenciaInicial <= :Data"
    "         AND ClasseTarifaria.DataVigenciaFinal >= :Data) AS Consulta"
    " LEFT JOIN ClasseTarifariaLinha ON ClasseTarifariaLinha.ClasseTarifaria_Id = Consulta.Id"
    " LEFT JOIN ClasseTarifariaItinerario ON ClasseTarifariaItinerario.ClasseTarifaria_Id = Consulta.Id"
    " LEFT JOIN Seccionamento AS Origem ON Origem.Codigo = :Origem_Codigo"
    " LEFT JOIN Localidade AS LocalidadeOrigem ON LocalidadeOrigem.Id = Origem.Localidade_Id"
    " LEFT JOIN UF AS UFOrigem ON UFOrigem.Id = LocalidadeOrigem.UF_Id"
    " LEFT JOIN Seccionamento AS Destino ON Destino.Codigo = :Destino_Codigo"
    " LEFT JOIN Localidade AS LocalidadeDestino ON LocalidadeDestino.Id = Destino.Localidade_Id"
    " LEFT JOIN UF AS UFDestino ON UFDestino.Id = LocalidadeDestino.UF_Id"
    " WHERE (Consulta.TipoTrecho = 'Ambos'"
    "        OR (Consulta.TipoTrecho = 'Estadual' AND UFOrigem.Id = UFDestino.Id)"
    "        OR (IFNULL(Consulta.TipoTrecho, '') NOT IN ('Ambos', 'Estadual') AND UFOrigem.Id <> UFDestino.Id))"
    "   AND (NOT Consulta.ExisteLinha OR ClasseTarifariaLinha.Linha_Id = :Linha_Id)"
    "   AND (NOT Consulta.ExisteItinerario"
    "        OR (ClasseTarifariaItinerario.Seccionamento_Id_Inicial IN (Origem.Id, Destino.Id)"
    "            AND ClasseTarifariaItinerario.Seccionamento_Id_Final IN (Destino.Id, Origem.Id)))"
    " LIMIT 1";

} // namespace horarios
