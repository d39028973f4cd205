// The ticket section of an agent's or collector's cash-up: the tickets sold in the period with each
// payment form's share in every ticket, the collector sales, the substituted tickets and the tickets
// of one sale. Read-only; every caller value is bound.
#include "common/ZuDialogs.h"
#include "host/uSMContainer.h"
#include "modules/agencia/AcertoAgente.h"
#include "modules/agencia/PassagemAgenteSql.h"
#include "modules/agencia/uSMAgencia.h"
#include "platform/db/Query.h"
#include "platform/rtl/StrUtils.h"

#include <string>

using agencia::AgentePessoa;
using agencia::Periodo;
using agencia::ValorCheio;

namespace {

// Error texts that go with the SQL into AcertoAgente::Listar. ListarPassagemCobrador passes
// nullptr in that place and ListarVendas leaves it out.
const char* const kErroPassagemAgente = "Erro ao listar passagens do agente: ";
const char* const kErroPassagemVinculo = "Erro ao listar passagens vinculadas do agente: ";

// A valid sale: confirmed and not cancelled.
const std::string kVendaValida =
    "Venda.Confirmada = 1 AND NOT EXISTS (SELECT 1 FROM VendaCancelamento WHERE VendaCancelamento.Venda_Id = Venda.Id)";

// The surcharge of the ticket's requested-ticket row, else 0.
std::string Acrescimo(const std::string& p)
{
    // p is a table alias pasted into the SQL, so it must be a fixed name from this code and never
    // a caller's value. The four key columns together identify the ticket. ORDER BY with LIMIT 1
    // takes the lowest Id and keeps the scalar subquery from failing on several matches; IFNULL
    // covers both a missing row and a NULL surcharge.
    return "IFNULL((SELECT PassagemTemp.ValorAcrescimo FROM PassagemTemp WHERE PassagemTemp.A50Codigo = " + p +
           ".Codigo AND PassagemTemp.A50cModelo = " + p + ".Modelo AND PassagemTemp.A50cSerie = " + p +
           ".Serie AND PassagemTemp.A50cBilhete = " + p + ".Bilhete ORDER BY PassagemTemp.Id LIMIT 1), 0)";
}

// The employee's "CodigoSAT - Nome" for an agent code (the lowest employee id when a code repeats).
std::string Funcionario(const std::string& codigo)
{
    // codigo is a column expression, not a value. The inner join passes over an employee without a
    // person row, so the next lowest id can win. The result is NULL when no employee matches, and
    // also when either part of the CONCAT is NULL.
    return "(SELECT CONCAT(Func.CodigoSAT, ' - ', FuncPessoa.Nome) FROM PessoaFuncionario AS Func"
           " JOIN Pessoa AS FuncPessoa ON FuncPessoa.Id = Func.Pessoa_Id WHERE Func.CodigoSAT = " +
           codigo + " ORDER BY Func.Id LIMIT 1)";
}

// The sale's amount of one payment form spread over the ticket: its share of the divisor, rounded by
// the database in DECIMAL, 0 for a divisor of 0.
std::string Parcela(const char* funcao, const char* nome)
{
    // Works only in a SELECT directly over Base, whose columns it names. A ticket of 60.00 in a
    // sale of 100.00 with 50.00 paid in cash gets 60 * 50 / 100 = 30.00. Division by 0 yields NULL
    // in MySQL, which IFNULL turns into 0. Rounding is per ticket and form: three tickets of 10.00
    // with 10.00 in cash get 3.33 each, together 9.99.
    return std::string("IFNULL(ROUND(Base.ValorPassagem * ") + funcao + "(Base.Venda_Id) / Base.ValorTotalVenda, 2), 0) AS " +
           nome;
}

// The ticket list: the tickets of valid sales (through their BPe items) sold in the period, with their
// values, each payment form's share and what their substitutions mean for the agent's cash. Three
// levels: the tickets with their raw values (Base), the shares (Passagens), the link and payment facts.
// The agency, agent and company filters are all optional here.
std::string SqlPassagemAgente(bool Cobrador, bool ApenasCanceladas)
{
    // The ticket's value as an SQL expression over the aliases Passagem and Complemento, which the
    // FROM clause of base must therefore keep. It is used both for ValorPassagem and, for ticket
    // types '25' and '24', for ValorPassagemSubstituida.
    const std::string valor = ValorCheio("Passagem", "Complemento");
    // The divisor of the shares: the sale's VOUCHER tickets that have a complement; a sale without
    // them divides by all of its tickets, so that the shares of a ticket add up to what it cost.
    const std::string totalVenda =
        "IFNULL((SELECT SUM(" + ValorCheio("PassagemVoucher", "ComplementoVoucher") +
        ") FROM VendaItemBPe AS ItemVoucher JOIN MyOrb.MSGPA50 AS PassagemVoucher ON PassagemVoucher.Id = ItemVoucher.MSGPA50_Id"
        " JOIN MyOrb.MSGPA50Complemento AS ComplementoVoucher ON ComplementoVoucher.MSGPA50_Id = PassagemVoucher.Id"
        " WHERE ItemVoucher.Venda_Id = Venda.Id AND TRIM(PassagemVoucher.Modelo) = 'VOUCHER'),"
        " (SELECT SUM(" + ValorCheio("PassagemDaVenda", "ComplementoDaVenda") +
        ") FROM VendaItemBPe AS ItemDaVenda JOIN MyOrb.MSGPA50 AS PassagemDaVenda ON PassagemDaVenda.Id = ItemDaVenda.MSGPA50_Id"
        " LEFT JOIN MyOrb.MSGPA50Complemento AS ComplementoDaVenda ON ComplementoDaVenda.MSGPA50_Id = PassagemDaVenda.Id"
        " WHERE ItemDaVenda.Venda_Id = Venda.Id))";
    // Value of the ticket that this one replaced. In a link the principal is the old ticket and
    // the linked one the new, so the search runs from Passagem_Id_Vinculada back to the principal.
    // The lowest link id wins, and 0 means nothing was replaced. IFNULL around TipoBilh matters: a
    // bare NULL <> '02' is not true and would drop old tickets without a type.
    const std::string substituida =
        "IFNULL((SELECT " + ValorCheio("Substituida", "ComplementoSubstituida") +
        " FROM MyOrb.PassagemVinculo AS VinculoSubstituida"
        " JOIN MyOrb.MSGPA50 AS Substituida ON Substituida.Id = VinculoSubstituida.Passagem_Id_Principal"
        " LEFT JOIN MyOrb.MSGPA50Complemento AS ComplementoSubstituida ON ComplementoSubstituida.MSGPA50_Id = Substituida.Id"
        " WHERE VinculoSubstituida.Passagem_Id_Vinculada = Passagem.Id AND VinculoSubstituida.Tipo = 3"
        " AND IFNULL(Substituida.TipoBilh, '') <> '02' ORDER BY VinculoSubstituida.Id LIMIT 1), 0)";

    // DISTINCT collapses items that repeat the same ticket, sale, protocol and key, while Venda_Id
    // keeps different sales apart. FORCE INDEX names an index called Venda, and MySQL rejects the
    // query if that index is renamed or dropped. TotalPago stays NULL for a sale without payments.
    // TipoBilheteAcompanhante is 1 for a type '06' ticket whose passenger name differs from the
    // person in the complement, and also when that person is not found, since a NULL comparison
    // takes the second branch.
    std::string base =
        "SELECT DISTINCT Passagem.Id, Func_ConsCodigoVendaRetaguarda(Passagem.Id, 'N') AS CodigoVenda,"
        " Func_Venda_Id(Passagem.Id) AS Numero_Venda, Func_ALP_Id(Passagem.Id) AS Numero_ALP,"
        " Passagem.Codigo, Passagem.Modelo, Passagem.Serie, Passagem.Bilhete, Passagem.TipoBilh, Passagem.TipLin,"
        " Passagem.Class, Passagem.SitBilh, Passagem.Poltrona, Passagem.CodLin, Passagem.CodOrig, Passagem.CodDes,"
        " Passagem.TipVenda, Passagem.Hora, Passagem.Venda,"
        " IFNULL(Complemento.IntermediacaoValor, 0) AS IntermediacaoValor,"
        " IFNULL(Complemento.TaxaServicoValor, 0) AS TaxaServicoValor,"
        " IFNULL(Complemento.ICMSPercentagem, 0) AS ICMSPercentagem, Passagem.Tipo, Passagem.Tarifa,"
        " IF(Passagem.Empresa IS NULL AND Passagem.Viagem IS NULL, 'VOUCHER EM ABERTO', Passagem.Empresa) AS Empresa,"
        " Passagem.Seguro, Passagem.Pedagio, Passagem.Balsa, Passagem.TaxaEmb, Passagem.ExcBag, Passagem.NomePass, " +
        Acrescimo("Passagem") + " AS ValorAcrescimo, Venda.Tipo AS TipoVenda, " + Funcionario("Passagem.Operador") +
        " AS Emissor, IFNULL(VendaItemBPe.Protocolo, '') AS Protocolo, IFNULL(VendaItemBPe.ChaveAcesso, '') AS ChaveAcesso,"
        " (SELECT SUM(Pago.Valor) FROM VendaPagamento AS Pago WHERE Pago.Venda_Id = Venda.Id) AS TotalPago, " +
        valor + " AS ValorPassagem, IF(Passagem.TipoBilh IN ('25', '24'), " + valor + ", " + substituida +
        ") AS ValorPassagemSubstituida,"
        " IF(Passagem.TipoBilh IN ('25', '24') OR EXISTS (SELECT 1 FROM MyOrb.PassagemVinculo AS VinculoMulta"
        "  WHERE VinculoMulta.Passagem_Id_Principal = Passagem.Id AND VinculoMulta.Tipo = 9), 1, 0) AS Multa, " +
        totalVenda + " AS ValorTotalVenda,"
        " IF(Venda.Tipo = 'Venda' AND Venda.Sistema = 'Portais', 1, 0) AS VendaWebPortais,"
        " IF(Passagem.TipoBilh = '06' AND IFNULL(Complemento.Pessoa_Id, 0) <> 0,"
        "  IF(Passagem.NomePass = (SELECT Acompanhado.Nome FROM Pessoa AS Acompanhado WHERE Acompanhado.Id = Complemento.Pessoa_Id),"
        "   0, 1), 0) AS TipoBilheteAcompanhante,"
        " Venda.Id AS Venda_Id"
        " FROM MyOrb.MSGPA50 AS Passagem FORCE INDEX (Venda)"
        " JOIN VendaItemBPe ON VendaItemBPe.MSGPA50_Id = Passagem.Id"
        " JOIN Venda ON Venda.Id = VendaItemBPe.Venda_Id"
        " LEFT JOIN MyOrb.MSGPA50Complemento AS Complemento ON Complemento.MSGPA50_Id = Passagem.Id"
        " WHERE " + kVendaValida;
    // All of these pieces extend the WHERE of the innermost query, so they must come before it is
    // wrapped. The {name:column} markers are not SQL; they are for AcertoAgente::Listar, which
    // receives the text with the caller's values. The filters only choose which tickets are
    // listed: the divisor subquery depends on Venda.Id alone, so a ticket's shares are the same
    // under any period or agent.
    base += Periodo("Passagem.Venda") + "{agencia:Passagem.CodAgExt}{agente:Passagem.Operador}{empresa:Passagem.Empresa}";
    if (ApenasCanceladas) base += " AND Passagem.SitBilh = 'C'";
    if (Cobrador) base += " AND Venda.Tipo = 'Cobrador'";
    base += agencia::kCondicoesPassagemAgente;

    // A separate level is needed because a SELECT list cannot use its own aliases, and the shares
    // need ValorPassagem and ValorTotalVenda by name. Venda_Id is used by the shares but not
    // passed on, so the outer level looks sales up by Numero_Venda. A new column in Base must also
    // be listed here to reach the result. For a portal sale the ticket's whole value goes into
    // ValorPassagemWebPortais, or 0 when the sale's total is 0.
    const std::string passagens =
        "SELECT Base.Id, Base.CodigoVenda, Base.Numero_Venda, Base.Numero_ALP, Base.Codigo, Base.Modelo, Base.Serie,"
        " Base.Bilhete, Base.TipoBilh, Base.TipLin, Base.Class, Base.SitBilh, Base.Poltrona, Base.CodLin, Base.CodOrig,"
        " Base.CodDes, Base.TipVenda, Base.Hora, Base.Venda, Base.IntermediacaoValor, Base.TaxaServicoValor,"
        " Base.ICMSPercentagem, Base.Tipo, Base.Tarifa, Base.Empresa, Base.Seguro, Base.Pedagio, Base.Balsa, Base.TaxaEmb,"
        " Base.ExcBag, Base.NomePass, Base.ValorAcrescimo, Base.TipoVenda, Base.Emissor, Base.Protocolo, Base.ChaveAcesso,"
        " Base.TotalPago, Base.ValorPassagem, Base.ValorPassagemSubstituida, Base.Multa, Base.ValorTotalVenda, " +
        Parcela("Func_VendaValor_Dinheiro", "Dinheiro") + ", " + Parcela("Func_VendaValor_PIXV2", "PIX") + ", " +
        Parcela("Func_VendaValor_CartaoCreditoV2", "CartaoCredito") + ", " +
        Parcela("Func_VendaValor_CartaoDebitoV2", "CartaoDebito") + ", " +
        Parcela("Func_VendaValor_CarteiraDigital", "CarteiraDigital") + ", " +
        Parcela("Func_VendaValor_PagamentoPorLink", "PagamentoPorLink") +
        ", Base.VendaWebPortais,"
        " IF(Base.VendaWebPortais = 1, IF(Base.ValorTotalVenda = 0, 0, ROUND(Base.ValorPassagem, 2)), 0) AS ValorPassagemWebPortais,"
        " Base.TipoBilheteAcompanhante"
        " FROM (" + base + ") AS Base";

    // What was received for the ticket, used by the SubstituicaoValor CASE below. Take a ticket of
    // 100 with 30 received. A replaced value of 0 gives 0. A replaced value of 120 gives 100
    // without Multa and 100 - 30 = 70 with it, so the Multa test must stand before the general
    // cap. A replaced value of 80 gives 80 without Multa and 70 with it.
    const char* const recebido =
        "(P.Dinheiro + P.PIX + P.CartaoCredito + P.CartaoDebito + P.CarteiraDigital + P.PagamentoPorLink"
        " + P.ValorPassagemWebPortais)";
    // Each lookup is a scalar subquery with LIMIT 1 on the lowest Id, so joining extra rows can
    // never multiply tickets. PassagemVinculo_Id_ECF goes in two steps: from this ticket to the
    // one issued from it, then to the first link that points at that issued ticket. The card
    // transaction is sought by sale, then by ALP, then becomes 0. The link and transaction ids
    // fall back to 0, but ALPPassagemEmitida_Id and PlanoPagto_Id stay NULL when nothing matches.
    return "SELECT P.*,"
           " IFNULL((SELECT VinculoEcf.Id FROM MyOrb.PassagemVinculo AS VinculoEcf WHERE VinculoEcf.Tipo IN (3, 10)"
           "  AND VinculoEcf.Passagem_Id_Vinculada = (SELECT VinculoEmitido.Passagem_Id_Vinculada"
           "   FROM MyOrb.PassagemVinculo AS VinculoEmitido WHERE VinculoEmitido.Passagem_Id_Principal = P.Id"
           "   AND VinculoEmitido.Tipo IN (3, 10) ORDER BY VinculoEmitido.Id LIMIT 1)"
           "  ORDER BY VinculoEcf.Id LIMIT 1), 0) AS PassagemVinculo_Id_ECF,"
           " IFNULL((SELECT Vinculo.Id FROM MyOrb.PassagemVinculo AS Vinculo WHERE Vinculo.Passagem_Id_Vinculada = P.Id"
           "  AND Vinculo.Tipo IN (3, 10) ORDER BY Vinculo.Id LIMIT 1), 0) AS PassagemVinculo_Id,"
           " IFNULL((SELECT VinculoBPe.Id FROM MyOrb.PassagemVinculo AS VinculoBPe"
           "  JOIN MyOrb.MSGPA50 AS PrincipalBPe ON PrincipalBPe.Id = VinculoBPe.Passagem_Id_Principal"
           "  WHERE VinculoBPe.Passagem_Id_Vinculada = P.Id AND VinculoBPe.Tipo IN (3, 10) AND PrincipalBPe.SitBilh = 'D'"
           "  ORDER BY VinculoBPe.Id LIMIT 1), 0) AS PassagemVinculo_BPe,"
           " (SELECT TipoBilhete.Descricao FROM TipoBilhete WHERE TipoBilhete.Codigo = P.TipoBilh ORDER BY TipoBilhete.Id"
           "  LIMIT 1) AS TipoBilhete_Descricao,"
           " IFNULL((SELECT TransacaoVenda.Id FROM VendaTransacaoCartao AS TransacaoVenda"
           "  WHERE TransacaoVenda.Venda_Id = P.Numero_Venda AND TransacaoVenda.Tipo = 'Venda' ORDER BY TransacaoVenda.Id LIMIT 1),"
           "  IFNULL((SELECT TransacaoALP.Id FROM VendaTransacaoCartao AS TransacaoALP"
           "   WHERE TransacaoALP.ALP_Id = P.Numero_ALP AND TransacaoALP.Tipo = 'Venda' ORDER BY TransacaoALP.Id LIMIT 1), 0))"
           "  AS VendaTransacaoCartao_Id,"
           " Func_FormasDePagamento_Concat(P.Numero_Venda) AS FormasDePagamento_Concat,"
           " (SELECT Emitida.Id FROM ALPPassagemEmitida AS Emitida WHERE Emitida.MSGPA50_Id = P.Id ORDER BY Emitida.Id LIMIT 1)"
           "  AS ALPPassagemEmitida_Id,"
           " (SELECT PlanoAcerto.Planopagto_Id FROM VendaPlanoAcerto JOIN PlanoAcerto ON PlanoAcerto.Id = VendaPlanoAcerto.PlanoAcerto_Id"
           "  WHERE VendaPlanoAcerto.Venda_Id = P.Numero_Venda ORDER BY VendaPlanoAcerto.Id LIMIT 1) AS PlanoPagto_Id,"
           " IFNULL((SELECT SUM(Especie.Valor) FROM VendaPagamento AS Especie WHERE Especie.Venda_Id = P.Numero_Venda"
           "  AND Especie.Tipo = 'Dinheiro'), 0) AS TotalVendaDinheiro,"
           " IF(P.SitBilh IN ('E', 'D') AND EXISTS (SELECT 1 FROM MyOrb.PassagemVinculo AS VinculoEmissao"
           "  WHERE VinculoEmissao.Passagem_Id_Principal = P.Id AND VinculoEmissao.Tipo IN (3, 10)), 1, 0)"
           "  AS ExisteSubstituicaoEmissao,"
           " CASE WHEN P.ValorPassagemSubstituida = 0 THEN 0"
           "  WHEN P.Multa = 1 AND P.ValorPassagemSubstituida > P.ValorPassagem THEN P.ValorPassagem - " +
           std::string(recebido) +
           "  WHEN P.ValorPassagemSubstituida > P.ValorPassagem THEN P.ValorPassagem"
           "  WHEN P.Multa = 1 THEN P.ValorPassagem - " +
           recebido +
           "  ELSE P.ValorPassagemSubstituida END AS SubstituicaoValor,"
           " P.VendaWebPortais"
           " FROM (" +
           passagens + ") AS P ORDER BY " +
           (Cobrador ? "P.Emissor, P.Codigo, P.Serie, P.Bilhete, P.Id" : "P.Codigo, P.Venda, P.Hora, P.Id");
}

// A collector sale's tickets: Embarcado.Passagem to its sale and import, the issuing agency (required)
// and the agent (the lowest employee of the ticket's operator code, when there is one).
const char* const kCobradorDe =
    " FROM MyOrb.MSGPA50 AS Passagem"
    " JOIN Embarcado.Passagem AS Coletor ON Coletor.MSGPA50_Id = Passagem.Id"
    " JOIN Embarcado.Venda AS VendaColetor ON VendaColetor.Id = Coletor.Venda_Id"
    " JOIN Embarcado.Importacao AS Importacao ON Importacao.Id = VendaColetor.Importacao_Id"
    " JOIN Seccionamento AS Agencia ON Agencia.Codigo = Passagem.CodAgExt"
    " LEFT JOIN PessoaFuncionario AS Agente ON Agente.Id ="
    "  (SELECT MIN(Operador.Id) FROM PessoaFuncionario AS Operador WHERE Operador.CodigoSAT = Passagem.Operador)"
    " LEFT JOIN Pessoa AS AgentePessoa ON AgentePessoa.Id = Agente.Pessoa_Id";

} // namespace

// The two flags only shape the SQL text, while codes and dates travel beside it as values.
// Cobrador has two effects: it limits the list to sales of type 'Cobrador' and orders it by issuer
// first, so that each issuer's tickets stand together.
rtl::Variant TSMAgencia::ListarPassagemAgente(const std::string& Agencia_Codigo, const std::string& Agente_Codigo,
                                              const std::string& Empresa_Codigo, rtl::TDateTime DataInicio,
                                              rtl::TDateTime DataFim, bool Cobrador, bool ApenasCanceladas)
{
    return AcertoAgente::Listar({SqlPassagemAgente(Cobrador, ApenasCanceladas), kErroPassagemAgente},
                                {Agencia_Codigo, Agente_Codigo, Empresa_Codigo, DataInicio, DataFim});
}

// Returns one row per trip and collector sale. There are two exclusive ways to select: a positive
// Viagem_Id lists that trip's sales whatever their date, agency or agent; otherwise the period and
// the two codes apply.
rtl::Variant TSMAgencia::ListarPassagemCobrador(const std::string& Agencia_Codigo, const std::string& Agente_Codigo,
                                                rtl::TDateTime DataInicio, rtl::TDateTime DataFim,
                                                bool /*MostrarPassSemDataCaixa*/, std::int32_t Viagem_Id)
{
    // Holds just the value that is not part of the usual filter set. Agencia_Codigo is not added
    // here although the SQL may name it, because it reaches Listar in the argument list.
    db::TParamValues extra;
    // Only vouchers are grouped, and those that replaced a returned or substituted ticket are left
    // out, but QtdPassagem counts the whole collector sale. With three tickets, two of them
    // vouchers and one of these cancelled, QtdPassagem is 3, QtdCanceladas is 1 and ValorPago sums
    // over the two vouchers. MIN reduces the group's texts to one value; AgenteEmitente is NULL
    // when no ticket in the group has an employee.
    std::string sql =
        "SELECT Coletor.Venda_Id, MIN(Passagem.Venda) AS Venda_Data,"
        " MIN(CONCAT(Passagem.CodAgExt, ' - ', Agencia.Nome)) AS AgenciaEmitente,"
        " MIN(CONCAT(Agente.CodigoSAT, ' - ', AgentePessoa.Nome)) AS AgenteEmitente, SUM(" +
        ValorCheio("Passagem", "Complemento", false) +
        ") AS ValorPago,"
        " (SELECT COUNT(*) FROM Embarcado.Passagem AS DaVenda WHERE DaVenda.Venda_Id = Coletor.Venda_Id) AS QtdPassagem,"
        " SUM(IF(Passagem.SitBilh = 'C', 1, 0)) AS QtdCanceladas" +
        std::string(kCobradorDe) +
        " LEFT JOIN MyOrb.MSGPA50Complemento AS Complemento ON Complemento.MSGPA50_Id = Passagem.Id"
        " WHERE TRIM(Passagem.Modelo) = 'VOUCHER'"
        " AND NOT EXISTS (SELECT 1 FROM MyOrb.PassagemVinculo AS Vinculo"
        "  JOIN MyOrb.MSGPA50 AS Principal ON Principal.Id = Vinculo.Passagem_Id_Principal"
        "  WHERE Vinculo.Passagem_Id_Vinculada = Passagem.Id AND Vinculo.Tipo = 3 AND Principal.SitBilh IN ('D', 'S'))";
    // Zero and negative ids both mean that no trip was chosen.
    if (Viagem_Id > 0) {
        sql += " AND Importacao.Viagem_Id = :Viagem_Id";
        // The value is added in the same branch as its :Viagem_Id mark, so that the text and the
        // bound values always agree.
        extra.emplace_back("Viagem_Id", rtl::Variant(Viagem_Id));
    } else {
        // Untrimmed: only the empty text turns the agency and agent filters off.
        sql += Periodo("Passagem.Venda");
        if (!Agencia_Codigo.empty()) sql += " AND Agencia.Codigo = :Agencia_Codigo";
        // Agente comes from a LEFT JOIN. Filtering by an agent code therefore also drops tickets
        // whose operator has no employee row, whereas without a code they stay in the list.
        sql += "{agente:Agente.CodigoSAT}";
    }
    // The grouping can only be appended now, after the last WHERE condition. A sale leads through
    // its import to one trip, so Viagem_Id does not split sales; having it in the GROUP BY lets
    // the ORDER BY use it directly.
    sql += " GROUP BY Importacao.Viagem_Id, Coletor.Venda_Id"
           " ORDER BY MIN(Passagem.CodAgExt), MIN(Passagem.Operador), Importacao.Viagem_Id, Coletor.Venda_Id";
    // Codigo::Literal goes with the untrimmed test of Agencia_Codigo above; changing one without
    // the other would make the two disagree about a code of blanks. The company is passed empty
    // because this query has no company marker.
    return AcertoAgente::Listar({sql, nullptr, AcertoAgente::Codigo::Literal},
                                {Agencia_Codigo, Agente_Codigo, "", DataInicio, DataFim}, extra);
}

// Lists the single tickets behind a row of ListarPassagemCobrador, but of every model and not only
// vouchers, so the values here can add up to more than that row's ValorPago. It has no filter
// markers and so goes straight to the server without AcertoAgente::Listar.
rtl::Variant TSMAgencia::ListarPassagemCobradorVenda(std::int32_t Venda_Id)
{
    db::TParamValues params;
    // An unknown situation code is shown as it is instead of becoming NULL. PassagemEmitida
    // describes the ticket issued from this one through the first link of type 3 or 10, and is
    // NULL without such a link. CONCAT_WS skips NULL parts there, while the CONCATs for agency and
    // agent turn NULL as a whole.
    std::string sql =
        "SELECT Coletor.Venda_Id, Passagem.Venda AS Venda_Data,"
        " CONCAT(Passagem.CodAgExt, ' - ', Agencia.Nome) AS AgenciaEmitente,"
        " CONCAT(Agente.CodigoSAT, ' - ', AgentePessoa.Nome) AS AgenteEmitente,"
        " Passagem.Codigo AS Passagem_Codigo, TRIM(Passagem.Modelo) AS Passagem_Modelo,"
        " TRIM(Passagem.Serie) AS Passagem_Serie, Passagem.Bilhete AS Passagem_Bilhete,"
        " CASE Passagem.SitBilh WHEN 'N' THEN 'Normal' WHEN 'C' THEN 'Cancelada' WHEN 'D' THEN 'Devolvida'"
        "  WHEN 'S' THEN 'Substituída' WHEN 'E' THEN 'Emitida' ELSE Passagem.SitBilh END AS Passagem_Situacao, " +
        ValorCheio("Passagem", "Complemento", false) +
        " AS ValorPago, Passagem.Venda AS VendaData, Passagem.Hora AS VendaHora,"
        " (SELECT CONCAT_WS(' / ', Emitida.Codigo, TRIM(Emitida.Modelo), TRIM(Emitida.Serie), Emitida.Bilhete)"
        "  FROM MyOrb.PassagemVinculo AS Vinculo JOIN MyOrb.MSGPA50 AS Emitida ON Emitida.Id = Vinculo.Passagem_Id_Vinculada"
        "  WHERE Vinculo.Passagem_Id_Principal = Passagem.Id AND Vinculo.Tipo IN (3, 10) ORDER BY Vinculo.Id LIMIT 1)"
        "  AS PassagemEmitida" +
        std::string(kCobradorDe) +
        " LEFT JOIN MyOrb.MSGPA50Complemento AS Complemento ON Complemento.MSGPA50_Id = Passagem.Id";
    // With an id of 0 or less no condition is added and params stays empty, so the tickets of all
    // collector sales are returned.
    if (Venda_Id > 0) {
        sql += " WHERE Coletor.Venda_Id = :Venda_Id";
        params.emplace_back("Venda_Id", rtl::Variant(Venda_Id));
    }
    sql += " ORDER BY Passagem.Venda, Passagem.Hora, Passagem.Id";
    return KorvaneServidor->ResultOleVariant(sql, params);
}

// The rows are the old, substituted tickets, yet the agency, agent, company and period are tested
// on the new ticket that replaced them. The agency is compared unconditionally here, so an empty
// code does not mean all agencies.
rtl::Variant TSMAgencia::ListarPassagemVinculoAgente(const std::string& Agencia_Codigo, const std::string& Agente_Codigo,
                                                     const std::string& Empresa_Codigo, rtl::TDateTime DataInicio,
                                                     rtl::TDateTime DataFim)
{
    // Builds the sum of one kind of discount for the old ticket. tipo is pasted between quotes, so
    // it must stay a fixed word: desconto("Efetivo") ends in Desconto.Tipo = 'Efetivo'. Without
    // IFNULL, a ticket with no discount of that kind gets NULL and not 0.
    auto desconto = [](const char* tipo) {
        return std::string("(SELECT SUM(Desconto.ValorDesconto) FROM MyOrb.DescontoItem AS Desconto"
                           " WHERE Desconto.Empresa = Passagem.Codigo AND Desconto.Modelo = TRIM(Passagem.Modelo)"
                           " AND Desconto.Serie = TRIM(Passagem.Serie) AND Desconto.Bilhete = Passagem.Bilhete"
                           " AND Desconto.Tipo = '") +
               tipo + "')";
    };
    // No column of the link or the new ticket is selected, so DISTINCT shows an old ticket once
    // even if several links match. Tarifa includes the fees: 5 intermediation, 2 service and 90
    // fare give 97. The <> tests on model and series also leave out new tickets where these are
    // NULL.
    std::string sql =
        "SELECT DISTINCT Passagem.Id, Passagem.Codigo, Passagem.Modelo, Passagem.Serie, Passagem.Bilhete,"
        " Passagem.TipoBilh, Passagem.TipLin, Passagem.Class, Passagem.SitBilh, Passagem.Poltrona, Passagem.CodLin,"
        " Passagem.CodOrig, Passagem.CodDes, Passagem.TipVenda, Passagem.Hora, Passagem.Venda,"
        " IFNULL(Complemento.IntermediacaoValor, 0) + IFNULL(Complemento.TaxaServicoValor, 0) + Passagem.Tarifa AS Tarifa,"
        " Passagem.Seguro, Passagem.Pedagio, Passagem.Balsa, Passagem.TaxaEmb, Passagem.ExcBag, " +
        Acrescimo("Passagem") + " AS ValorAcrescimo, " + desconto("Recurso") + " AS DescontoRecurso, " +
        desconto("Efetivo") + " AS DescontoEfetivo, " + desconto("Autorizado") + " AS DescontoAutorizado, " +
        desconto("Limite") +
        " AS DescontoLimite"
        " FROM MyOrb.PassagemVinculo AS Vinculo"
        " JOIN MyOrb.MSGPA50 AS PassagemVin ON PassagemVin.Id = Vinculo.Passagem_Id_Vinculada"
        " JOIN MyOrb.MSGPA50 AS Passagem ON Passagem.Id = Vinculo.Passagem_Id_Principal"
        " JOIN VendaSubstituicao ON VendaSubstituicao.PassagemVinculo_Id = Vinculo.Id"
        " LEFT JOIN MyOrb.MSGPA50Complemento AS Complemento ON Complemento.MSGPA50_Id = Passagem.Id"
        " WHERE Vinculo.Tipo IN (3, 10) AND PassagemVin.CodAgExt = :Agencia_Codigo"
        " AND VendaSubstituicao.TipoEmissao = 'Normal' AND Passagem.SitBilh = 'S'"
        " AND TRIM(PassagemVin.Modelo) <> 'CORTESIA' AND TRIM(PassagemVin.Modelo) <> 'RESERVA'"
        " AND TRIM(PassagemVin.Serie) <> '99999'";
    // The conditions must come before the ORDER BY, which sorts by the old ticket's key although
    // the filters look at the new one.
    sql += Periodo("PassagemVin.Venda") + "{agente:PassagemVin.Operador}{empresa:PassagemVin.Empresa}"
           " ORDER BY Passagem.Codigo, Passagem.Modelo, Passagem.Serie, Passagem.Bilhete";
    return AcertoAgente::Listar({sql, kErroPassagemVinculo}, {Agencia_Codigo, Agente_Codigo, Empresa_Codigo, DataInicio, DataFim});
}

// Follows the links from the principal ticket to its linked ones, in the order of their ids. The
// LEFT JOIN keeps a link whose ticket row is gone, with NULL ticket columns, and a link type
// outside 1 to 10 gives a NULL Tipo.
rtl::Variant TSMAgencia::ListarPassagemVinculoPorPassagem(std::int32_t pPassagem_Id)
{
    return KorvaneServidor->ResultOleVariant(
        "SELECT Vinculada.Codigo, Vinculada.Empresa, Vinculada.Serie, Vinculada.Modelo, Vinculada.Bilhete,"
        " CASE Vinculo.Tipo WHEN 1 THEN 'Ida e volta' WHEN 2 THEN 'Criança' WHEN 3 THEN 'Substituição'"
        "  WHEN 4 THEN 'Contingência' WHEN 5 THEN 'Tarnelo' WHEN 6 THEN 'Reserva' WHEN 7 THEN 'Atendimento'"
        "  WHEN 8 THEN 'Processando' WHEN 9 THEN 'Voucher outras receitas' WHEN 10 THEN 'Emissão' END AS Tipo"
        " FROM MyOrb.PassagemVinculo AS Vinculo"
        " LEFT JOIN MyOrb.MSGPA50 AS Vinculada ON Vinculada.Id = Vinculo.Passagem_Id_Vinculada"
        " WHERE Vinculo.Passagem_Id_Principal = :pPassagem_Id ORDER BY Vinculo.Id",
        {{"pPassagem_Id", rtl::Variant(pPassagem_Id)}});
}

namespace {

// The kinds of item tables that hold rows of the sale, in name order.
const char* const kTiposDeItem =
    "SELECT 'VendaItem' AS Tipo FROM VendaItem WHERE Venda_Id = :Venda_Id"
    " UNION SELECT 'VendaItemECF' FROM VendaItemECF WHERE Venda_Id = :Venda_Id"
    " UNION SELECT 'VendaItemBPe' FROM VendaItemBPe WHERE Venda_Id = :Venda_Id ORDER BY 1";

// The rows of an opened query, or the number 0 when it has none.
rtl::Variant PacoteOuZero(db::Query& q)
{
    // The query must already be open, since the test looks at its result. Callers have to tell the
    // plain number 0 from a packet of rows before reading it.
    if (q.IsEmpty()) return rtl::Variant(0);
    return KorvaneServidor->ResultOleVariantQuery(q);
}

// The tickets of a sale by the procedure that fits its first kind of items: the BPe procedure's rows,
// else the rows the item procedure leaves in its table; 0 when the sale has no items or no ticket.
rtl::Variant PassagensPorVenda(std::int32_t Venda_Id, bool escolhaNaLeitura)
{
    // The flag decides only where the kinds of items are looked up; the procedures below run on
    // the write connection in both cases.
    std::unique_ptr<db::Query> tipos =
        escolhaNaLeitura ? KorvaneServidor->CriarADQueryLeitura() : KorvaneServidor->CriarADQueryGravacao();
    tipos->SetSQL(kTiposDeItem);
    tipos->ParamByName("Venda_Id").SetAsInteger(Venda_Id);
    tipos->Open();
    // A sale without items ends here, before any procedure is called.
    if (tipos->IsEmpty()) return rtl::Variant(0);
    // Name order decides for a sale with several kinds: VendaItem comes before VendaItemBPe, and
    // that before VendaItemECF. A sale with both VendaItem and VendaItemBPe rows thus takes the
    // item procedure, and the BPe one runs only when there are no VendaItem rows.
    const std::string primeiro = tipos->FieldByName("Tipo").AsString();
    tipos->Close();

    // One query object serves the CALL and the SELECT after it, which keeps both on the write
    // connection. A temporary table, for instance, is visible only to the session that created it.
    std::unique_ptr<db::Query> q = KorvaneServidor->CriarADQueryGravacao();
    if (rtl::SameText(primeiro, "VendaItemBPe")) {
        q->SetSQL("CALL Proc_ConsVendaBPe2(:Venda_Id)");
        q->ParamByName("Venda_Id").SetAsInteger(Venda_Id);
        q->Open();
    } else {
        q->SetSQL("CALL Proc_ConsVendaItem(:Venda_Id)");
        q->ParamByName("Venda_Id").SetAsInteger(Venda_Id);
        // ExecSQL and not Open, because the rows are read from the table afterwards and not from
        // the call itself.
        q->ExecSQL();
        // The next statement has no :Venda_Id, so the parameter of the CALL must not be carried
        // over to it.
        q->Params().Clear();
        // This reads a table that bears the procedure's name. The CALL has to come first, as it
        // fills that table.
        q->SetSQL("SELECT * FROM Proc_ConsVendaItem");
        q->Open();
    }
    return PacoteOuZero(*q);
}

} // namespace

// Passes false, so the kinds of items are also read on the write connection.
rtl::Variant TSMAgencia::ListarPassagensPorVenda(std::int32_t pVenda_id) { return PassagensPorVenda(pVenda_id, false); }

// The flag chooses between two sources with different columns: true gives the procedures' rows,
// false the query below, which covers BPe items only. Both return the number 0 when there are no
// rows.
rtl::Variant TSMAgencia::ListarPassagensPorVenda_v2(std::int32_t pVenda_id, bool pSomenteBilhetesNormais)
{
    if (pSomenteBilhetesNormais) return PassagensPorVenda(pVenda_id, true);
    std::unique_ptr<db::Query> q = KorvaneServidor->CriarADQueryLeitura();
    // The inner join to the complement leaves out tickets without one, while a missing sale row is
    // tolerated. The client is the sale's own, or else the person in the complement. situacao has
    // no ELSE, so a code such as 'D' comes out as NULL here, and embarque is 'Sim' for an item in
    // any boarding.
    q->SetSQL("SELECT Passagem.id, Passagem.empresa, Passagem.codigo, Passagem.modelo, Passagem.serie, Passagem.bilhete,"
              " Passagem.poltrona, Passagem.viagem, Passagem.horPart, Passagem.nomePass AS Passageiro_Nome,"
              " (SELECT Cliente.nomeUsual FROM Pessoa AS Cliente"
              "   WHERE Cliente.Id = IFNULL(Venda.Pessoa_Id_cliente, Complemento.Pessoa_Id)) AS Cliente_Nome,"
              " Venda.sistema AS canalVenda,"
              " CASE Passagem.SitBilh WHEN 'C' THEN 'Cancelado' WHEN 'E' THEN 'Emitido' WHEN 'N' THEN 'Normal'"
              "  WHEN 'S' THEN 'Substituído' END AS situacao,"
              " IF(EXISTS (SELECT 1 FROM EmbarqueItem WHERE EmbarqueItem.MSGPA50_Id = Passagem.Id), 'Sim', 'Não') AS embarque"
              " FROM ZGV.VendaItemBPe AS Item"
              " JOIN MyOrb.MSGPA50 AS Passagem ON Passagem.Id = Item.MSGPA50_Id"
              " JOIN MyOrb.MSGPA50Complemento AS Complemento ON Complemento.MSGPA50_Id = Passagem.Id"
              " LEFT JOIN Venda ON Venda.Id = Item.venda_id"
              " WHERE Item.venda_id = :pVenda_id ORDER BY Passagem.viagem, Passagem.Id");
    q->ParamByName("pVenda_id").SetAsInteger(pVenda_id);
    q->Open();
    return PacoteOuZero(*q);
}

// Returns one row per sale that has at least one item of any kind. Unlike ListarPassagemAgente it
// does not test confirmation or cancellation, so such sales appear too. The inner joins require
// the sale's agency and seller to exist.
rtl::Variant TSMAgencia::ListarVendas(const std::string& Agencia_Codigo, const std::string& Agente_Codigo,
                                      const std::string& /*Empresa_Codigo*/, rtl::TDateTime DataInicio,
                                      rtl::TDateTime DataFim)
{
    // The parentheses around the three EXISTS tests are essential: AND binds tighter than OR, so
    // without them the period and the filters added later would apply to the last test only.
    // QtdPassagens adds the three item tables, so two ECF items and one BPe item give 3.
    std::string sql =
        "SELECT (SELECT COUNT(*) FROM VendaSubstituicao WHERE VendaSubstituicao.Venda_Id = Venda.Id) AS VendaSubstituicao,"
        " (SELECT COUNT(*) FROM VendaRemarcacao WHERE VendaRemarcacao.Venda_Id = Venda.Id) AS VendaRemarcacao,"
        " (SELECT COUNT(*) FROM VendaItem WHERE VendaItem.Venda_Id = Venda.Id)"
        "  + (SELECT COUNT(*) FROM VendaItemECF WHERE VendaItemECF.Venda_Id = Venda.Id)"
        "  + (SELECT COUNT(*) FROM VendaItemBPe WHERE VendaItemBPe.Venda_Id = Venda.Id) AS QtdPassagens,"
        " Venda.*"
        " FROM Venda JOIN Seccionamento AS Agencia ON Agencia.Id = Venda.Seccionamento_Id"
        " JOIN Pessoa AS Vendedor ON Vendedor.Id = Venda.Pessoa_Id_Vendedor"
        " WHERE (EXISTS (SELECT 1 FROM VendaItem WHERE VendaItem.Venda_Id = Venda.Id)"
        "  OR EXISTS (SELECT 1 FROM VendaItemECF WHERE VendaItemECF.Venda_Id = Venda.Id)"
        "  OR EXISTS (SELECT 1 FROM VendaItemBPe WHERE VendaItemBPe.Venda_Id = Venda.Id))";
    // The seagente marker encloses a whole condition built by AgentePessoa, not a column name as
    // the agente marker does. The brace that opens the next literal closes it and must stay
    // directly after the condition.
    sql += Periodo("Venda.DataRegistro") + "{agencia:Agencia.Codigo}{seagente:" + AgentePessoa("Vendedor.Id") +
           "} ORDER BY Venda.DataRegistro, Venda.HoraRegistro, Venda.Id";
    return AcertoAgente::Listar({sql}, {Agencia_Codigo, Agente_Codigo, "", DataInicio, DataFim});
}
