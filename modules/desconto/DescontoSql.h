#pragma once
// The calls of the discount routines, shared by the discount module and the fare engine that price a
// leg with them: the effective or limit rule (Proc_ConsDesconto1), the discounted fare
// (Proc_ConsTarifaDesconto_DS) and the per-seat discounts of a trip (Proc_ConsDescontoPoltrona, whose
// rows are read back from its table on the same connection).
#include "platform/db/Query.h"

namespace desconto_sql {

inline constexpr const char* kConsDesconto1 =
    "CALL Proc_ConsDesconto1(:Desconto_Tipo, :DataVenda, :DataViagem, :Linha_Codigo, :DataSaida, :HoraSaida,"
    " :Horario_Sentido, :Origem_Codigo, :Destino_Codigo, :Embarque_Codigo, :Desembarque_Codigo, :Agencia_Codigo,"
    " :TipoVeiculo_Id, :Funcionario_Id, :Poltrona, :Tarifa, :ExclusivoWEB, :ExclusivoConexao, :VendaCasada,"
    " :TipoAproveitamento)";

inline constexpr const char* kConsTarifaDesconto =
    "CALL Proc_ConsTarifaDesconto_DS(:Tarifa_Real, :Tarifa_DesctoRecurso, :Descto_TipoTarifa,"
    " :Descto_Percentagem, :Descto_ValorTarifa, :Descto_ValorLiquido, :Descto_ValorCheio)";

inline constexpr const char* kConsDescontoPoltrona =
    "CALL Proc_ConsDescontoPoltrona(:Desconto_Tipo, :DataVenda, :DataViagem, :Linha_Codigo, :DataSaida,"
    " :HoraSaida, :Horario_Sentido, :Origem_Codigo, :Destino_Codigo, :Embarque_Codigo, :Desembarque_Codigo,"
    " :Agencia_Codigo, :TipoVeiculo_Id, :Funcionario_Id, 0)";

inline constexpr const char* kLerDescontoPoltrona = "SELECT * FROM Proc_ConsDescontoPoltrona";

// Opens the per-seat discounts of the routine call bound on `q`: the rows a search read ahead for its
// trips, else the call run and its table read back on the same connection.
inline void AbrirDescontosPoltrona(db::Query& q)
{
    if (q.AbrirSeGuardada())
        return;
    q.ExecSQL();
    q.Close();
    q.Params().Clear();
    q.SetSQL(kLerDescontoPoltrona);
    q.Open();
}

} // namespace desconto_sql
