// TSMAlp: the print packets of an ALP (confirmation vouchers, refund receipts, history sheets). The
// server prints nothing: each method answers one read statement's rows, and the point of sale prints
// them. Tables: ALP, ALPPassagem, ALPPassagemDesconto, ALPPassagemAdicional, AlpPassagemRecurso,
// ALPContraPartida, ALPDevolucao, AlpManual and the form's product tables, Requisicao, Pessoa,
// PessoaFisica, PessoaJuridica, PessoaFuncionario, Seccionamento, ALPPlanoAcerto, PlanoAcerto,
// PlanoAcertoTEF, AcertoTEF, ALPPassagemEmitida, MyOrb.MSGPA50, MyOrb.DescontoItem.
#include "host/uSMContainer.h"
#include "modules/alp/AlpSql.h"
#include "modules/alp/AlpValores.h"
#include "modules/alp/uSMAlp.h"
#include "platform/db/Connection.h"
#include "platform/rtl/StrUtils.h"

#include <string>
#include <vector>

namespace {

using alp::Dinheiro;

// The card receipt columns P1 ... P51.
constexpr int kLinhasComprovante = 51;

// Rounded to the cent with halves to even, as the print totals are.
std::string ArredondarPar(const std::string& e)
{
    // The expression text is copied four times into the statement, so a long one such as the sum
    // in TotalGeral makes the server evaluate its subqueries more than once. It must therefore
    // give the same value each time it is evaluated.
    const std::string x = "(" + e + ")";
    // An exact half cent shows as a remainder of 0.5 after multiplying by 100. With an even cent
    // before it the half is cut off, otherwise ROUND moves it away from zero: 10.125 gives 1012.5,
    // 1012 is even, so 10.12; 10.135 gives 1013.5, 1013 is odd, so 10.14. ABS makes the test the
    // same for negative amounts, and a NULL amount stays NULL.
    return Dinheiro("IF(MOD(ABS(" + x + ") * 100, 1) = 0.5 AND MOD(TRUNCATE(ABS(" + x + ") * 100, 0), 2) = 0, TRUNCATE(" +
                    x + ", 2), ROUND(" + x + ", 2))");
}

// The sum of an itinerary's discounts (alias `p`), all of them or those of one TipoTarifa; each
// rounded to the cent first when `arredondar`.
std::string Descontos(const std::string& p, const std::string& tipoTarifa = {}, bool arredondar = false)
{
    // SUM over no rows is NULL, and a NULL here would wipe out the whole fare calculation around
    // it, so an itinerary without discounts counts as 0. Rounding happens per row, before the sum:
    // two discounts of 1.005 give 2.02 when rounded and 2.01 when not. The fare kind is pasted in
    // as a quoted literal, and the callers here pass the fixed words "Líquida" and "Cheia".
    return Dinheiro("IFNULL((SELECT SUM(" + std::string(arredondar ? "ROUND(DX.Valor, 2)" : "DX.Valor") +
                    ") FROM ALPPassagemDesconto DX WHERE DX.ALPPassagem_Id = " + p + ".Id" +
                    (tipoTarifa.empty() ? "" : " AND DX.TipoTarifa = '" + tipoTarifa + "'") + "), 0)");
}

// The ALP-wide passages total of ALP `a`: the sum over its itineraries of ((Tarifa - discounts) + Seguro
// + TaxaEmbarque + additional charges) x Quantidade; rounded to the cent for an elderly ALP. Several
// discount or additional rows of an itinerary are summed.
std::string TotalGeral(const std::string& a)
{
    // The amounts are per passenger and multiplied at the end: fare 50, discounts 5, insurance 2,
    // boarding tax 3, no extra charge and quantity 2 give 50 x 2 = 100. Being a subquery on the
    // ALP's id, the sum is not inflated when the outer statement returns several rows for the ALP.
    // An ALP without itineraries gives 0.
    const std::string soma =
        "IFNULL((SELECT SUM((IFNULL(PG.Tarifa, 0) - " + Descontos("PG") + " + IFNULL(PG.Seguro, 0) + IFNULL(PG.TaxaEmbarque, 0) + " +
        alp::SqlAdicional("PG") + ") * IFNULL(PG.Quantidade, 0)) FROM ALPPassagem PG WHERE PG.ALP_Id = " + a + ".Id), 0)";
    // For an elderly ALP the rounding is applied once, to the finished sum, and not to the
    // itineraries that make it up.
    return Dinheiro("IF(IFNULL(" + a + ".Idoso, 0) = 1, " + ArredondarPar(soma) + ", " + soma + ")");
}

// The itinerary total of the refund receipt and the history (alias `p`, ALP `a`).
std::string TotalItinerario(const std::string& p, const std::string& a)
{
    // This is the same formula as in TotalGeral, for one itinerary; a change to one of them
    // belongs in the other too, or the rows and the total of a receipt drift apart.
    const std::string x = "(IFNULL(" + p + ".Tarifa, 0) - " + Descontos(p) + " + IFNULL(" + p + ".Seguro, 0) + IFNULL(" + p +
                          ".TaxaEmbarque, 0) + " + alp::SqlAdicional(p) + ") * IFNULL(" + p + ".Quantidade, 0)";
    // Here an elderly ALP is rounded per itinerary. Two itineraries of 10.125 print as 10.12 each,
    // while TotalGeral adds them first and prints 20.25.
    return Dinheiro("IF(IFNULL(" + a + ".Idoso, 0) = 1, " + ArredondarPar(x) + ", " + x + ")");
}

// The fare of one passenger after the "Líquida" discounts, rounded half to even whether or not the
// ALP is for an elderly person. The "Cheia" discounts stay in the fare because the statements show
// them in a column of their own.
std::string Tarifas(const std::string& p)
{
    return ArredondarPar("IFNULL(" + p + ".Tarifa, 0) - " + Descontos(p, "Líquida"));
}

// "<code>-<name>" or "<code> - <name>" of an agency alias.
std::string Agencia(const std::string& s, const char* sep = "-") { return "CONCAT(" + s + ".Codigo, '" + sep + "', " + s + ".Nome)"; }

// A person's CPF, else CNPJ.
std::string Documento(const std::string& pessoa)
{
    // LIMIT 1 keeps a person with several rows from failing the statement, since a scalar subquery
    // may return one row at most. With neither document on record the result is NULL.
    return "IFNULL((SELECT PF.CPF FROM PessoaFisica PF WHERE PF.Pessoa_Id = " + pessoa +
           " LIMIT 1), (SELECT PJ.CNPJ FROM PessoaJuridica PJ WHERE PJ.Pessoa_Id = " + pessoa + " LIMIT 1))";
}

// NULL counts as 0, so a flag that was never set prints as NÃO; the value 1 alone prints as SIM.
std::string Sim(const std::string& e) { return "IF(IFNULL(" + e + ", 0) = 1, 'SIM', 'NÃO')"; }

// The ALP number, or the manual form's, "0"-padded to 10.
const std::string kNumero =
    "LPAD(IFNULL(A.Numero, (SELECT PIx.Numero FROM AlpManual AMx JOIN ProdutoIndividual PIx ON PIx.Id = AMx.ProdutoIndividual_Id"
    " WHERE AMx.Alp_Id = A.Id ORDER BY AMx.Id LIMIT 1)), 10, '0')";

// These columns need the alias PC, so a statement using them has to include kJoinsPessoas as well.
// The same goes for kPassageiro and the alias PD.
const std::string kCliente =
    "PC.Nome AS Cliente_Nome, " + Documento("A.Pessoa_Id_Cliente") + " AS Cliente_CPFCNPJ, PC.Telefone1 AS Cliente_Telefone";
// What was typed on the ALP wins over the registered person. NULLIF turns an empty text into NULL
// so that IFNULL can move on to the registration. Name, document and telephone fall back
// separately, so a typed name can appear with the registered telephone.
const std::string kPassageiro =
    "IFNULL(NULLIF(A.Pessoa_Nome_Destino, ''), PD.Nome) AS Passageiro_Nome,"
    " IFNULL(NULLIF(A.Pessoa_Docto_Destino, ''), " + Documento("A.Pessoa_Id_Destino") + ") AS Passageiro_CPFCNPJ,"
    " IFNULL(NULLIF(A.Pessoa_Telefone_Destino, ''), PD.Telefone1) AS Passageiro_Telefone";
// Outer joins, so an ALP without a client or a passenger on record still prints, with NULL in
// those columns.
const std::string kJoinsPessoas =
    " LEFT JOIN Pessoa PC ON PC.Id = A.Pessoa_Id_Cliente LEFT JOIN Pessoa PD ON PD.Id = A.Pessoa_Id_Destino";
// The order matters: P comes first because the origin, destination and PR joins refer to it, and
// the boarding and landing agencies hang on PR. An ALP without itineraries still yields a row, and
// an itinerary with several AlpPassagemRecurso rows is repeated for each of them.
const std::string kJoinsItinerario =
    " LEFT JOIN ALPPassagem P ON P.ALP_Id = A.Id"
    " LEFT JOIN Seccionamento SO ON SO.Id = P.Seccionamento_Id_Origem LEFT JOIN Seccionamento SD ON SD.Id = P.Seccionamento_Id_Destino"
    " LEFT JOIN AlpPassagemRecurso PR ON PR.AlpPassagem_Id = P.Id"
    " LEFT JOIN Seccionamento SB ON SB.Id = PR.Seccionamento_Id_Embarque LEFT JOIN Seccionamento SA ON SA.Id = PR.Seccionamento_Id_Desembarque";
// The phone-sale and requisitioned variants: one row per discount row of these kinds too.
const std::string kJoinDescontosTipo =
    " LEFT JOIN ALPPassagemDesconto DT ON DT.ALPPassagem_Id = P.Id AND DT.Tipo IN ('Recurso', 'Efetivo', 'Limite')";
// CONCAT gives NULL when one of its parts is NULL, so an itinerary without a boarding agency has
// NULL in that column and not a lone dash.
const std::string kAgenciasItinerario =
    Agencia("SO") + " AS AgenciaOrigem_Nome, " + Agencia("SD") + " AS AgenciaDestino_Nome, " + Agencia("SB") +
    " AS AgenciaEmbarque_Nome, " + Agencia("SA") + " AS AgenciaDesembarque_Nome";

// The variant decides which columns and joins are added to a common statement. Alp adds the manual
// form's data, Requisitada adds the itinerary id and the requisition number, and the card receipt
// columns go to Alp and Televenda.
enum class Confirmacao { Alp, Televenda, Requisitada };

// Builds the text of the voucher statement. The rows are itineraries, so the values that belong to
// the ALP, such as the client and the grand totals, are repeated on every row and must not be
// added up by the reader.
std::string SqlConfirmacao(Confirmacao v)
{
    // The "Cheia" discounts of the whole ALP. The Alp variant multiplies each by the itinerary's
    // quantity, the other two take it once per discount row: 2.50 on an itinerary of 3 counts as
    // 7.50 in the first case and 2.50 in the others.
    const std::string descontoGeral =
        v == Confirmacao::Alp
            ? "IFNULL((SELECT SUM(ROUND(DG.Valor * IFNULL(PG2.Quantidade, 0), 2)) FROM ALPPassagem PG2 JOIN ALPPassagemDesconto DG"
              " ON DG.ALPPassagem_Id = PG2.Id WHERE PG2.ALP_Id = A.Id AND DG.TipoTarifa = 'Cheia'), 0)"
            : "IFNULL((SELECT SUM(ROUND(DG.Valor, 2)) FROM ALPPassagem PG2 JOIN ALPPassagemDesconto DG"
              " ON DG.ALPPassagem_Id = PG2.Id WHERE PG2.ALP_Id = A.Id AND DG.TipoTarifa = 'Cheia'), 0)";
    // TotalGeral has already taken off all discounts, so the "Cheia" ones are added back to show
    // the passages before them. With fare 100, a "Cheia" discount of 10 and quantity 2, the Alp
    // variant prints 180 + 20 = 200 and subtracts the 20 again in the final total. The text is a
    // bare sum, so it needs parentheses if it is ever used inside a product.
    const std::string totalPassagemGeral = TotalGeral("A") + " + " + descontoGeral;
    // These three texts serve both as printed columns and as parts of TotalPassagem, which makes
    // the row total agree with the columns beside it. A net fare of 45, insurance 2, tax 3, extra
    // 1 and discount 4 give 47, and 94 for two passengers.
    const std::string tarifas = Tarifas("P");
    const std::string adicional = alp::SqlAdicional("P");
    // Restricted to "Cheia" because Tarifas has already subtracted the "Líquida" ones; taking all
    // discounts here would count those twice.
    const std::string descontos = Descontos("P", "Cheia", true);
    std::string s = "SELECT ";
    // The requisition number is read by a subquery and not by a join, so an ALP without a
    // requisition still prints, with NULL there.
    if (v == Confirmacao::Requisitada)
        s += "P.Id AS AlpPassagem_Id, (SELECT R.NumeroManual FROM Requisicao R WHERE R.Id = A.Requisicao_Id) AS Requisicao_Numero, ";
    // The agent's code and name are wrapped in IFNULL, so a missing one leaves its side of the
    // dash empty. The agency texts have no such guard and turn NULL as a whole; the two "X"
    // columns become NULL if either of their agencies is missing.
    s += Sim("A.Idoso") + " AS Idoso, " + kNumero + " AS Numero, " + Agencia("SE", " - ") +
         " AS AgenciaEmitente_Nome, A.DataOperacao,"
         " CONCAT(IFNULL((SELECT F.Codigo FROM PessoaFuncionario F WHERE F.Pessoa_Id = A.Pessoa_Id_AgenteEmitente LIMIT 1), ''),"
         " ' - ', IFNULL(PA.Nome, '')) AS AgenteEmitente_Nome, " + Agencia("SDA", " - ") + " AS AgenciaDestinoAlp_Nome, " +
         kCliente + ", " + kPassageiro + ", " + kAgenciasItinerario + ", CONCAT(" + Agencia("SO") + ", ' X ', " + Agencia("SD") +
         ") AS Origem_Destino, CONCAT(" + Agencia("SB") + ", ' X ', " + Agencia("SA") +
         ") AS Embarque_Desembarque, P.Quantidade, P.Seguro, P.TaxaEmbarque, " + tarifas + " AS Tarifas, " + adicional +
         " AS TotalAdicional, " + descontos + " AS Descontos, " +
         Dinheiro("(" + tarifas + " + IFNULL(P.Seguro, 0) + IFNULL(P.TaxaEmbarque, 0) + " + adicional + " - " + descontos +
                  ") * P.Quantidade") +
         " AS TotalPassagem, A.ValorDinheiro, A.ValorDespesa, A.Obs, " + Dinheiro(descontoGeral) + " AS TotalDescontoGeral, " +
         Dinheiro(totalPassagemGeral) + " AS TotalPassagemGeral, " +
         Dinheiro("IFNULL(" + totalPassagemGeral + " - " + descontoGeral + " + A.ValorDespesa + A.ValorDinheiro,"
                  " A.ValorDespesa + A.ValorDinheiro)") +
         " AS TotalGeral";
    // The manual form's data comes from separate subqueries that order by AM.Id and take the first
    // match, so an ALP with several AlpManual rows does not multiply the itineraries. An ALP
    // without a manual form has NULL in all four columns.
    if (v == Confirmacao::Alp)
        s += ", (SELECT PEm.Codigo FROM AlpManual AM JOIN ProdutoIndividual PIn ON PIn.Id = AM.ProdutoIndividual_Id"
             " JOIN Produto PRd ON PRd.Id = PIn.Produto_Id JOIN PessoaEmpresa PEm ON PEm.Pessoa_Id = PRd.Pessoa_Id_Empresa"
             " WHERE AM.Alp_Id = A.Id ORDER BY AM.Id LIMIT 1) AS Empresa_Manual,"
             " (SELECT MI.Codigo FROM AlpManual AM JOIN ProdutoIndividual PIn ON PIn.Id = AM.ProdutoIndividual_Id"
             " JOIN ProdutoImpresso PIm ON PIm.Produto_Id = PIn.Produto_Id JOIN ModeloImpresso MI ON MI.Id = PIm.ModeloImpresso_Id"
             " WHERE AM.Alp_Id = A.Id ORDER BY AM.Id LIMIT 1) AS Modelo_Manual,"
             " (SELECT SI.Codigo FROM AlpManual AM JOIN ProdutoIndividual PIn ON PIn.Id = AM.ProdutoIndividual_Id"
             " JOIN ProdutoImpresso PIm ON PIm.Produto_Id = PIn.Produto_Id JOIN SerieImpresso SI ON SI.Id = PIm.SerieImpresso_Id"
             " WHERE AM.Alp_Id = A.Id ORDER BY AM.Id LIMIT 1) AS Serie_Manual,"
             " (SELECT LPAD(PIn.Numero, 10, '0') FROM AlpManual AM JOIN ProdutoIndividual PIn ON PIn.Id = AM.ProdutoIndividual_Id"
             " WHERE AM.Alp_Id = A.Id ORDER BY AM.Id LIMIT 1) AS Bilhete_Manual";
    // The receipt lines enter as parameters and come back as columns. The CAST gives each column a
    // fixed text type whatever line it holds, and cuts a line at 250 characters. ComComprovante
    // must bind every one of these names.
    if (v != Confirmacao::Requisitada)
        for (int i = 1; i <= kLinhasComprovante; ++i) s += ", CAST(:P" + std::to_string(i) + " AS CHAR(250)) AS P" + std::to_string(i);
    // kJoinDescontosTipo refers to P and so has to come after kJoinsItinerario. No column is read
    // from it; its effect is on the number of rows, as an itinerary with two such discounts is
    // returned twice.
    s += " FROM ALP A LEFT JOIN Seccionamento SE ON SE.Id = A.Seccionamento_Id_AgenciaEmitente"
         " LEFT JOIN Seccionamento SDA ON SDA.Id = A.Seccionamento_Id_AgenciaDestino"
         " LEFT JOIN Pessoa PA ON PA.Id = A.Pessoa_Id_AgenteEmitente" +
         kJoinsPessoas + kJoinsItinerario + (v == Confirmacao::Alp ? "" : kJoinDescontosTipo) +
         " WHERE A.Id = :Alp_Id ORDER BY P.Id";
    return s;
}

// The variant also restricts which ALPs are found: Alp accepts the types Agência and Internet,
// Televenda its own type. Asking for a receipt with the wrong variant gives no rows.
enum class Devolucao { Alp, Televenda };

std::string SqlDevolucao(Devolucao v)
{
    // With CobrarValorDespesa set to 1 the expense is left out of the refund. Passages of 180,
    // cash of 20 and an expense of 5 give a total of 200 with the flag and 205 without it.
    const std::string despesa = Dinheiro("IF(IFNULL(D.CobrarValorDespesa, 0) = 1, 0, IFNULL(A.ValorDespesa, 0))");
    const std::string total = Dinheiro(TotalGeral("A") + " + IFNULL(A.ValorDinheiro, 0) + " + despesa);
    std::string s = "SELECT A.Id, " + Sim("A.Idoso") + " AS Idoso, " + Agencia("SE") + " AS AgenciaEmitente_Nome, ";
    // TIMESTAMP with a NULL time would be NULL, so a missing time is taken as midnight and the
    // date is kept. The phone-sale receipt gets the date alone, under another column name.
    s += v == Devolucao::Alp ? "TIMESTAMP(A.DataOperacao, IFNULL(A.HoraRegistro, '00:00:00')) AS DataHoraEmissaoAlp,"
                               " TIMESTAMP(D.DataRegistro, IFNULL(D.HoraRegistro, '00:00:00')) AS DataHoraDevolucao, "
                             : "A.DataOperacao AS DataEmissao, ";
    s += kNumero + " AS Numero, " + kAgenciasItinerario + ", ";
    if (v == Devolucao::Alp)
        s += "(SELECT PDv.Nome FROM Pessoa PDv WHERE PDv.Id = D.Pessoa_Id_AgenteEmitente) AS AgenteDevolucao_Nome, " +
             Agencia("SDv") + " AS AgenciaDevolucao_Nome, ";
    // Total and TotalExtenso are the same number; no wording of the amount is produced here.
    // TotalPassagem is computed from the stored amounts by TotalItinerario and not from the
    // rounded Tarifa and Descontos columns beside it.
    s += "P.Quantidade, " + Tarifas("P") + " AS Tarifa, " + alp::SqlAdicional("P") +
         " AS TotalAdicional, A.ValorDinheiro, IFNULL(P.Seguro, 0) AS Seguro, IFNULL(P.TaxaEmbarque, 0) AS TaxaEmbarque, " +
         Descontos("P", "Cheia", true) + " AS Descontos, " + TotalItinerario("P", "A") + " AS TotalPassagem, " +
         TotalGeral("A") + " AS TotalPassagemGeral, " + despesa + " AS ValorDespesa, " + total + " AS Total, " + total +
         " AS TotalExtenso, PC.Nome AS Cliente_Nome";
    // There is no ELSE, so a Situacao outside these three codes prints as NULL.
    if (v == Devolucao::Alp)
        s += ", CASE D.Situacao WHEN '0' THEN 'Pendente' WHEN '1' THEN 'Devolução em dinheiro'"
             " WHEN '2' THEN 'Solicitação do crédito junto a operadora do cartão de crédito' END AS Situacao";
    // ALPDevolucao is an inner join: an ALP that was not refunded returns no rows at all, while
    // missing agencies or persons just leave their columns NULL.
    s += " FROM ALP A JOIN ALPDevolucao D ON D.ALP_Id = A.Id"
         " LEFT JOIN Seccionamento SE ON SE.Id = A.Seccionamento_Id_AgenciaEmitente"
         " LEFT JOIN Seccionamento SDv ON SDv.Id = D.Seccionamento_Id_AgenciaEmitente" +
         kJoinsPessoas + kJoinsItinerario + kJoinDescontosTipo + " WHERE A.Id = :Alp_Id AND " +
         (v == Devolucao::Alp ? "A.Tipo IN ('Agência', 'Internet')" : "A.Tipo = 'Televenda'") + " ORDER BY P.Id";
    return s;
}

// The three kinds of rows of the history sheet, combined (UNION drops duplicate rows).
std::string SqlHistorico(const char* tipoItinerario)
{
    const std::string total = TotalGeral("A");
    // The 26 header columns of the detail rows.
    std::string nulos;
    // A UNION needs the same number of columns in every part: 1 for Quebra, these 26 and 5 detail
    // columns make 32. A header column added to alpRow needs one more NULL here.
    for (int i = 0; i < 26; ++i) nulos += i ? ", NULL" : "NULL";
    // The first SELECT names the columns of the whole result. The order of the CASE matters: a
    // refund hides a completed counterpart, which in turn hides a plain confirmation. The typed
    // NULLs at the end hold the places that the detail rows fill.
    const std::string alpRow =
        "SELECT 1 AS Quebra, LPAD(A.Numero, 10, '0') AS Numero, " + Sim("A.Informatizada") + " AS Informatizada, " +
        Sim("A.Idoso") + " AS Idoso, A.DataRegistro AS DataEmissao, A.HoraRegistro AS HoraEmissao, A.DataCaixa,"
        " CASE WHEN EXISTS (SELECT 1 FROM ALPDevolucao Dv WHERE Dv.ALP_Id = A.Id) THEN 'Devolvida'"
        " WHEN CP.Id IS NOT NULL THEN 'Concluída' WHEN A.Confirmada = 1 THEN 'Confirmada' ELSE 'Não confirmada' END AS Situacao, " +
        Agencia("SE", " - ") + " AS AgenciaEmitenteAlp_Nome,"
        " CONCAT(IFNULL((SELECT F.Codigo FROM PessoaFuncionario F WHERE F.Pessoa_Id = A.Pessoa_Id_AgenteEmitente LIMIT 1), ''),"
        " '-', IFNULL(PA.Nome, '')) AS AgenteEmitente_Nome, " + Agencia("SDA") + " AS AgenciaDestinoAlp_Nome, A.Obs, " +
        kCliente + ", " + kPassageiro + ", " + total + " AS TotalPassagens, A.ValorDinheiro, A.ValorDespesa, " +
        Dinheiro(total + " + IFNULL(A.ValorDinheiro, 0) + IFNULL(A.ValorDespesa, 0)") +
        " AS Total, LPAD(A.Numero, 10, '0') AS CP_Numero, CP.DataRegistro AS CP_DataEmissao, CP.HoraRegistro AS CP_HoraEmissao,"
        " CONCAT(IFNULL((SELECT F.Codigo FROM PessoaFuncionario F WHERE F.Pessoa_Id = CP.Pessoa_Id_AgenteEmitente LIMIT 1), ''),"
        " '-', IFNULL(PCp.Nome, '')) AS AgenteConfirmacaoCP_Nome, " + Agencia("SCp") + " AS AgenciaEmitenteCP_Nome,"
        " CAST(NULL AS CHAR(40)) AS Tipo, CAST(NULL AS CHAR(200)) AS Descricao, CAST(NULL AS CHAR(10)) AS Quantidade,"
        " CAST(NULL AS DECIMAL(18,4)) AS Tarifa, CAST(NULL AS CHAR(2)) AS SitBilh"
        " FROM ALP A LEFT JOIN ALPContraPartida CP ON CP.ALP_Id = A.Id"
        " LEFT JOIN Seccionamento SE ON SE.Id = A.Seccionamento_Id_AgenciaEmitente"
        " LEFT JOIN Seccionamento SDA ON SDA.Id = A.Seccionamento_Id_AgenciaDestino"
        " LEFT JOIN Pessoa PA ON PA.Id = A.Pessoa_Id_AgenteEmitente LEFT JOIN Pessoa PCp ON PCp.Id = CP.Pessoa_Id_AgenteEmitente"
        " LEFT JOIN Seccionamento SCp ON SCp.Id = CP.Seccionamento_Id_AgenciaEmitente" +
        kJoinsPessoas + " WHERE A.Id = :Alp_Id";
    // The quantity is turned into text because it shares a column with the literal '1' of the
    // ticket rows. The label is pasted in as a literal and comes from the two history methods
    // below.
    const std::string itinerarios =
        "SELECT 1, " + nulos + ", '" + tipoItinerario + "', CONCAT(SO.Codigo, '-', SO.Nome, ' x ', SD.Codigo, '-', SD.Nome),"
        " CAST(P.Quantidade AS CHAR), " + TotalItinerario("P", "A") + ", NULL"
        " FROM ALP A JOIN ALPPassagem P ON P.ALP_Id = A.Id"
        " LEFT JOIN Seccionamento SO ON SO.Id = P.Seccionamento_Id_Origem LEFT JOIN Seccionamento SD ON SD.Id = P.Seccionamento_Id_Destino"
        " WHERE A.Id = :Alp_Id";
    // The ticket keys are padded on both sides of the discount join so that different stored
    // widths still match: company '12' and '00012' both become '00012'. A ticket without a
    // discount item subtracts 0. The ticket number is part of the description, which keeps tickets
    // that differ only in number apart in the UNION.
    const std::string bilhetes =
        "SELECT 1, " + nulos + ", 'PASSAGENS', CONCAT('[ ', TRIM(M.Empresa), ' - ', TRIM(M.Modelo), ' - ', TRIM(M.Serie), ' - ',"
        " M.Bilhete, ' ]'), '1', " +
        Dinheiro("IFNULL(M.Tarifa, 0) + IFNULL(M.Seguro, 0) + IFNULL(M.TaxaEmb, 0) + IFNULL(M.Balsa, 0) + IFNULL(M.Pedagio, 0) +"
                 " IFNULL(M.ExcBag, 0) - IFNULL(DI.ValorDesconto, 0)") +
        ", M.SitBilh"
        " FROM ALPPassagem P JOIN ALPPassagemEmitida E ON E.ALPPassagem_Id = P.Id JOIN MyOrb.MSGPA50 M ON M.Id = E.MSGPA50_Id"
        " LEFT JOIN MyOrb.DescontoItem DI ON LPAD(DI.Empresa, 5, '0') = LPAD(M.Empresa, 5, '0')"
        " AND RPAD(DI.Modelo, 10, ' ') = RPAD(M.Modelo, 10, ' ') AND RPAD(DI.Serie, 5, ' ') = RPAD(M.Serie, 5, ' ')"
        " AND LPAD(DI.Bilhete, 10, '0') = LPAD(M.Bilhete, 10, '0')"
        " WHERE P.ALP_Id = :Alp_Id";
    // The one parameter Alp_Id filters all three parts. Rows are told apart by Tipo, which is NULL
    // in the header row. A ticket matched by two discount items of equal amount appears once, with
    // different amounts twice.
    return alpRow + " UNION " + itinerarios + " UNION " + bilhetes;
}

// An aggregate without GROUP BY returns a row even when nothing matches, and the outer IFNULL then
// makes it an empty text. The separator carries its own line breaks, so LinhasComprovante gives
// the dashes a line of their own between two receipts. The server's group_concat_max_len limits
// the joined text.
const std::string kSqlComprovantes =
    "SELECT IFNULL(GROUP_CONCAT(IFNULL(T.Comprovante2Via, '') ORDER BY T.Id SEPARATOR"
    " '\\n--------------------------------------\\n'), '')"
    " FROM ALPPlanoAcerto AP JOIN PlanoAcerto PA ON PA.Id = AP.PlanoAcerto_Id"
    " JOIN PlanoAcertoTEF PT ON PT.PlanoAcerto_Id = PA.Id JOIN AcertoTEF T ON T.Id = PT.AcertoTEF_Id"
    " WHERE AP.ALP_Id = :Alp_Id";

// The receipt text as the columns P1 ... P51 carry it: braces as blanks, the copy's heading blanked,
// one column per line, empty and message lines as one blank, blanks after the last line.
std::vector<std::string> LinhasComprovante(std::string texto)
{
    texto = rtl::StringReplace(texto, "{", " ", rtl::rfReplaceAll);
    texto = rtl::StringReplace(texto, "}", " ", rtl::rfReplaceAll);
    // All receipts were joined into one text, so every occurrence of the heading is replaced, in
    // any mix of capitals.
    texto = rtl::StringReplace(texto, "2a VIA-ESTABELECIMENTO", std::string(17, ' '), static_cast<rtl::ReplaceFlags>(rtl::rfReplaceAll | rtl::rfIgnoreCase));
    std::vector<std::string> linhas;
    std::size_t inicio = 0;
    // Splits at each line end: "A", CR LF, CR LF, "B" gives "A", an empty line and "B". A line end
    // at the very end of the text adds no further line.
    while (inicio < texto.size()) {
        std::size_t fim = texto.find_first_of("\r\n", inicio);
        // The last line may have no line end; it then runs to the end of the text, and the next
        // start lies past it and stops the loop.
        if (fim == std::string::npos) fim = texto.size();
        linhas.push_back(texto.substr(inicio, fim - inicio));
        // CR LF, CR or LF ends a line.
        inicio = fim + ((fim + 1 < texto.size() && texto[fim] == '\r' && texto[fim + 1] == '\n') ? 2 : 1);
    }
    // The two message lines must match as a whole, capitals aside; a line that merely contains the
    // words is kept.
    for (std::string& l : linhas)
        if (l.empty() || rtl::SameText(l, "Mensagem de") || rtl::SameText(l, "final de cupom!")) l = " ";
    // Beyond the columns: the first lines are kept.
    if (linhas.size() > static_cast<std::size_t>(kLinhasComprovante)) linhas.resize(kLinhasComprovante);
    // The result has exactly 51 entries, which ComComprovante relies on when it indexes without a
    // check. A receipt of 3 lines is followed by 48 blanks.
    linhas.resize(kLinhasComprovante, " ");
    return linhas;
}

// Works in two steps: it reads the card receipts of the ALP, then runs the voucher statement with
// their lines as parameters. The statement passed in must have the P columns, as those for Alp and
// Televenda do.
rtl::Variant ComComprovante(const std::string& sql, std::int32_t Alp_Id)
{
    auto q = alp::Abrir(KorvaneServidor->ConexaoMysqlGravacao(), kSqlComprovantes.c_str(), {{"Alp_Id", Alp_Id}});
    // The column has no name, so it is read by position. An ALP paid without a card ends up with
    // 51 blank lines, and the voucher still prints.
    const std::vector<std::string> linhas = LinhasComprovante(q->IsEmpty() ? std::string() : q->Fields(0).AsString());
    db::TParamValues params{{"Alp_Id", Alp_Id}};
    for (int i = 0; i < kLinhasComprovante; ++i) params.push_back({"P" + std::to_string(i + 1), linhas[static_cast<std::size_t>(i)]});
    return KorvaneServidor->ResultOleVariant(sql, params);
}

} // namespace

// The statement text depends on the variant alone and the id is a parameter, so the text is built
// on the first call and shared by later ones. Building it inside the method also means the
// constants above are ready by then.
rtl::Variant TSMAlp::ImprimirConfirmacaoAlp(std::int32_t Alp_Id)
{
    static const std::string sql = SqlConfirmacao(Confirmacao::Alp);
    return ComComprovante(sql, Alp_Id);
}

rtl::Variant TSMAlp::ImprimirConfirmacaoTelevenda(std::int32_t Alp_Id)
{
    static const std::string sql = SqlConfirmacao(Confirmacao::Televenda);
    return ComComprovante(sql, Alp_Id);
}

// This variant has no receipt columns, so it goes straight to the statement without reading the
// card receipts.
rtl::Variant TSMAlp::ImprimirConfirmacaoAlpRequisitada(std::int32_t Alp_Id)
{
    static const std::string sql = SqlConfirmacao(Confirmacao::Requisitada);
    return KorvaneServidor->ResultOleVariant(sql, {{"Alp_Id", Alp_Id}});
}

// An ALP without a refund, or one of the phone-sale type, gives a packet without rows and not an
// error.
rtl::Variant TSMAlp::ImprimirDevolucaoAlp(std::int32_t Alp_Id)
{
    static const std::string sql = SqlDevolucao(Devolucao::Alp);
    return KorvaneServidor->ResultOleVariant(sql, {{"Alp_Id", Alp_Id}});
}

rtl::Variant TSMAlp::ImprimirDevolucaoTelevenda(std::int32_t Alp_Id)
{
    static const std::string sql = SqlDevolucao(Devolucao::Televenda);
    return KorvaneServidor->ResultOleVariant(sql, {{"Alp_Id", Alp_Id}});
}

// The history statement does not look at the type of the ALP. The two history methods differ in
// the label of the itinerary rows alone, so choosing the matching one is up to the caller.
rtl::Variant TSMAlp::ImprimirHistoricoAlp(std::int32_t Alp_Id)
{
    static const std::string sql = SqlHistorico("ITINERÁRIO ALP");
    return KorvaneServidor->ResultOleVariant(sql, {{"Alp_Id", Alp_Id}});
}

rtl::Variant TSMAlp::ImprimirHistoricoTelevenda(std::int32_t Alp_Id)
{
    static const std::string sql = SqlHistorico("ITINERÁRIO TELEVENDA");
    return KorvaneServidor->ResultOleVariant(sql, {{"Alp_Id", Alp_Id}});
}
