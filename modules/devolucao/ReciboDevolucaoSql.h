/*
 * Builds the SQL texts at compile time: the macros expand to string literals, and the compiler
 * joins neighbouring literals into one constant per statement. A macro works only where its
 * aliases are in scope, so the statements pair the expression macros with the join macros that
 * supply D, I, P, PC, CL, CF and CJ. The receipt computes each ticket's parts in its innermost
 * select, then net values and total in the next, and drops repeated Detalhes outermost. The e-mail
 * rows carry a Venda_Id, the key kPagamentosVenda binds. The macros are undefined after their last
 * use, so no including file sees them.
 */
#pragma once
// The statements behind the refund's printed and mailed texts: the refund receipt
// (TSMAgencia.ImprimirDevolucao), the balance-payout receipt (TSMDevolucao.ImprimirReciboPagamento) and
// the rows of the request e-mail (TSMDevolucao.GerarEmailDevolucao). Every value is a bound parameter
// (:Devolucao_Id, :TipoVinculoSeguro). The fine is the database's Func_DevolucaoCalculaMulta of fare,
// intermediation and service fee, when the refund charges it.

namespace devolucao::sql {

// A date's month name, "Janeiro" to "Dezembro".
#define KORVANE_MES_EXTENSO(data)                                                                                   \
    "ELT(MONTH(" data "), 'Janeiro', 'Fevereiro', 'Março', 'Abril', 'Maio', 'Junho', 'Julho', 'Agosto',"          \
    " 'Setembro', 'Outubro', 'Novembro', 'Dezembro')"

// An agency's upper-cased town, "/", its state; and that text, ", ", day " de " month " de " year ".".
#define KORVANE_LOCALIDADE_UF(loc, uf) "CONCAT(UPPER(IFNULL(" loc ".Nome, '')), '/', IFNULL(" uf ".Sigla, ''))"
// The arguments must be string literals, since they are pasted between other literals; loc and uf
// are table aliases that get ".Nome" and ".Sigla" appended, while data is a whole date expression
// pasted three times, for day, month and year. Town Santos, state SP and the fifth day of March
// give "SANTOS/SP, 5 de Março de ", then the year and a full stop; DAY adds no leading zero. A
// missing agency still leaves "/" because both names are guarded by IFNULL, but the date is not
// guarded: CONCAT returns NULL when one part is NULL, so a null date makes the whole text NULL.
#define KORVANE_LOCAL_E_DATA(loc, uf, data)                                                                         \
    "CONCAT(" KORVANE_LOCALIDADE_UF(loc, uf) ", ', ', DAY(" data "), ' de ', " KORVANE_MES_EXTENSO(data)         \
    ", ' de ', YEAR(" data "), '.')"

// The refund's customer: the person's upper-cased name and CPF (natural person) or CNPJ, else the name
// and document stored on the refund. Needs D (the refund), CL (Pessoa), CF (PessoaFisica), CJ
// (PessoaJuridica).
#define KORVANE_CLIENTE_JUNCOES                                                                                     \
    " LEFT JOIN Pessoa CL ON CL.Id = D.Pessoa_Id_Cliente"                                                         \
    " LEFT JOIN PessoaFisica CF ON CF.Pessoa_Id = CL.Id"                                                          \
    " LEFT JOIN PessoaJuridica CJ ON CJ.Pessoa_Id = CL.Id"
#define KORVANE_CLIENTE_NOME "IF(CL.Id IS NULL, D.Pessoa_Nome_Cliente, UPPER(CL.Nome))"
// Makes the same CL.Id test as the name, so name and document come from the same source: both from
// the person or both from the refund. With a person found, the existence of a PessoaFisica row
// picks the CPF, even when a PessoaJuridica row exists too; otherwise the CNPJ is taken. A person
// with neither row gives NULL, as the stored document serves only when no person was joined. The
// joins count on at most one PessoaFisica and one PessoaJuridica row per person: a second one
// would repeat the ticket rows, and the window sums over them would grow with it.
#define KORVANE_CLIENTE_DOCUMENTO "IF(CL.Id IS NULL, D.Pessoa_Documento_Cliente, IF(CF.Id IS NOT NULL, CF.CPF, CJ.CNPJ))"

// The refund D with its items I, their tickets P and complements PC, its type T, its agency S with
// the town L and state U, and the ticket's company PE with its person EP.
#define KORVANE_ITENS_JUNCOES                                                                                       \
    " FROM DevolucaoPassagem D"                                                                                   \
    " JOIN DevolucaoPassagemItem I ON I.DevolucaoPassagem_Id = D.Id"                                              \
    " JOIN MyOrb.MSGPA50 P ON P.Id = I.MSGPA50_Id"                                                                \
    " LEFT JOIN MyOrb.MSGPA50Complemento PC ON PC.MSGPA50_Id = P.Id"                                              \
    " LEFT JOIN DevolucaoPassagemTipo T ON T.Id = D.DevolucaoPassagemTipo_Id"                                     \
    " LEFT JOIN Seccionamento S ON S.Id = D.Seccionamento_Id_AgenciaEmitente"                                     \
    " LEFT JOIN Localidade L ON L.Id = S.Localidade_Id"                                                           \
    " LEFT JOIN UF U ON U.Id = L.UF_Id"                                                                           \
    " LEFT JOIN PessoaEmpresa PE ON LPAD(PE.Codigo, 5, '0') = P.Codigo"                                           \
    " LEFT JOIN Pessoa EP ON EP.Id = PE.Pessoa_Id"

// The money parts of one refunded ticket (P: MSGPA50, PC: its complement, I: the item, D: the refund).
#define KORVANE_TARIFA "(IFNULL(P.Tarifa, 0) + IFNULL(PC.IntermediacaoValor, 0) + IFNULL(PC.TaxaServicoValor, 0))"
// Gives the boarding tax back only when the refund's flag is exactly 1; a null flag makes the
// comparison NULL, which IF takes as false, so the result is 0. The inner IFNULL matters because
// this is a term of a longer sum, and one NULL term would turn the whole sum into NULL. The tax is
// kept out of KORVANE_TARIFA so that the fine is not charged on it. With fare 100, intermediation
// 5, service fee 2 and tax 8, KORVANE_TARIFA is 107; with no other parts the gross is 115 when the
// flag is 1 and 107 when it is 0.
#define KORVANE_TAXA_DEVOLVIDA "IF(D.DevolverTaxaEmb = 1, IFNULL(P.TaxaEmb, 0), 0)"
// Adds up the ticket's discounts in a correlated subquery, matched by company, model, series and
// ticket number, so it needs only the alias P outside. A join to DescontoItem would return the
// ticket once per discount, and the window sums would count it each time. Discounts of 10 and 5
// give one value of 15 on one row, which takes a gross of 115 down to 100. SUM over no rows is
// NULL, hence the outer IFNULL for tickets without a discount. Model and series are trimmed on the
// ticket's side only, so DescontoItem must hold them without leading blanks or other padding that
// the comparison counts.
#define KORVANE_DESCONTOS                                                                                           \
    "IFNULL((SELECT SUM(DI.ValorDesconto) FROM MyOrb.DescontoItem DI WHERE DI.Empresa = P.Codigo"                 \
    " AND DI.Modelo = TRIM(P.Modelo) AND DI.Serie = TRIM(P.Serie) AND DI.Bilhete = P.Bilhete), 0)"
// The base is the fare with its two fees, before discounts and without insurance, toll, ferry or
// boarding tax. With KORVANE_TARIFA 107, tax 8 and discounts 15 the gross is 100, yet the function
// receives 107; if it returned 5, a commission of 4 would leave a net of 91. A flag other than 1,
// a null flag or a null function result gives 0, so the net never becomes NULL through the fine.
// The receipt computes it once as ValorMulta and subtracts that column, so the printed fine is the
// deducted one. Changing this macro leaves the e-mail untouched, as that uses the variant below.
#define KORVANE_MULTA "IF(D.CobrarMulta = 1, IFNULL(Func_DevolucaoCalculaMulta(" KORVANE_TARIFA "), 0), 0)"
// The e-mail's fine is taken on the fare alone.
#define KORVANE_MULTA_TARIFA "IF(D.CobrarMulta = 1, IFNULL(Func_DevolucaoCalculaMulta(IFNULL(P.Tarifa, 0)), 0), 0)"

// One row per refunded ticket with its parts; the receipt groups them by Detalhes.
inline constexpr const char* kReciboDevolucao =
    "SELECT X.Id, X.Situacao, X.RestituirCarteiraDigital, X.NumeroSituacao, X.TipoDescricaoObs, X.NomeEmpresa,"
    "       X.NomeEmpresaUsual, X.AgEmitente, X.AgEmitenteLocalidadeUF, X.SolicitanteNome, X.SolicitanteDocumento,"
    "       X.Detalhes, X.Tarifa, X.NomePass, X.NumDoc, X.dadosAgencia, X.Seguro, X.Adicional, X.TaxaEmbarque,"
    "       X.ValorDesconto, X.ValorComissao, X.ValorDiferencaTrecho, X.TarifaBruta, X.ValorMulta,"
    "       X.TarifaLiquida, X.Total, X.Total AS TotalExtenso, X.MesExtenso, X.SolicitanteDataDevolucao,"
    "       X.tipoRestituicao, X.RestituirTotalCredito, X.RestituirTotalDinheiro, X.RestituirTotalCashBack,"
    "       X.dataHoraVenda,"
    "       IF(X.Cartoes IS NULL, '', CONCAT(X.Cartoes, ' efetuado no dia ', IFNULL(X.dataHoraVenda, ''), '.'))"
    "         AS CartaoNumero,"
    "       X.Operador, X.Saldo,"
    "       IF(IFNULL(X.Saldo, 0) > 0, CONCAT('*** Retirar em até 30 dias em qualquer agência o valor correspondente"
    " a diferença desta solicitação. Valor R$ ', FORMAT(X.Saldo, 2, 'pt_BR'), ' ***'), '') AS SaldoRetirar,"
    "       X.ContaReembolso"
    "  FROM (SELECT Y.*,"
    "               Y.TarifaBruta - Y.ValorComissao - Y.ValorDiferencaTrecho - Y.ValorMulta AS TarifaLiquida,"
    "               SUM(ROUND(Y.TarifaBruta - Y.ValorComissao - Y.ValorDiferencaTrecho - Y.ValorMulta, 2)) OVER ()"
    "                 AS Total,"
    "               ROW_NUMBER() OVER (PARTITION BY Y.Detalhes ORDER BY Y.Item_Id) AS Repeticao"
    "          FROM (SELECT D.Id, D.Situacao, D.RestituirCarteiraDigital, I.Id AS Item_Id,"
    "                       CONCAT(CASE"
    "                         WHEN EXISTS (SELECT 1 FROM CarteiraDigitalItem CD WHERE CD.Tipo = 'Devolução'"
    "                                       AND CD.Referencia_Id = D.Id) THEN 'RECIBO DEVOLUÇÃO CRÉDITO DIGITAL N.'"
    "                         WHEN D.ValorRestituirViaAgencia > 0 AND D.ValorRestituirViaFatura > 0"
    "                           THEN 'RECIBO REEMBOLSO/SOLICITAÇÃO N.'"
    "                         WHEN D.ValorRestituirViaAgencia > 0 THEN 'RECIBO DEVOLUÇÃO REEMBOLSO N.'"
    "                         ELSE 'RECIBO DEVOLUÇÃO SOLICITAÇÃO N.' END, IFNULL(D.Numero, '')) AS NumeroSituacao,"
    "                       CONCAT(IFNULL(T.Descricao, ''), ' ( ', UPPER(IFNULL(D.Obs, '')), ' )') AS TipoDescricaoObs,"
    "                       UPPER(EP.Nome) AS NomeEmpresa,"
    "                       IF(IFNULL(SE.ApiKey, '') <> '', SE.Nome, UPPER(EP.NomeUsual)) AS NomeEmpresaUsual,"
    "                       CONCAT(S.Codigo, ' ', UPPER(S.Nome)) AS AgEmitente,"
    "                       " KORVANE_LOCALIDADE_UF("L", "U") " AS AgEmitenteLocalidadeUF,"
    "                       " KORVANE_CLIENTE_NOME " AS SolicitanteNome,"
    "                       " KORVANE_CLIENTE_DOCUMENTO " AS SolicitanteDocumento,"
    "                       CONCAT(TRIM(P.Codigo), ' / ', TRIM(P.Modelo), ' / ', TRIM(P.Serie), ' / ', TRIM(P.Bilhete))"
    "                         AS Detalhes,"
    "                       " KORVANE_TARIFA " AS Tarifa,"
    "                       P.NomePass, P.NumDoc,"
    "                       CONCAT(IFNULL(P.CodAgExt, ''), ' - ', IFNULL(SE.Nome, '')) AS dadosAgencia,"
    "                       IFNULL(P.Seguro, 0) + IFNULL(VS.Tarifa, 0) AS Seguro,"
    "                       IFNULL(P.Pedagio, 0) + IFNULL(P.Balsa, 0) AS Adicional,"
    "                       " KORVANE_TAXA_DEVOLVIDA " AS TaxaEmbarque,"
    "                       " KORVANE_DESCONTOS " AS ValorDesconto,"
    "                       IFNULL(I.Comissao, 0) AS ValorComissao, IFNULL(I.DiferencaTrecho, 0) AS ValorDiferencaTrecho,"
    "                       " KORVANE_TARIFA " + IFNULL(P.Seguro, 0) + IFNULL(VS.Tarifa, 0) + IFNULL(P.Pedagio, 0)"
    "                         + IFNULL(P.Balsa, 0) + " KORVANE_TAXA_DEVOLVIDA " - " KORVANE_DESCONTOS " AS TarifaBruta,"
    "                       " KORVANE_MULTA " AS ValorMulta,"
    "                       " KORVANE_MES_EXTENSO("D.DataOperacao") " AS MesExtenso,"
    "                       " KORVANE_LOCAL_E_DATA("L", "U", "D.DataOperacao") " AS SolicitanteDataDevolucao,"
    "                       CASE WHEN SUM(I.ValorCredito) OVER () > 0 THEN 'CREDITO'"
    "                            WHEN SUM(I.ValorDinheiro) OVER () > 0 THEN 'DINHEIRO'"
    "                            WHEN SUM(I.ValorCashback) OVER () > 0 THEN 'CASHBACK' ELSE '' END AS tipoRestituicao,"
    "                       SUM(I.ValorCredito) OVER () AS RestituirTotalCredito,"
    "                       SUM(I.ValorDinheiro) OVER () AS RestituirTotalDinheiro,"
    "                       SUM(I.ValorCashback) OVER () AS RestituirTotalCashBack,"
    "                       (SELECT CONCAT(DATE_FORMAT(V.DataRegistro, '%d/%m/%Y'), ' às ',"
    "                                      DATE_FORMAT(V.HoraRegistro, '%H:%i:%s'))"
    "                          FROM VendaItemBPe VB JOIN Venda V ON V.Id = VB.Venda_Id"
    "                         WHERE VB.MSGPA50_Id = P.Id ORDER BY VB.Id LIMIT 1) AS dataHoraVenda,"
    "                       (SELECT GROUP_CONCAT(DISTINCT CONCAT(LEFT(VI.CartaoNumero, 6), '******',"
    "                                            SUBSTRING(VI.CartaoNumero, 13, 8), ' AUT=',"
    "                                            IFNULL(VI.AutorizacaoCodigo, '')) ORDER BY VI.Id SEPARATOR ', ')"
    "                          FROM VendaPagamentoReembolso R"
    "                          JOIN VendaPagamento VP ON VP.Id = R.VendaPagamento_Id AND VP.Tipo = 'Cartão de crédito'"
    "                          JOIN VendaPagamentoItem VI ON VI.VendaPagamento_Id = VP.Id"
    "                         WHERE R.DevolucaoPassagem_Id = D.Id) AS Cartoes,"
    "                       IFNULL(UPPER(US.Nome), 'Agente') AS Operador,"
    "                       (SELECT DS.Valor FROM DevolucaoPassagemSaldo DS WHERE DS.DevolucaoPassagem_Id = D.Id"
    "                         ORDER BY DS.Id DESC LIMIT 1) AS Saldo,"
    "                       IFNULL((SELECT CONCAT(' tipo: ', CR.TipoReembolso,"
    "                                 IF(CR.TipoReembolso = 'PIX' AND IFNULL(CR.TipoChave, '') <> '',"
    "                                    CONCAT(' chave: ', CR.TipoChave), ''),"
    "                                 IF(IFNULL(CR.ChavePix, '') <> '', CONCAT(' número: ', CR.ChavePix), ''),"
    "                                 IF(IFNULL(CR.Banco, '') <> '', CONCAT(' banco: ', CR.Banco), ''),"
    "                                 IF(IFNULL(CR.Agencia, '') <> '', CONCAT(' agência: ', CR.Agencia), ''),"
    "                                 IF(IFNULL(CR.Conta, '') <> '', CONCAT(' conta: ', CR.Conta), ''),"
    "                                 IF(CR.TipoReembolso = 'Conta bancária' AND IFNULL(CR.TipoConta, '') <> '',"
    "                                    CONCAT(' ', CR.TipoConta), ''))"
    "                                 FROM VendaPagamentoReembolso R JOIN ContaReembolso CR ON CR.Id = R.ContaReembolso_Id"
    "                                WHERE R.DevolucaoPassagem_Id = D.Id ORDER BY R.Id LIMIT 1), '') AS ContaReembolso"
    KORVANE_ITENS_JUNCOES
    "                  LEFT JOIN Seccionamento SE ON SE.Codigo = P.CodAgExt"
    "                  LEFT JOIN Usuarios US ON US.IdUser = D.Usuario_Id"
    "                  LEFT JOIN MyOrb.MSGPA50 VS ON VS.Id = (SELECT PV.Passagem_Id_Vinculada"
    "                                                          FROM MyOrb.PassagemVinculo PV"
    "                                                         WHERE PV.Passagem_Id_Principal = P.Id"
    "                                                           AND PV.Tipo = :TipoVinculoSeguro"
    "                                                         ORDER BY PV.Id LIMIT 1)"
    KORVANE_CLIENTE_JUNCOES
    "                 WHERE D.Id = :Devolucao_Id) Y) X"
    " WHERE X.Repeticao = 1"
    " ORDER BY X.Item_Id";

// The balance-payout receipt: the refund's latest balance row with the agency and user that paid it.
inline constexpr const char* kReciboPagamento =
    "SELECT DS.Id,"
    "       CONCAT(S.Codigo, ' ', UPPER(S.Nome)) AS AgEmitente,"
    "       " KORVANE_LOCALIDADE_UF("L", "U") " AS AgEmitenteLocalidadeUF,"
    "       " KORVANE_CLIENTE_NOME " AS SolicitanteNome,"
    "       " KORVANE_CLIENTE_DOCUMENTO " AS SolicitanteDocumento,"
    "       " KORVANE_MES_EXTENSO("DS.DataDevolucao") " AS MesExtenso,"
    "       " KORVANE_LOCAL_E_DATA("L", "U", "DS.DataDevolucao") " AS SolicitanteDataDevolucao,"
    "       CONCAT('Declaro que recebi nesta data o valor correspondente a diferença da solicitação n.º ',"
    "              IFNULL(D.Numero, ''), '. E para clareza firmo o presente.') AS Rodape,"
    "       IFNULL(UPPER(US.Nome), 'Agente') AS Operador,"
    "       DS.Valor, DS.Valor AS Extenso"
    "  FROM DevolucaoPassagemSaldo DS"
    "  JOIN DevolucaoPassagem D ON D.Id = DS.DevolucaoPassagem_Id"
    "  LEFT JOIN Seccionamento S ON S.Id = DS.Seccionamento_Id_Devolveu"
    "  LEFT JOIN Localidade L ON L.Id = S.Localidade_Id"
    "  LEFT JOIN UF U ON U.Id = L.UF_Id"
    "  LEFT JOIN Usuarios US ON US.IdUser = DS.Usuario_Id_Devolveu"
    KORVANE_CLIENTE_JUNCOES
    " WHERE DS.DevolucaoPassagem_Id = :Devolucao_Id"
    " ORDER BY DS.Id DESC LIMIT 1";

// The request e-mail's rows, one per item, with the refund's total over all items.
inline constexpr const char* kEmailDevolucao =
    "SELECT D.Numero,"
    "       CONCAT(IFNULL(D.Numero, ''), ' - ( ', UPPER(IFNULL(D.Situacao, '')), ' )') AS NumeroSituacao,"
    "       CONCAT(IFNULL(T.Descricao, ''), ' ( ', IFNULL(UPPER(D.Obs), ' '), ' )') AS TipoDescricaoObs,"
    "       CONCAT(IFNULL(S.Codigo, ''), ' ', UPPER(IFNULL(S.Nome, ''))) AS AgEmitente,"
    "       " KORVANE_CLIENTE_NOME " AS SolicitanteNome,"
    "       " KORVANE_CLIENTE_DOCUMENTO " AS SolicitanteDocumento,"
    "       CONCAT(TRIM(P.Codigo), ' | ', TRIM(P.Bilhete), ' | ', TRIM(P.Modelo), ' | ', TRIM(P.Serie), ' - ',"
    "              UPPER(IFNULL(SEM.Nome, '')), ' X ', UPPER(IFNULL(SDE.Nome, ''))) AS Detalhes,"
    "       CONCAT(IF(D.Situacao = 'Solicitação', 'Receberei da Empresa ', 'Recebi da Empresa '),"
    "              IFNULL(EP.NomeUsual, ''), ', a quantia de ( R$ ',"
    "              FORMAT(SUM(" KORVANE_TARIFA " + IFNULL(P.Seguro, 0) + IFNULL(P.Pedagio, 0) + IFNULL(P.Balsa, 0)"
    "                         + " KORVANE_TAXA_DEVOLVIDA " - " KORVANE_DESCONTOS " - IFNULL(I.Comissao, 0)"
    "                         - IFNULL(I.DiferencaTrecho, 0) - " KORVANE_MULTA_TARIFA ") OVER (), 2, 'pt_BR'), ' ) ') AS Rodape,"
    "       " KORVANE_LOCAL_E_DATA("L", "U", "D.DataOperacao") " AS SolicitanteDataDevolucao,"
    "       IFNULL(Func_BilheteVenda_Id(P.Codigo, P.Modelo, P.Serie, P.Bilhete), 0) AS Venda_Id"
    KORVANE_ITENS_JUNCOES
    "  LEFT JOIN Seccionamento SEM ON SEM.Codigo = P.CodEmb"
    "  LEFT JOIN Seccionamento SDE ON SDE.Codigo = P.Desemb"
    KORVANE_CLIENTE_JUNCOES
    " WHERE D.Id = :Devolucao_Id"
    " ORDER BY I.Id";

// The payment items of a sale, for the e-mail's payment block.
inline constexpr const char* kPagamentosVenda =
    "SELECT VP.Tipo, VI.Id, IFNULL(VP.Valor, 0) AS Valor, IFNULL(VI.ComprovanteNSU, '') AS NSU,"
    "       IFNULL(VI.AutorizacaoCodigo, '') AS AutorizacaoCodigo, IFNULL(VI.CartaoNumero, '') AS CartaoNumero,"
    "       IFNULL(VI.QtdParcela, 0) AS QtdParcela, IFNULL(VI.Operadora, '') AS Operadora,"
    "       IFNULL(VI.Comprovante1Via, '') AS Comprovante1Via"
    "  FROM VendaPagamento VP JOIN VendaPagamentoItem VI ON VI.VendaPagamento_Id = VP.Id"
    " WHERE VP.Venda_Id = :Venda_Id ORDER BY VP.Id, VI.Id";

#undef KORVANE_MES_EXTENSO
#undef KORVANE_LOCALIDADE_UF
#undef KORVANE_LOCAL_E_DATA
#undef KORVANE_CLIENTE_JUNCOES
#undef KORVANE_ITENS_JUNCOES
#undef KORVANE_CLIENTE_NOME
#undef KORVANE_CLIENTE_DOCUMENTO
#undef KORVANE_TARIFA
#undef KORVANE_TAXA_DEVOLVIDA
#undef KORVANE_DESCONTOS
#undef KORVANE_MULTA
#undef KORVANE_MULTA_TARIFA

} // namespace devolucao::sql
