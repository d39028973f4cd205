#pragma once
// SQL shared by the ALP seat families (the reservation conversion and the attendance load).
#include "host/uImpressoEstoque.h"

#include <string>

namespace alp {

// The itinerary AP's four stops as Origem, Destino, Embarque and Desembarque (Seccionamento rows; its
// AlpPassagemRecurso as R), each NULL when missing.
inline const std::string kSqlParadasItinerario =
    " LEFT JOIN AlpPassagemRecurso R ON R.AlpPassagem_Id = AP.Id"
    " LEFT JOIN Seccionamento Origem ON Origem.Id = AP.Seccionamento_Id_Origem"
    " LEFT JOIN Seccionamento Destino ON Destino.Id = AP.Seccionamento_Id_Destino"
    " LEFT JOIN Seccionamento Embarque ON Embarque.Id = R.Seccionamento_Id_Embarque"
    " LEFT JOIN Seccionamento Desembarque ON Desembarque.Id = R.Seccionamento_Id_Desembarque";

// The tickets of sale :Venda_Id issued on pre-printed forms (sale item, form, company, model, series and
// number, legacy ticket) whose origin, destination, boarding and alighting codes are the four given
// SQL expressions.
inline std::string SqlImpressasDaVenda(const std::string& origem, const std::string& destino, const std::string& embarque,
                                       const std::string& desembarque)
{
    return "(SELECT COUNT(*) FROM VendaItem VI JOIN ProdutoIndividual PI ON PI.Id = VI.ProdutoIndividual_Id"
           " JOIN Produto ON Produto.Id = PI.Produto_Id" ZU_PRODUTO_IMPRESSO
           " JOIN MyOrb.MSGPA50 M ON M.Codigo = LPAD(PessoaEmpresa.Codigo, 5, '0')"
           "  AND M.Modelo = LPAD(ModeloImpresso.Codigo, 10, ' ') AND M.Serie = LPAD(SerieImpresso.Codigo, 5, ' ')"
           "  AND M.Bilhete = LPAD(PI.Numero, 10, '0')"
           " WHERE VI.Venda_Id = :Venda_Id AND M.CodOrig = " + origem + " AND M.CodDes = " + destino +
           " AND M.CodEmb = " + embarque + " AND M.Desemb = " + desembarque + ")";
}

} // namespace alp
