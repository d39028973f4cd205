#pragma once
// SQL shared by the ALP seat families (the reservation conversion and the attendance load).
#include "host/uImpressoEstoque.h"

#include <string>

namespace alp {

// The ticket type of an ALP sold at an agency, by phone or on the web: "11" for an elderly ALP, else
// by its kind (exact texts); empty for any other kind.
inline std::string TipoBilheteAlp(bool idoso, const std::string& tipo)
{
    if (idoso) return "11";
    if (tipo == "Agência") return "03";
    if (tipo == "Televenda") return "12";
    if (tipo == "Internet") return "15";
    return {};
}

// The refusal of an ALP whose kind gives no ticket type.
inline std::string SemTipoBilhete(const std::string& tipo) { return "Tipo de ALP sem tipo de bilhete definido: " + tipo; }

// The agency code (Agencia), the seller's employee code (Operador) and DataOperacao of sale :Venda_Id.
inline const char* const kSqlVendaDaConversao =
    "SELECT S.Codigo AS Agencia, PF.CodigoSAT AS Operador, V.DataOperacao FROM Venda V"
    " LEFT JOIN Seccionamento S ON S.Id = V.Seccionamento_Id"
    " LEFT JOIN PessoaFuncionario PF ON PF.Pessoa_Id = V.Pessoa_Id_Vendedor"
    " WHERE V.Id = :Venda_Id ORDER BY PF.Id LIMIT 1";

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

// The legs of ALP :Alp_Id by their four agency codes, with the seats of each that sale :Venda_Id has
// not yet issued on a printed form (QtdPendente); only legs with seats left.
inline std::string SqlPendentesDaVenda()
{
    return "SELECT Origem.Codigo AS CodOrig, Destino.Codigo AS CodDes, Embarque.Codigo AS CodEmb, Desembarque.Codigo AS Desemb,"
           " SUM(AP.Quantidade) AS Quantidade, SUM(AP.Quantidade) - " +
           SqlImpressasDaVenda("Origem.Codigo", "Destino.Codigo", "Embarque.Codigo", "Desembarque.Codigo") +
           " AS QtdPendente FROM ALPPassagem AP" + kSqlParadasItinerario +
           " WHERE AP.ALP_Id = :Alp_Id"
           " GROUP BY Origem.Codigo, Destino.Codigo, Embarque.Codigo, Desembarque.Codigo"
           " HAVING QtdPendente > 0";
}

} // namespace alp
