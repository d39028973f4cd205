#pragma once
// The schedule search with plain arguments: its discount calls and its final walk.
#include <cstdint>
#include <vector>

namespace data {
class TDataSet;
}

namespace horarios {

// The search's own calls of the discount rule and of the per-seat discounts of a trip (read ahead for
// all its trips, modules/horarios/LeiturasAntecipadas.cpp).
inline constexpr const char* kDescontoV3 =
    "CALL Proc_ConsDesconto1(  :Desconto_Tipo,   :DataVenda,   :DataViagem,   :Linha_Codigo,   :DataSaida,   "
    ":HoraSaida,   :Horario_Sentido,   :Origem_Codigo,   :Destino_Codigo,   :Embarque_Codigo,   :Desembarque_Codigo,   "
    ":Agencia_Codigo,   :TipoVeiculo_Id,   :Funcionario_Id,   :Poltrona,   :Tarifa,   :ExclusivoWEB,   "
    ":ExclusivoConexao,   :VendaCasada,   :TipoAproveitamento);";
inline constexpr const char* kDescontoPoltronaV3 =
    "CALL Proc_ConsDescontoPoltrona(  :Desconto_Tipo,   :DataVenda,   :DataViagem,   :Linha_Codigo,   :DataSaida,   "
    ":HoraSaida,   :Horario_Sentido,   :Origem_Codigo,   :Destino_Codigo,   :Embarque_Codigo,   :Desembarque_Codigo,   "
    ":Agencia_Codigo,   :TipoVeiculo_Id,   :Funcionario_Id,   0);";

// Deletes every connection row (Conexao_Id above 0) whose first trip (Viagem_Id) is one of the direct
// trips of the same search, so that a connection starting with a trip offered directly is not
// offered. A trip id of 0 (a schedule whose trip is not yet made) never matches. The list is sorted
// once, then searched per row.
void RemoverConexoesDeViagensDiretas(data::TDataSet& registro, std::vector<std::int32_t> viagensDiretas);

} // namespace horarios
