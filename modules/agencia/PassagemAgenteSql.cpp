// SQL pieces shared by the ticket, refund and substitution lists of an agent's cash-up.
#include "modules/agencia/PassagemAgenteSql.h"

namespace agencia {

// Builds SQL text for other statements to embed: a ticket's full value net of discounts, its sale,
// and filters by period and agent. Table aliases and columns are inserted as given, and the
// filters expect :DataInicio, :DataFim and :Agente_Codigo to be bound.
std::string ValorCheio(const std::string& p, const std::string& c, bool comTaxaServico)
{
    const std::string d = "Desconto" + p;
    return "(IFNULL(" + p + ".Tarifa, 0) + IFNULL(" + c + ".IntermediacaoValor, 0)" +
           (comTaxaServico ? " + IFNULL(" + c + ".TaxaServicoValor, 0)" : std::string()) + " + IFNULL(" + p +
           ".Seguro, 0) + IFNULL(" + p + ".Balsa, 0) + IFNULL(" + p + ".Pedagio, 0) + IFNULL(" + p +
           ".TaxaEmb, 0) - IFNULL((SELECT SUM(" + d + ".ValorDesconto) FROM MyOrb.DescontoItem AS " + d + " WHERE " + d +
           ".Empresa = " + p + ".Codigo AND " + d + ".Modelo = TRIM(" + p + ".Modelo) AND " + d + ".Serie = TRIM(" + p +
           ".Serie) AND " + d + ".Bilhete = " + p + ".Bilhete), 0))";
}

std::string VendaDaPassagem(const std::string& p)
{
    // COALESCE takes the first item table that knows the ticket; MIN keeps each subquery to one
    // value.
    return "COALESCE((SELECT MIN(ItemVI.Venda_Id) FROM VendaItem AS ItemVI WHERE ItemVI.MSGPA50_Id = " + p +
           ".Id), (SELECT MIN(ItemBPe.Venda_Id) FROM VendaItemBPe AS ItemBPe WHERE ItemBPe.MSGPA50_Id = " + p +
           ".Id), (SELECT MIN(ItemECF.Venda_Id) FROM VendaItemECF AS ItemECF WHERE ItemECF.MSGPA50_Id = " + p +
           ".Id))";
}

std::string Periodo(const std::string& coluna)
{
    // Half-open range: with day 3 as DataFim, times up to the end of day 3 count. The leading AND
    // needs a condition before it.
    return " AND " + coluna + " >= :DataInicio AND " + coluna + " < :DataFim + INTERVAL 1 DAY";
}

std::string AgentePessoa(const std::string& pessoa)
{
    // EXISTS filters without multiplying rows.
    return " AND EXISTS (SELECT 1 FROM PessoaFuncionario AS FuncionarioDoFiltro WHERE FuncionarioDoFiltro.Pessoa_Id = " +
           pessoa + " AND FuncionarioDoFiltro.CodigoSAT = :Agente_Codigo)";
}

} // namespace agencia
