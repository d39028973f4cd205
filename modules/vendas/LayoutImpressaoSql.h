/*
 * Supplies the SQL that reads a print template, the printers of a terminal and the ticket data to
 * be printed. SqlBilhete picks the entries of kColunasBilhete that belong to one generation and
 * puts them before the shared tail kSqlBilheteOrigem, so each alias an expression uses (P, C, H,
 * PT and so on) has to be defined in that tail. The other statements are constants keyed by the
 * ticket's id, its company, model, series and number, or a code or person id. Nothing here runs a
 * query or keeps state: the caller binds the named parameters and executes the text.
 */
#pragma once
// The statements of the print layouts (uSMVendasLayout.cpp). Every value is bound.
//
// The ticket query is written once for the three generations: each column names the generations that
// read it, so a template field that names a column another generation lacks is treated as no column
// there (left out, an error, or a failed call, by the generation's rule).
#include <string>

namespace vendas::layout {

// Each generation is one bit, so a column can belong to several and membership is a single AND:
// gNovoPlano is 1 + 2 = 3 and gTodas is 1 + 2 + 4 = 7. A further generation would need the next
// free bit, 8, and gTodas raised to 15, or the columns marked gTodas would drop out of its query.
// The combined values are meant for the masks of the columns; passed to SqlBilhete, gNovoPlano
// would select names such as Tipo and ValorTarifa twice, once from each variant.
enum Geracao : unsigned { gNovo = 1, gPlano = 2, gPasse = 4, gNovoPlano = gNovo | gPlano, gTodas = 7 };

// The template's fields of one product (company, model and series codes as given) whose range holds the
// number, printed ones only, in print order (the id settles fields stored at the same position).
inline constexpr const char* kSqlModelo =
    "SELECT FC.Formulario_Id, FC.Nome AS NomeCampo, FC.Superior, FC.Esquerda, FC.FonteTamanho,"
    "       FC.FonteNegrito, FC.FonteItalico, FC.FonteSublinhado, FC.Imprimir, FC.Prefixo, FC.Sufixo,"
    "       FC.FormatarValor, F.Altura, F.Largura, F.LPP"
    "  FROM FormularioCampo FC"
    "  JOIN Formulario F ON F.Id = FC.Formulario_Id"
    "  JOIN ProdutoFormulario PFm ON PFm.Formulario_Id = F.Id"
    "  JOIN Produto PR ON PR.Id = PFm.Produto_Id"
    "  JOIN PessoaEmpresa PEm ON PEm.Pessoa_Id = PR.Pessoa_Id_Empresa"
    "  JOIN ProdutoImpresso PI ON PI.Produto_Id = PR.Id"
    "  JOIN ModeloImpresso MI ON MI.Id = PI.ModeloImpresso_Id"
    "  JOIN SerieImpresso SI ON SI.Id = PI.SerieImpresso_Id"
    " WHERE PEm.Codigo = :Empresa AND MI.Codigo = :Modelo AND SI.Codigo = :Serie"
    "   AND FC.Imprimir = 1"
    "   AND PFm.NumeroInicial <= :Numero AND PFm.NumeroFinal >= :Numero"
    " ORDER BY FC.Superior, FC.Esquerda, FC.Id";

// The printers of the product at the terminal, by id.
inline constexpr const char* kSqlImpressora =
    "SELECT PIm.Id, PIm.Impressora"
    "  FROM ProdutoImpressora PIm"
    "  JOIN Produto PR ON PR.Id = PIm.Produto_Id"
    "  JOIN PessoaEmpresa PEm ON PEm.Pessoa_Id = PR.Pessoa_Id_Empresa"
    "  JOIN ProdutoImpresso PI ON PI.Produto_Id = PR.Id"
    "  JOIN ModeloImpresso MI ON MI.Id = PI.ModeloImpresso_Id"
    "  JOIN SerieImpresso SI ON SI.Id = PI.SerieImpresso_Id"
    " WHERE PEm.Codigo = :Empresa AND MI.Codigo = :Modelo AND SI.Codigo = :Serie"
    "   AND PIm.SeccionamentoPDV_Id = :Terminal_Id"
    " ORDER BY PIm.Id";

// One entry of the select list, with the generations that get it. The same nome may stand in
// several entries as long as their masks share no bit, as ValorTarifa does with gNovo (1) and
// gPlano | gPasse (6); that is how one result name gets a different formula in each generation.
struct ColunaBilhete {
    // Written unquoted after AS, so it has to be a plain SQL identifier.
    const char* nome;
    // A complete scalar expression over the aliases of kSqlBilheteOrigem. A subquery needs its own
    // parentheses and may return one row at most, hence the LIMIT 1 in Linha_Prefixo and
    // Categoria.
    const char* expressao;
    // Mask of Geracao bits; an entry with 0 would appear in no query.
    unsigned geracoes;
};

// The departure time printed: the ticket's own when it is the schedule's reference time or the
// schedule has none (NULL), else the reference time.
#define LAYOUT_HORA_SAIDA "IF(H.HoraSaidaRef IS NULL OR P.HorInic = H.HoraSaidaRef, P.HorInic, H.HoraSaidaRef)"
// The IFNULL around each term matters because C is left joined and NULL plus a number is NULL in
// SQL: without it, a ticket with no complement row would print no fare at all. Fees of 2.00 and
// 1.50 add 3.50. The text has no outer parentheses, so it can be appended to a sum, but after a
// minus sign or beside a multiplication the operator would reach its first term alone.
#define LAYOUT_ACRESCIMOS "IFNULL(C.IntermediacaoValor, 0) + IFNULL(C.TaxaServicoValor, 0)"
#define LAYOUT_TOTAL_BILHETE                                                                              \
    "IFNULL(P.Tarifa, 0) + IFNULL(P.Seguro, 0) + IFNULL(P.TaxaEmb, 0) + IFNULL(P.Pedagio, 0) + IFNULL(P.Balsa, 0)"

// The ferry amount moves between columns by generation but is counted once. With Pedagio 4, Balsa
// 1 and TaxaEmb 3, gNovo gives ValorPedagio 5 and ValorOutros 3, the others give 4 and 4, and both
// add up to 8. Entries with a constant '0' or empty text still put the column in the row, so
// removing one turns a template field from a fixed value into an unknown column. Linha_Prefixo and
// Categoria take the lowest PrefixoLinha id whose vehicle type matches the ticket's Categ, and are
// NULL when none matches.
inline constexpr ColunaBilhete kColunasBilhete[] = {
    {"Passagem_Id", "P.Id", gNovo},
    {"Linha_Codigo", "P.CodLin", gTodas},
    {"Linha_Descricao", "CONCAT(LO.Nome, '=', LD.Nome)", gTodas},
    {"Origem_Codigo", "P.CodOrig", gTodas},
    {"Destino_Codigo", "P.CodDes", gTodas},
    {"Embarque_Codigo", "P.CodEmb", gTodas},
    {"Desembarque_Codigo", "P.Desemb", gTodas},
    {"Embarque_UF", "UFE.Sigla", gNovo},
    {"Desembarque_UF", "UFD.Sigla", gNovo},
    {"Origem_Descricao", "SO.Nome", gTodas},
    {"Destino_Descricao", "SD.Nome", gTodas},
    {"DataEmissao", "P.Venda", gTodas},
    {"DataVenda", "P.Venda", gTodas},
    {"HoraEmissao", "P.Hora", gNovo},
    {"DataViagem", "P.Viagem", gTodas},
    {"HoraViagem", "P.HorPart", gTodas},
    {"DataSaida", "P.Saida", gTodas},
    {"HoraSaidaRef", "H.HoraSaidaRef", gTodas},
    {"HoraSaida", LAYOUT_HORA_SAIDA, gTodas},
    {"Sentido", "CASE P.Sentido WHEN '1' THEN 'Ida' WHEN '2' THEN 'Volta' ELSE P.Sentido END", gTodas},
    {"Poltrona", "P.Poltrona", gTodas},
    {"CodigoAgencia", "P.CodAgExt", gTodas},
    {"CodigoOperador", "P.Operador", gTodas},
    {"AgenciaEmitenteUF", "UFA.Sigla", gNovoPlano},
    {"HorarioInicial", "TIME_FORMAT(" LAYOUT_HORA_SAIDA ", '%H:%i')", gTodas},
    {"HorarioPartida", "TIME_FORMAT(P.HorPart, '%H:%i')", gTodas},
    // A time that is not known (NULL) is no transit.
    {"HorarioEmTransito", "IF(P.HorInic <> P.HorPart, 'EM TRANSITO SUJEITO ATRASO', ' ')", gTodas},
    {"TipLin", "P.TipLin", gTodas},
    {"Tipo", "P.Tipo", gNovo},
    {"Tipo", "0", gPlano | gPasse},
    {"TipoBilh", "P.TipoBilh", gTodas},
    {"Categ", "P.Categ", gTodas},
    {"ValorTarifa", "IFNULL(P.Tarifa, 0) + " LAYOUT_ACRESCIMOS, gNovo},
    {"ValorTarifa", "P.Tarifa", gPlano | gPasse},
    {"ValorSeguro", "P.Seguro", gTodas},
    {"ValorPedagio", "IFNULL(P.Pedagio, 0) + IFNULL(P.Balsa, 0)", gNovo},
    {"ValorPedagio", "P.Pedagio", gPlano | gPasse},
    {"ValorOutros", "P.TaxaEmb", gNovo},
    {"ValorOutros", "IFNULL(P.TaxaEmb, 0) + IFNULL(P.Balsa, 0)", gPlano | gPasse},
    {"ValorTotal", LAYOUT_TOTAL_BILHETE " + " LAYOUT_ACRESCIMOS, gNovo},
    {"ValorTotal", LAYOUT_TOTAL_BILHETE, gPlano | gPasse},
    {"ValorPago", LAYOUT_TOTAL_BILHETE " + " LAYOUT_ACRESCIMOS, gNovo},
    {"ValorPago", LAYOUT_TOTAL_BILHETE, gPlano | gPasse},
    {"Linha_Prefixo",
     "(SELECT IFNULL(PL.PrefixoANTT, PL.Prefixo) FROM PrefixoLinha PL"
     "   JOIN VeiculoPoderConcedente VPC ON VPC.Id = PL.VeiculoPoderConcedente_Id"
     "   JOIN TipoVeiculo TV ON TV.Id = VPC.TipoVeiculo_Id"
     "  WHERE PL.Linha_Id = L.Id AND TV.CategoriaSAT = P.Categ ORDER BY PL.Id LIMIT 1)",
     gTodas},
    {"Categoria",
     "(SELECT TV.Descricao_Reduzida FROM PrefixoLinha PL"
     "   JOIN VeiculoPoderConcedente VPC ON VPC.Id = PL.VeiculoPoderConcedente_Id"
     "   JOIN TipoVeiculo TV ON TV.Id = VPC.TipoVeiculo_Id"
     "  WHERE PL.Linha_Id = L.Id AND TV.CategoriaSAT = P.Categ ORDER BY PL.Id LIMIT 1)",
     gTodas},
    {"TipoPagamento", "0", gNovoPlano},
    {"ICMS", "0", gNovoPlano},
    {"Outros", "0", gNovoPlano},
    {"Extra", "0", gNovoPlano},
    {"BilheteDeEmbarque", "0", gNovoPlano},
    {"ValorPromocional", "0", gNovoPlano},
    {"TarifaReal", "0", gNovoPlano},
    {"TipoPagamento1", "''", gNovo},
    {"TipoPagamento2", "''", gNovo},
    {"TipoPagamento3", "''", gNovoPlano},
    {"TipoPagamento4", "''", gPlano},
    {"ReqAcrescimo", "PT.ValorAcrescimo", gNovoPlano},
    {"ReqAcrescimo", "0", gPasse},
    {"NumeroPasse", "0", gPasse},
    {"VencimentoPasse", "0", gPasse},
    {"DescricaoSAT", "REPLACE(CONCAT('ZGV/', P.Bilhete, '/', P.Modelo, '/', P.Serie), ' ', '')", gTodas},
    {"NomePassageiro", "P.NomePass", gTodas},
    {"DocumentoPassageiro", "P.NumDoc", gTodas},
    {"OrgaoExpedidor", "P.OrgExp", gTodas},
    {"NomeCliente", "PC.NomeUsual", gTodas},
    {"NumeroRequisicao", "RQ.NumeroManual", gTodas},
    {"CupomDesctoUnico", "CT.CupomDesctoUnico", gTodas},
    {"VendaProibida", "'VENDA PROIBIDA'", gTodas},
    {"ComprovanteTef", "'TEF'", gNovoPlano},
    {"CPF", "PF.CPF", gTodas},
    {"DataNascimento", "PF.DataNascimento", gTodas},
    {"RG", "PF.RG", gTodas},
    {"Rua", "PE.Logradouro", gTodas},
    {"Numero", "PE.Numero", gTodas},
    {"Cidade", "LP.Nome", gTodas},
    {"UF", "UFP.Sigla", gTodas},
    {"Telefone", "PP.Telefone1", gTodas},
    {"Idoso_Renda", "PId.Renda", gTodas},
    {"Idoso_NumeroDocumento", "PId.NumeroDocumento", gTodas},
    {"Idoso_TipoDocumento", "PId.TipoDocumento", gTodas},
    {"Idoso_OrgaoEmissor", "PId.OrgaoEmissor", gTodas},
    {"Idoso_Instituicao", "PId.Instituicao", gTodas},
    {"Viagem_Tipo", "V.Tipo", gNovoPlano},
    {"Viagem_Id", "V.Id", gNovoPlano},
    {"Plataforma", "Func_ViagemItemPlataforma(V.Id, SE.Id)", gNovoPlano},
    {"MensagemBilheteIdoso", "IF(P.TipoBilh = '11', 'Bilhete de viagem de idoso', NULL)", gTodas},
    {"MensagemComparecerIdoso",
     "IF(P.TipoBilh = '11', 'Comparecer 30 minutos antes para embarque sob pena de perda do beneficio', NULL)",
     gTodas},
    {"ALP_Id", "A.Id", gNovoPlano},
    {"ExisteComplemento", "IF(C.Id IS NULL, 0, 1)", gNovo},
    {"PassagemOriginalDataVenda", "''", gNovoPlano},
    {"PassagemOriginalBilhete", "''", gNovoPlano},
    {"PassagemOriginalFormaPagto", "''", gNovoPlano},
    {"ALP_Numero", "A.Numero", gNovoPlano},
    {"ALP_IdosoParcial", "A.Idoso", gNovoPlano},
};

#undef LAYOUT_HORA_SAIDA
#undef LAYOUT_ACRESCIMOS
#undef LAYOUT_TOTAL_BILHETE

// The ticket of the stored identity with its look-ups. Rows that may repeat (a document shared by
// several people, several addresses) are taken by their first id; a voucher's elderly record by its
// latest.
inline constexpr const char* kSqlBilheteOrigem =
    "  FROM MyOrb.MSGPA50 P"
    "  LEFT JOIN MyOrb.MSGPA50Complemento C ON C.MSGPA50_Id = P.Id"
    "  LEFT JOIN Linha L ON L.Codigo = P.CodLin"
    "  LEFT JOIN Seccionamento LO ON LO.Id = L.SeccionamentoOrigem_Id"
    "  LEFT JOIN Seccionamento LD ON LD.Id = L.SeccionamentoDestino_Id"
    "  LEFT JOIN Seccionamento SO ON SO.Codigo = P.CodOrig"
    "  LEFT JOIN Seccionamento SD ON SD.Codigo = P.CodDes"
    "  LEFT JOIN Seccionamento SE ON SE.Codigo = P.CodEmb"
    "  LEFT JOIN Localidade LE ON LE.Id = SE.Localidade_Id"
    "  LEFT JOIN UF UFE ON UFE.Id = LE.UF_Id"
    "  LEFT JOIN Seccionamento SDe ON SDe.Codigo = P.Desemb"
    "  LEFT JOIN Localidade LDe ON LDe.Id = SDe.Localidade_Id"
    "  LEFT JOIN UF UFD ON UFD.Id = LDe.UF_Id"
    "  LEFT JOIN Seccionamento SA ON SA.Codigo = P.CodAgExt"
    "  LEFT JOIN Localidade LA ON LA.Id = SA.Localidade_Id"
    "  LEFT JOIN UF UFA ON UFA.Id = LA.UF_Id"
    "  LEFT JOIN Horario H ON H.Id = (SELECT MIN(H2.Id) FROM Horario H2"
    "         WHERE H2.Linha_Id = L.Id AND H2.Sentido = IF(P.Sentido = '1', 'Ida', 'Volta')"
    "           AND H2.HoraSaida = P.HorInic)"
    "  LEFT JOIN PassagemTemp PT ON PT.Id = (SELECT MAX(PT2.Id) FROM PassagemTemp PT2"
    "         WHERE PT2.A50Codigo = P.Codigo AND PT2.A50cModelo = P.Modelo AND PT2.A50cSerie = P.Serie"
    "           AND PT2.A50cBilhete = P.Bilhete)"
    "  LEFT JOIN Requisicao RQ ON RQ.Id = PT.Requisicao_Id"
    "  LEFT JOIN Contrato CT ON CT.Id = RQ.Contrato_Id"
    "  LEFT JOIN Pessoa PC ON PC.Id = CT.Pessoa_Id_Cliente"
    "  LEFT JOIN PessoaFisica PF ON PF.Id = (SELECT MIN(PF2.Id) FROM PessoaFisica PF2"
    "         WHERE PF2.CPF = P.NumDoc AND P.NumDoc <> '')"
    "  LEFT JOIN Pessoa PP ON PP.Id = PF.Pessoa_Id"
    "  LEFT JOIN PessoaEndereco PE ON PE.Id = (SELECT MIN(PE2.Id) FROM PessoaEndereco PE2"
    "         WHERE PE2.Pessoa_Id = PF.Pessoa_Id)"
    "  LEFT JOIN Localidade LP ON LP.Id = PE.Localidade_Id"
    "  LEFT JOIN UF UFP ON UFP.Id = LP.UF_Id"
    "  LEFT JOIN PessoaIdoso PId ON PId.Id = (SELECT MAX(PI2.Id) FROM PessoaIdoso PI2"
    "         WHERE PI2.Pessoa_Id = PF.Pessoa_Id)"
    "  LEFT JOIN Viagem V ON V.Id = (SELECT MIN(V2.Id) FROM Viagem V2 JOIN Horario H3 ON H3.Id = V2.Horario_Id"
    "         WHERE H3.Linha_Id = L.Id AND H3.Sentido = IF(P.Sentido = '1', 'Ida', 'Volta')"
    "           AND V2.DataSaida = P.Saida AND V2.HoraSaida = P.HorInic AND V2.Confirmado = 1)"
    "  LEFT JOIN ALP A ON A.Id = (SELECT AP.ALP_Id FROM ALPPassagemEmitida APE"
    "         JOIN ALPPassagem AP ON AP.Id = APE.ALPPassagem_Id WHERE APE.MSGPA50_Id = P.Id"
    "         ORDER BY APE.Id LIMIT 1)"
    " WHERE P.Codigo = :Empresa AND P.Modelo = :Modelo AND P.Serie = :Serie AND P.Bilhete = :Bilhete"
    " ORDER BY P.Id LIMIT 1";

// The ticket query of one generation.
inline std::string SqlBilhete(Geracao g)
{
    // The text is built anew on each call and depends on g alone. Its parameters, :Empresa,
    // :Modelo, :Serie and :Bilhete, all come from the tail, so the same binding serves every
    // generation.
    std::string sql = "SELECT ";
    bool primeira = true;
    for (const ColunaBilhete& c : kColunasBilhete) {
        // One shared bit is enough to keep a column: mask 3 against gPlano (2) gives 2 and stays,
        // mask 1 against gPlano gives 0 and is skipped.
        if ((c.geracoes & g) == 0) continue;
        // The separator depends on the first column kept, not on the first entry of the table.
        // Passagem_Id belongs to gNovo alone, so for gPlano and gPasse the list starts at
        // Linha_Codigo, and a test on the table position would leave a comma right after SELECT.
        if (!primeira) sql += ", ";
        primeira = false;
        sql += c.expressao;
        sql += " AS ";
        sql += c.nome;
    }
    // The tail starts with blanks, which keep FROM apart from the last column name; an edit there
    // has to preserve them. It ends in ORDER BY P.Id LIMIT 1, so even when a join on a code
    // matches several rows, the result is one row, or none when the ticket is not stored.
    return sql + kSqlBilheteOrigem;
}

// The complement figures of the ticket; the fares carry the intermediation and service fees (a missing
// figure counts as 0).
inline constexpr const char* kSqlComplemento =
    "SELECT TarifaTipo,"
    "       IFNULL(TarifaReal, 0) + IFNULL(IntermediacaoValor, 0) + IFNULL(TaxaServicoValor, 0) AS TarifaReal,"
    "       IFNULL(TarifaPromocional, 0) + IFNULL(IntermediacaoValor, 0) + IFNULL(TaxaServicoValor, 0)"
    "         AS TarifaPromocional,"
    "       DescontoValor, DescontoPercentagem, DescontoMsgPassagem, DescontoBeneficio, ValorTotalPago,"
    "       ICMSValor, ICMSPercentagem, OutrosTributosValor, OutrosTributosPercentagem, Pessoa_Id"
    "  FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id = :Id";

// Takes the Pessoa_Id returned by kSqlComplemento. The inner join gives no row for a person
// without a PessoaFisica record, and a NULL id matches nothing, so the caller has to expect an
// empty result. Among several records the lowest id wins.
inline constexpr const char* kSqlPessoaComplemento =
    "SELECT PF.CPF, PF.RG FROM Pessoa JOIN PessoaFisica PF ON PF.Pessoa_Id = Pessoa.Id"
    " WHERE Pessoa.Id = :Pessoa_Id ORDER BY PF.Id LIMIT 1";

// Looks the person up by document rather than by id. A CPF shared by several records resolves to
// the lowest Id, the same choice kSqlBilheteOrigem makes with MIN(PF2.Id), so both name the same
// person. The comparison is on the stored form, so punctuation in the bound value has to match it.
inline constexpr const char* kSqlPessoaCPF =
    "SELECT CPF, RG FROM PessoaFisica WHERE CPF = :CPF ORDER BY Id LIMIT 1";

// Reaches the discount through the four-part ticket identity, for a caller that does not hold the
// ticket's id. No row means that no discount was recorded, which is not the same as a recorded 0;
// with several, the first one recorded by id is taken.
inline constexpr const char* kSqlDescontoLiquido =
    "SELECT DL.ValorDesconto FROM MyOrb.DescontoLiquido DL"
    "  JOIN MyOrb.MSGPA50 P ON P.Id = DL.MSGPA50_Id"
    " WHERE P.Codigo = :Empresa AND P.Modelo = :Modelo AND P.Serie = :Serie AND P.Bilhete = :Bilhete"
    " ORDER BY DL.Id LIMIT 1";

// Goes from the agency's code to its locality and on to that locality's state, so the figure
// follows where the ticket was sold and not the stops of the journey. The joins are inner: an
// agency without a locality, or a locality without a state, gives no row rather than a NULL
// figure.
inline constexpr const char* kSqlICMSSaidaAgencia =
    "SELECT UF.ICMSSaida FROM Seccionamento S"
    "  JOIN Localidade L ON L.Id = S.Localidade_Id"
    "  JOIN UF ON UF.Id = L.UF_Id"
    " WHERE S.Codigo = :Codigo LIMIT 1";

// The operator's person (the discount rules are kept per employee).
inline constexpr const char* kSqlFuncionario =
    "SELECT Pessoa_Id FROM PessoaFuncionario WHERE CodigoSAT = :Codigo LIMIT 1";

// The campaign text printed on tickets of a ticket kind: the latest confirmed sale rule that prints one.
inline constexpr const char* kSqlMensagemCampanha =
    "SELECT VB.BilheteMensagem FROM VendaBilhete VB"
    "  JOIN TipoBilhete TB ON TB.Id = VB.TipoBilhete_Id"
    " WHERE TB.Codigo = :TipoBilhete AND VB.Confirmado = 1 AND VB.ImprimirBilheteMensagem = 1"
    " ORDER BY VB.Id DESC LIMIT 1";

// Has to run before kSqlPassagemOriginal and on the same connection. MySQL cannot select from a
// procedure, so the second statement reads a table that bears the procedure's name, and a
// temporary table is visible only to the session that created it.
inline constexpr const char* kSqlConsPassagemOriginal = "CALL Proc_ConsPassagemOriginal(:Passagem_Id)";
// There is no WHERE here: the ticket was already chosen by the :Passagem_Id of the call above. The
// cast turns a company code held as text into a number, so '0012' comes back as 12.
inline constexpr const char* kSqlPassagemOriginal =
    "SELECT Id, Venda, CAST(Codigo AS UNSIGNED) AS Codigo, Modelo, Serie, Bilhete, FormaPagamento"
    "  FROM Proc_ConsPassagemOriginal";

// The special pass: its number and the end of its validity.
inline constexpr const char* kSqlPasse =
    "SELECT PP.Numero, V.DataFinal FROM PessoaPasse PP"
    "  LEFT JOIN PessoaPasseVigencia PPV ON PPV.PessoaPasse_Id = PP.Id"
    "  LEFT JOIN Vigencia V ON V.Id = PPV.Vigencia_Id"
    " WHERE PP.Id = :Id ORDER BY PPV.Id LIMIT 1";

} // namespace vendas::layout
