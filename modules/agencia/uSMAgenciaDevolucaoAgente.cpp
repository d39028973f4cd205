// The section of an agent's cash-up where money goes back or changes hands after the sale: ticket
// refunds in their situations, re-markings and substitutions with their differences. Read-only; every
// caller value is bound.
#include "common/ZuDialogs.h"
#include "host/uSMContainer.h"
#include "modules/agencia/AcertoAgente.h"
#include "modules/agencia/PassagemAgenteSql.h"
#include "modules/agencia/uSMAgencia.h"

#include <string>

using agencia::AgentePessoa;
using agencia::Periodo;

namespace {

// The refund lists differ in their situation test, in where agency, agent and period are read, and in
// the columns they show after the ticket's values.
enum class Devolucao { Agente, Credito, Dinheiro, SCDEmitido, SCDBaixado, Solicitacao };

// The first card-operator transaction "Devolução" of a sale, else 0.
std::string TransacaoDevolucao(const std::string& venda)
{
    // The argument is a SQL expression, not a sale number: it is placed in the text and evaluated
    // for each row of the outer query. A sale that resolves to null matches nothing and so also
    // gives 0.
    return "IFNULL((SELECT TransacaoDevolucao.Id FROM VendaTransacaoCartao AS TransacaoDevolucao"
           " WHERE TransacaoDevolucao.Venda_Id = " +
           venda + " AND TransacaoDevolucao.Tipo = 'Devolução' ORDER BY TransacaoDevolucao.Id LIMIT 1), 0)";
}

// The first card-operator transaction "Venda" of a sale, else 0.
std::string TransacaoVenda(const std::string& venda)
{
    // Works like TransacaoDevolucao, with the sale given as a column expression of the surrounding
    // query; the lowest id wins when a sale has several such transactions.
    return "IFNULL((SELECT TransacaoVenda.Id FROM VendaTransacaoCartao AS TransacaoVenda WHERE TransacaoVenda.Venda_Id = " +
           venda + " AND TransacaoVenda.Tipo = 'Venda' ORDER BY TransacaoVenda.Id LIMIT 1), 0)";
}

// The ticket's insurance: its own Seguro plus the fare of its travel-insurance ticket (the linked
// ticket of its first link of type 11).
const std::string kSeguro =
    "(IFNULL(Passagem.Seguro, 0) + IFNULL((SELECT PassagemSeguro.Tarifa FROM MyOrb.PassagemVinculo AS VinculoSeguro"
    " JOIN MyOrb.MSGPA50 AS PassagemSeguro ON PassagemSeguro.Id = VinculoSeguro.Passagem_Id_Vinculada"
    " WHERE VinculoSeguro.Passagem_Id_Principal = Passagem.Id AND VinculoSeguro.Tipo = 11"
    " ORDER BY VinculoSeguro.Id LIMIT 1), 0))";

// Fare, intermediation and service fee of the ticket, the complement's values counting 0.
const std::string kTarifaCheia =
    "(IFNULL(Passagem.Tarifa, 0) + IFNULL(Complemento.IntermediacaoValor, 0) + IFNULL(Complemento.TaxaServicoValor, 0))";

// Builds the statement in the order columns, joins, conditions, period and markers, with tipo
// choosing the variant at each step. The {seagente:...} and {empresa:...} markers stay in the text
// and are handed to AcertoAgente::Listar with it, so the result is not plain SQL yet.
std::string SqlDevolucao(Devolucao tipo, bool eAgrupar)
{
    // Decides whether the list carries the ticket type column, which the remaining four lists do
    // not show.
    const bool comPassagemTipo = tipo == Devolucao::Credito || tipo == Devolucao::Dinheiro;
    std::string colunas;
    // The credit list first exposes the sale as Numero_Venda and gets its transaction id from an
    // outer query added at the end; the others work it out directly in their first column.
    if (tipo == Devolucao::Credito)
        colunas = "Func_Venda_Id(Passagem.Id) AS Numero_Venda,";
    else
        colunas = TransacaoDevolucao(agencia::VendaDaPassagem("Passagem")) + " AS VendaTransacaoCartao_Id,";
    colunas += " TRIM(Passagem.Codigo) AS Passagem_Codigo, TRIM(Passagem.Modelo) AS Passagem_Modelo,"
               " TRIM(Passagem.Serie) AS Passagem_Serie,";
    if (comPassagemTipo) colunas += " Passagem.TipoBilh AS Passagem_Tipo,";
    // Total adds fare, intermediation, service fee, insurance, TaxaEmb, Balsa and Pedagio. With
    // 100, 5, 3, 2, 4, 0 and 1 it gives 115. kSeguro appears both as a column and inside the sum,
    // so the two use the same insurance value.
    colunas += " Passagem.Bilhete AS Passagem_Bilhete, Passagem.Poltrona AS Passagem_Poltrona,"
               " Passagem.CodLin AS Passagem_Linha, Passagem.CodOrig AS Passagem_Origem, Passagem.CodDes AS Passagem_Destino,"
               " IFNULL(Complemento.IntermediacaoValor, 0) AS Passagem_IntermediacaoValor,"
               " IFNULL(Complemento.TaxaServicoValor, 0) AS Passagem_TaxaServicoValor,"
               " Passagem.Tarifa AS Passagem_Tarifa, Passagem.TaxaEmb AS Passagem_TaxaEmb, " +
               kSeguro +
               " AS Passagem_Seguro, Passagem.Pedagio AS Passagem_Pedagio, Passagem.Balsa AS Passagem_Balsa,"
               " Passagem.Tarifa + IFNULL(Complemento.IntermediacaoValor, 0) + IFNULL(Complemento.TaxaServicoValor, 0) + " +
               kSeguro +
               " + Passagem.TaxaEmb + Passagem.Balsa + Passagem.Pedagio AS Total,"
               " Devolucao.DataRegistro, Devolucao.HoraRegistro,";
    // The fine: the refund's own when it is charged, else 5 % of fare, intermediation and service fee.
    const std::string multa = " CASE WHEN Devolucao.CobrarMulta = 1 THEN IFNULL(Devolucao.ValorMulta, "
                              "Func_DevolucaoCalculaMulta(" +
                              kTarifaCheia + ")) ELSE 0 END AS Multa,";
    // IF turns the flag into a plain 1 or 0; a null flag becomes 0.
    const char* const devolverTaxa = " IF(Devolucao.DevolverTaxaEmb, 1, 0) AS DevolverTaxaEmb";
    // The same two item amounts go out under different names: ValorDinheiro is the agency part and
    // ValorCredito the invoice part. A caller reads them by the names of its own list, so a rename
    // in one branch concerns that list alone.
    switch (tipo) {
    case Devolucao::Credito:
        colunas += multa + " Devolucao.Situacao, Item.ValorDinheiro, Item.ValorCredito, Devolucao.ValorRestituirViaFatura,"
                           " Devolucao.ValorRestituirViaAgencia," +
                   devolverTaxa;
        break;
    case Devolucao::Dinheiro:
        colunas += multa + " Devolucao.Situacao, Item.ValorDinheiro AS RestituicaoViaAgencia,"
                           " Item.ValorCredito AS RestituicaoViaFatura," +
                   devolverTaxa;
        break;
    // Takes the amounts from the refund's header, not from the item, in line with its filter on
    // ValorRestituirViaFatura and with the optional grouping by refund.
    case Devolucao::Solicitacao:
        colunas += " Devolucao.ValorRestituirViaFatura, Devolucao.ValorRestituirViaAgencia, Devolucao.ValorMulta," + multa +
                   " Devolucao.Situacao," + devolverTaxa;
        break;
    // Serves the agent list and both SCD lists, which therefore share one set of columns.
    default:
        colunas += " Devolucao.Situacao, Devolucao.Automatica, Item.ValorCredito AS ValorRestituirViaFatura,"
                   " Item.ValorDinheiro AS ValorRestituirViaAgencia, Devolucao.ValorMulta," +
                   multa + " Devolucao.Situacao," + devolverTaxa;
    }

    // Starts from the refund's items, so a refund of three tickets gives three rows. The
    // complement is the one left join of this base, which is why its values are wrapped in IFNULL;
    // a refund without its user or emitting agent is left out.
    std::string sql = "SELECT " + colunas +
                      " FROM DevolucaoPassagemItem AS Item"
                      " JOIN DevolucaoPassagem AS Devolucao ON Devolucao.Id = Item.DevolucaoPassagem_Id"
                      " JOIN MyOrb.MSGPA50 AS Passagem ON Passagem.Id = Item.MSGPA50_Id"
                      " LEFT JOIN MyOrb.MSGPA50Complemento AS Complemento ON Complemento.MSGPA50_Id = Passagem.Id"
                      " JOIN Usuarios ON Usuarios.IdUser = Devolucao.Usuario_Id"
                      " JOIN Pessoa AS AgenteEmitente ON AgenteEmitente.Id = Devolucao.Pessoa_Id_AgenteEmitente";
    // The agent of the list: the refund's emitting agent, or the employee of the write-off's user.
    std::string agente = "AgenteEmitente.Id";
    // For write-offs the agency, the agent and, further down, the date come from the write-off
    // record. The alias Agencia is defined in both branches because the WHERE clause below relies
    // on it.
    if (tipo == Devolucao::SCDBaixado) {
        sql += " JOIN DevolucaoPassagemBaixaScd AS Baixa ON Baixa.DevolucaoPassagemItem_Id = Item.Id"
               " JOIN Seccionamento AS Agencia ON Agencia.Id = Baixa.Seccionamento_Id"
               " JOIN Usuarios AS UsuarioBaixa ON UsuarioBaixa.IdUser = Baixa.Usuario_Id";
        agente = "UsuarioBaixa.Pessoa_Id_Funcionario";
    } else {
        sql += " JOIN Seccionamento AS Agencia ON Agencia.Id = Devolucao.Seccionamento_Id_AgenciaEmitente";
    }
    // Unconfirmed refunds are kept out of every variant here, before the situation tests are
    // added.
    sql += " WHERE Devolucao.Confirmada = 1 AND Agencia.Codigo = :Agencia_Codigo";
    // Shared by the credit and cash lists: an automatic refund of type 9 whose ticket is linked to
    // another one by a link of type 3 or 10. EXISTS tests for the link without joining it, so a
    // ticket with two such links still gives one row.
    const char* const trocaEmitida =
        " AND Devolucao.Automatica = 1 AND Devolucao.DevolucaoPassagemTipo_Id = 9"
        " AND EXISTS (SELECT 1 FROM MyOrb.PassagemVinculo AS VinculoTroca"
        "  JOIN MyOrb.MSGPA50 AS PassagemTroca ON PassagemTroca.Id = VinculoTroca.Passagem_Id_Vinculada"
        "  WHERE VinculoTroca.Passagem_Id_Principal = Passagem.Id AND VinculoTroca.Tipo IN (3, 10))";
    // The situation test separates the lists. 'SCD' is excluded from the agent list and required
    // by the two SCD lists, so those do not overlap with it. A null Situacao fails the <> and NOT
    // IN tests too, so such a refund is in none of the lists.
    switch (tipo) {
    case Devolucao::Agente: sql += " AND Devolucao.Situacao <> 'SCD'"; break;
    case Devolucao::Credito:
        sql += std::string(" AND Devolucao.Situacao NOT IN ('Solicitação', 'SCD')") + trocaEmitida;
        break;
    case Devolucao::Dinheiro: sql += std::string(" AND Devolucao.Situacao = 'Devolução'") + trocaEmitida; break;
    case Devolucao::SCDEmitido:
    case Devolucao::SCDBaixado: sql += " AND Devolucao.Situacao = 'SCD'"; break;
    // Accepts 'SCD' as well as 'Solicitação', so a refund in situation 'SCD' with an invoice
    // amount other than 0 can be in this list and in an SCD list.
    case Devolucao::Solicitacao:
        sql += " AND Devolucao.Situacao IN ('Solicitação', 'SCD') AND Devolucao.ValorRestituirViaFatura <> 0";
        break;
    }
    // Written-off refunds are selected by the day of the write-off, the others by the day the
    // refund was registered.
    sql += Periodo(tipo == Devolucao::SCDBaixado ? "Baixa.DataBaixa" : "Devolucao.DataRegistro") + "{seagente:" +
           AgentePessoa(agente) + "}{empresa:Passagem.Empresa}";
    // Turns the rows of a refund into one. A refund of three tickets with an invoice amount of
    // 90.00 otherwise repeats the 90.00 three times, and a total over the rows would give 270.00.
    if (tipo == Devolucao::Solicitacao && eAgrupar) sql += " GROUP BY Devolucao.Id";
    // The wrapping comes last, so the period and the markers stay inside the inner query, where
    // the aliases Passagem, Devolucao and AgenteEmitente exist.
    if (tipo == Devolucao::Credito)
        sql = "SELECT Credito.*, " + TransacaoDevolucao("Credito.Numero_Venda") + " AS VendaTransacaoCartao_Id FROM (" +
              sql + ") AS Credito";
    return sql;
}

// Common path of the six refund lists: they differ in tipo and in the text that opens their error
// message. eAgrupar has an effect for Solicitacao only; SqlDevolucao ignores it for the other
// kinds.
rtl::Variant ListaDevolucao(Devolucao tipo, const char* prefixo, const std::string& Agencia_Codigo,
                            const std::string& Agente_Codigo, const std::string& Empresa_Codigo,
                            rtl::TDateTime DataInicio, rtl::TDateTime DataFim, bool eAgrupar = false)
{
    return AcertoAgente::Listar({SqlDevolucao(tipo, eAgrupar), prefixo},
                                {Agencia_Codigo, Agente_Codigo, Empresa_Codigo, DataInicio, DataFim});
}

// The substitution lists: substitutions of valid sales of the agency with a seller, the date of their
// record in the period, agent filter on the seller. The company is not filtered.
std::string SubstituicoesDaAgencia(const std::string& de)
{
    // The caller's text must run from SELECT through FROM, with its own joins if needed, and name
    // the substitution table Registro; that table has to offer Venda_Id and DataHoraRegistro. A
    // cancelled sale is recognised by a row in VendaCancelamento and left out.
    std::string sql = de +
                      " JOIN Venda ON Venda.Id = Registro.Venda_Id"
                      " JOIN Seccionamento AS Agencia ON Agencia.Id = Venda.Seccionamento_Id"
                      " JOIN Pessoa AS Vendedor ON Vendedor.Id = Venda.Pessoa_Id_Vendedor"
                      " WHERE Venda.Confirmada = 1"
                      " AND NOT EXISTS (SELECT 1 FROM VendaCancelamento WHERE VendaCancelamento.Venda_Id = Venda.Id)"
                      " AND Agencia.Codigo = :Agencia_Codigo";
    // Returned while still in the WHERE clause, so callers can append AND tests and then their
    // ORDER BY.
    return sql + Periodo("Registro.DataHoraRegistro") + "{seagente:" + AgentePessoa("Vendedor.Id") + "}";
}

} // namespace

// Covers every situation other than 'SCD', automatic refunds included, with the column Automatica
// to tell them apart.
rtl::Variant TSMAgencia::ListarPassagemDevolucao(const std::string& Agencia_Codigo, const std::string& Agente_Codigo,
                                                 const std::string& Empresa_Codigo, rtl::TDateTime DataInicio,
                                                 rtl::TDateTime DataFim)
{
    return ListaDevolucao(Devolucao::Agente, "Erro ao listar passagens devolvidas do agente: ", Agencia_Codigo,
                          Agente_Codigo, Empresa_Codigo, DataInicio, DataFim);
}

// Lists refunds that are neither 'Solicitação' nor 'SCD' and whose ticket was exchanged, with the
// item's cash and credit amounts next to the header's amounts by invoice and by agency.
rtl::Variant TSMAgencia::ListarPassagemDevolucaoCredito(const std::string& Agencia_Codigo,
                                                        const std::string& Agente_Codigo,
                                                        const std::string& Empresa_Codigo, rtl::TDateTime DataInicio,
                                                        rtl::TDateTime DataFim)
{
    return ListaDevolucao(Devolucao::Credito, "Erro ao listar passagens devolvidas para crédito: ", Agencia_Codigo,
                          Agente_Codigo, Empresa_Codigo, DataInicio, DataFim);
}

// Narrower than the credit list: the situation must be exactly 'Devolução'. A refund that meets
// this also meets the credit list's test, so it can appear in both, and the two should not be
// added together.
rtl::Variant TSMAgencia::ListarPassagemDevolucaoDinheiro(const std::string& Agencia_Codigo,
                                                         const std::string& Agente_Codigo,
                                                         const std::string& Empresa_Codigo, rtl::TDateTime DataInicio,
                                                         rtl::TDateTime DataFim)
{
    // The cash list keeps the credit list's prefix, as the point of sale expects it.
    return ListaDevolucao(Devolucao::Dinheiro, "Erro ao listar passagens devolvidas para crédito: ", Agencia_Codigo,
                          Agente_Codigo, Empresa_Codigo, DataInicio, DataFim);
}

// Seen from the agency that issued the refund, by its registration date. A later write-off does
// not remove a refund from this list, since the query does not look at write-offs.
rtl::Variant TSMAgencia::ListarPassagemDevolucaoSCDEmitido(const std::string& Agencia_Codigo,
                                                           const std::string& Agente_Codigo,
                                                           const std::string& Empresa_Codigo, rtl::TDateTime DataInicio,
                                                           rtl::TDateTime DataFim)
{
    return ListaDevolucao(Devolucao::SCDEmitido, "Erro ao listar passagens devolvidas scd (emitidas) do agente: ",
                          Agencia_Codigo, Agente_Codigo, Empresa_Codigo, DataInicio, DataFim);
}

// Seen from the agency that wrote the refund off. One issued on the 3rd at agency A and written
// off on the 10th at agency B is in A's issued list for the 3rd and in B's list here for the 10th.
// The agent is the employee behind the user of the write-off.
rtl::Variant TSMAgencia::ListarPassagemDevolucaoSCDBaixado(const std::string& Agencia_Codigo,
                                                           const std::string& Agente_Codigo,
                                                           const std::string& Empresa_Codigo, rtl::TDateTime DataInicio,
                                                           rtl::TDateTime DataFim)
{
    return ListaDevolucao(Devolucao::SCDBaixado, "Erro ao listar passagens devolvidas scd (baixadas) do agente: ",
                          Agencia_Codigo, Agente_Codigo, Empresa_Codigo, DataInicio, DataFim);
}

// With eAgrupar a refund appears once; without it, once per ticket. The amounts by invoice and by
// agency belong to the refund, so they should be summed over the grouped form.
rtl::Variant TSMAgencia::ListarPassagemDevolucaoSolicitacao(const std::string& Agencia_Codigo,
                                                            const std::string& Agente_Codigo,
                                                            const std::string& Empresa_Codigo,
                                                            rtl::TDateTime DataInicio, rtl::TDateTime DataFim,
                                                            bool eAgrupar)
{
    return ListaDevolucao(Devolucao::Solicitacao, "Erro ao listar as solicitações do agente: ", Agencia_Codigo,
                          Agente_Codigo, Empresa_Codigo, DataInicio, DataFim, eAgrupar);
}

// One row per re-marked ticket of confirmed, uncancelled sales of type 'Venda'. A ticket that has
// a link of type 9 to a ticket of type '25' is left out.
rtl::Variant TSMAgencia::ListarRemarcacaoAgente(const std::string& Agencia_Codigo, const std::string& Agente_Codigo,
                                                const std::string& Empresa_Codigo, rtl::TDateTime DataInicio,
                                                rtl::TDateTime DataFim)
{
    std::string sql =
        "SELECT " + TransacaoVenda("Venda.Id") +
        " AS VendaTransacaoCartao_Id,"
        " TRIM(Passagem.Codigo) AS Passagem_Codigo, TRIM(Passagem.Modelo) AS Passagem_Modelo,"
        " TRIM(Passagem.Serie) AS Passagem_Serie, Passagem.Bilhete AS Passagem_Bilhete,"
        " Passagem.Poltrona AS Passagem_Poltrona, Passagem.CodLin AS Passagem_Linha, Passagem.CodOrig AS Passagem_Origem,"
        " Passagem.CodDes AS Passagem_Destino, Remarcacao.Valor,"
        " IF(EXISTS (SELECT 1 FROM VendaRemarcacao AS DaVenda WHERE DaVenda.Venda_Id = Venda.Id), 'Remarcação', Venda.Tipo)"
        "  AS Tipo, Venda.DataRegistro, Venda.HoraRegistro"
        " FROM VendaRemarcacao AS Remarcacao"
        " JOIN Venda ON Venda.Id = Remarcacao.Venda_Id"
        " JOIN Seccionamento AS Agencia ON Agencia.Id = Venda.Seccionamento_Id"
        " JOIN Pessoa AS Vendedor ON Vendedor.Id = Venda.Pessoa_Id_Vendedor"
        " JOIN MyOrb.MSGPA50 AS Passagem ON Passagem.Id = Remarcacao.Msgpa50_Id"
        " WHERE Venda.Confirmada = 1"
        " AND NOT EXISTS (SELECT 1 FROM VendaCancelamento WHERE VendaCancelamento.Venda_Id = Venda.Id)"
        " AND Venda.Tipo = 'Venda' AND Agencia.Codigo = :Agencia_Codigo"
        " AND NOT EXISTS (SELECT 1 FROM MyOrb.PassagemVinculo AS VinculoReceita"
        "  JOIN MyOrb.MSGPA50 AS Receita ON Receita.Id = VinculoReceita.Passagem_Id_Vinculada"
        "  WHERE VinculoReceita.Passagem_Id_Principal = Passagem.Id AND VinculoReceita.Tipo = 9 AND Receita.TipoBilh = '25')";
    // The agent filter applies to the seller of the sale and the company filter to the ticket.
    // ORDER BY has to follow the markers, as they stand in the WHERE clause.
    sql += Periodo("Venda.DataRegistro") + "{seagente:" + AgentePessoa("Vendedor.Id") +
           "}{empresa:Passagem.Empresa} ORDER BY Remarcacao.Id";
    return AcertoAgente::Listar({sql, "Erro ao gerar ListarRemarcacaoAgente: "},
                                {Agencia_Codigo, Agente_Codigo, Empresa_Codigo, DataInicio, DataFim});
}

// Returns the table's rows for one sale in the order of their ids, without the confirmation and
// cancellation tests of the agent lists; an unknown sale matches no rows.
rtl::Variant TSMAgencia::ListarRemarcacaoPorVenda(std::int32_t pVenda_Id)
{
    return KorvaneServidor->ResultOleVariant("SELECT * FROM VendaRemarcacao WHERE Venda_Id = :pVenda_Id ORDER BY Id",
                                             {{"pVenda_Id", rtl::Variant(pVenda_Id)}});
}

// The counterpart of ListarRemarcacaoPorVenda for substitutions: the bare rows of one sale, with
// or without a waiver and whatever the sign of their difference.
rtl::Variant TSMAgencia::ListarSubstituicaoPorVenda(std::int32_t pVenda_Id)
{
    return KorvaneServidor->ResultOleVariant("SELECT * FROM VendaSubstituicao WHERE Venda_Id = :pVenda_Id ORDER BY Id",
                                             {{"pVenda_Id", rtl::Variant(pVenda_Id)}});
}

// Takes substitutions without a waiver and with a negative difference; one of -15.00 is listed,
// one of 0 or 15.00 is not. The test on SubstituicaoIsencao_Id is the opposite of the one in
// ListarVendaSubstituicaoIsenta, so no substitution is in both lists.
rtl::Variant TSMAgencia::ListarVendaSubstituicao(const std::string& Agencia_Codigo, const std::string& Agente_Codigo,
                                                 const std::string& /*Empresa_Codigo*/, rtl::TDateTime DataInicio,
                                                 rtl::TDateTime DataFim)
{
    const std::string sql =
        SubstituicoesDaAgencia("SELECT " + TransacaoVenda("Registro.Venda_Id") +
                                   " AS VendaTransacaoCartao_Id, Registro.ValorDiferenca, Registro.ValorRestituirViaFatura,"
                                   " Registro.ValorRestituirViaAgencia, Registro.ValorRecebido"
                                   " FROM VendaSubstituicao AS Registro") +
        " AND Registro.SubstituicaoIsencao_Id IS NULL AND Registro.ValorDiferenca < 0 ORDER BY Registro.Id";
    return AcertoAgente::Listar({sql}, {Agencia_Codigo, Agente_Codigo, "", DataInicio, DataFim});
}

// The link of the substitution leads to both tickets: its principal ticket is the old one and the
// linked ticket the new one. The difference is worked out here from the tickets' values as new
// minus old, so a dearer new ticket gives a positive amount.
rtl::Variant TSMAgencia::ListarVendaSubstituicaoIsenta(const std::string& Agencia_Codigo,
                                                       const std::string& Agente_Codigo,
                                                       const std::string& /*Empresa_Codigo*/,
                                                       rtl::TDateTime DataInicio, rtl::TDateTime DataFim)
{
    // p is the alias of a ticket and c that of its complement, which may be missing and then
    // counts 0. The outer parentheses matter for the subtraction: with 120 + 10 for the new ticket
    // and 100 + 10 for the old one the difference is 20, while without them the old ticket's 10
    // would be added and give 40.
    auto valor = [](const char* p, const char* c) {
        return std::string("(") + p + ".Tarifa + IFNULL(" + c + ".IntermediacaoValor, 0) + IFNULL(" + c +
               ".TaxaServicoValor, 0) + " + p + ".TaxaEmb + " + p + ".Seguro + " + p + ".Balsa + " + p + ".Pedagio)";
    };
    // CONCAT_WS skips null parts, so a ticket without a series still gets a readable text; CONCAT
    // would make the whole text null.
    auto identidade = [](const char* p) {
        return std::string("CONCAT_WS(' | ', ") + p + ".Codigo, TRIM(" + p + ".Modelo), TRIM(" + p + ".Serie), " + p +
               ".Bilhete)";
    };
    const std::string sql =
        SubstituicoesDaAgencia(
            "SELECT IFNULL(Isencao.eDiferenca, 0) AS eDiferenca, IFNULL(Isencao.eMulta, 0) AS eMulta, " +
                identidade("Antiga") + " AS Passagem_Antiga, " + identidade("Nova") + " AS Passagem_Nova, " +
                valor("Antiga", "ComplementoAntiga") + " AS Antiga, " + valor("Nova", "ComplementoNova") + " AS Nova, " +
                valor("Nova", "ComplementoNova") + " - " + valor("Antiga", "ComplementoAntiga") +
                " AS Diferenca"
                " FROM VendaSubstituicao AS Registro"
                " JOIN MyOrb.PassagemVinculo AS Vinculo ON Vinculo.Id = Registro.PassagemVinculo_Id"
                " JOIN MyOrb.MSGPA50 AS Antiga ON Antiga.Id = Vinculo.Passagem_Id_Principal"
                " JOIN MyOrb.MSGPA50 AS Nova ON Nova.Id = Vinculo.Passagem_Id_Vinculada"
                " LEFT JOIN MyOrb.MSGPA50Complemento AS ComplementoAntiga ON ComplementoAntiga.MSGPA50_Id = Antiga.Id"
                " LEFT JOIN MyOrb.MSGPA50Complemento AS ComplementoNova ON ComplementoNova.MSGPA50_Id = Nova.Id"
                " LEFT JOIN SubstituicaoIsencao AS Isencao ON Isencao.Id = Registro.SubstituicaoIsencao_Id") +
        " AND Registro.SubstituicaoIsencao_Id IS NOT NULL ORDER BY Registro.Id";
    return AcertoAgente::Listar({sql}, {Agencia_Codigo, Agente_Codigo, "", DataInicio, DataFim});
}

// Reads its own table, VendaSubstituicaoRequisitada, and returns one amount per record. It tests
// neither waiver nor difference, so the agency, the seller, the period and the validity of the
// sale are its only filters.
rtl::Variant TSMAgencia::ListarVendaSubstituicaoRequisitada(const std::string& Agencia_Codigo,
                                                            const std::string& Agente_Codigo,
                                                            const std::string& /*Empresa_Codigo*/,
                                                            rtl::TDateTime DataInicio, rtl::TDateTime DataFim)
{
    const std::string sql =
        SubstituicoesDaAgencia("SELECT Registro.Valor FROM VendaSubstituicaoRequisitada AS Registro") + " ORDER BY Registro.Id";
    return AcertoAgente::Listar({sql}, {Agencia_Codigo, Agente_Codigo, "", DataInicio, DataFim});
}
