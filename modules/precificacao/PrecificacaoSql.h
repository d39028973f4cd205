#pragma once
// The rule checks of the fare engine that a search asks for each of its trips, shared with the search's
// reads ahead of them (modules/horarios/LeiturasAntecipadas.cpp).
#include "platform/db/Query.h"

#include <cstdint>

namespace precificacao_sql {

// An id that the rule checks take as "none given" when it is 0.
inline void LigarIdOuNulo(db::Query& q, const char* nome, std::int32_t id)
{
    db::TParam& p = q.ParamByName(nome);
    p.DataType = data::ftInteger;
    if (id == 0)
        p.Clear();
    else
        p.SetAsInteger(id);
}

inline constexpr const char* kFuncAtiva =
    "SELECT Func_ConsPrecificacaoAtiva(:VendaData, :ViagemData, :Origem_Id, :Destino_Id, :Embarque_Id,"
    " :Desembarque_Id, :Agencia_Id, :Linha_Id, :Horario_Id, :Viagem_Id, :Categoria_Id, :CanalVenda)"
    " AS ExistePrecificacao";

inline constexpr const char* kProcVedidIrir =
    "CALL Proc_ConsPrecificacaoVedidirir(:VendaData, :ViagemData, :Linha_Id, :Horario_Id, :Viagem_Id, :Origem_Id,"
    " :Destino_Id, :Embarque_Id, :Desembarque_Id, :Categoria_Id, :Agencia_Id, :Funcionario_Id)";

} // namespace precificacao_sql
