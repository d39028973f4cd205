#pragma once
// The derived amounts of the ALP record, written once and used wherever they appear, as SQL
// expressions over the alias of an itinerary (`p`, a row of ALPPassagem) or of an ALP (`a`, a row of ALP).
// NULL amounts count as 0; a NULL discount Tipo is of no kind, and a ticket whose SitBilh is NULL is not
// in force. Money comes out as DECIMAL(18,4).
//
//   1. itinerary value        Func_ALPValor_Itinerario: (Tarifa + Seguro + TaxaEmbarque + its additional
//                             charges - its discounts) x Quantidade
//   2. senior itinerary value the same sum (the discounts and the charges summed, so that several rows
//                             of either give a defined value)
//   3. passages total         Func_ALPValor_TotalPassagens: the sum of 1 over the ALP's itineraries, 0
//                             without any; rounded to 2 decimals (halves away from zero) for a senior ALP
//   4. ALP total              ValorDinheiro + passages total + ValorDespesa - ValorDesconto
//   5. itinerary total shown  (Tarifa - DescontoRecurso - DescontoEfetivo - DescontoLimite + Seguro +
//                             Adicional + TaxaEmbarque) x Quantidade, the discounts summed by Tipo
//   6. route of the other system: origin and destination agencies both with SeccionamentoViarota
//                             ConsultarViarota 1
//   7. pending quantity       Quantidade - its issued tickets (ALPPassagemEmitida) in force (SitBilh "N")
#include <string>

namespace alp {

inline std::string Dinheiro(const std::string& expr) { return "CAST(" + expr + " AS DECIMAL(18,4))"; }

// The sum of the itinerary's additional charges.
inline std::string SqlAdicional(const std::string& p)
{
    return Dinheiro("IFNULL((SELECT SUM(Adicional.Valor) FROM ALPPassagemAdicional Adicional"
                    " WHERE Adicional.ALPPassagem_Id = " + p + ".Id), 0)");
}

// The sum of the itinerary's discounts of one Tipo ("Recurso", "Efetivo", "Limite").
inline std::string SqlDesconto(const std::string& p, const std::string& tipo)
{
    return Dinheiro("IFNULL((SELECT SUM(Desconto.Valor) FROM ALPPassagemDesconto Desconto"
                    " WHERE Desconto.ALPPassagem_Id = " + p + ".Id AND Desconto.Tipo = '" + tipo + "'), 0)");
}

// 1 and 2.
inline std::string SqlValorItinerario(const std::string& p) { return "Func_ALPValor_Itinerario(" + p + ".Id)"; }

// 3.
inline std::string SqlTotalPassagens(const std::string& a) { return "Func_ALPValor_TotalPassagens(" + a + ".Id)"; }

// 4, with the passages total already computed as `totalPassagens`.
inline std::string SqlTotalAlp(const std::string& a, const std::string& totalPassagens)
{
    return Dinheiro("IFNULL(" + a + ".ValorDinheiro, 0) + IFNULL(" + totalPassagens + ", 0) + IFNULL(" + a +
                    ".ValorDespesa, 0) - IFNULL(" + a + ".ValorDesconto, 0)");
}

// 5.
inline std::string SqlTotalItinerario(const std::string& p)
{
    return Dinheiro("(IFNULL(" + p + ".Tarifa, 0) - " + SqlDesconto(p, "Recurso") + " - " + SqlDesconto(p, "Efetivo") +
                    " - " + SqlDesconto(p, "Limite") + " + IFNULL(" + p + ".Seguro, 0) + " + SqlAdicional(p) +
                    " + IFNULL(" + p + ".TaxaEmbarque, 0)) * IFNULL(" + p + ".Quantidade, 0)");
}

// 6: 1 for a route of the other ticketing system, else 0.
inline std::string SqlRotaOutroSistema(const std::string& p)
{
    return "(EXISTS (SELECT 1 FROM SeccionamentoViarota Viarota WHERE Viarota.Seccionamento_Id = " + p +
           ".Seccionamento_Id_Origem AND Viarota.ConsultarViarota = 1)"
           " AND EXISTS (SELECT 1 FROM SeccionamentoViarota Viarota WHERE Viarota.Seccionamento_Id = " + p +
           ".Seccionamento_Id_Destino AND Viarota.ConsultarViarota = 1))";
}

// 7.
inline std::string SqlQtdPendente(const std::string& p)
{
    return "(IFNULL(" + p + ".Quantidade, 0) - (SELECT COUNT(*) FROM ALPPassagemEmitida Emitida"
           " JOIN MyOrb.MSGPA50 Bilhete ON Bilhete.Id = Emitida.MSGPA50_Id"
           " WHERE Emitida.ALPPassagem_Id = " + p + ".Id AND Bilhete.SitBilh = 'N'))";
}

} // namespace alp
