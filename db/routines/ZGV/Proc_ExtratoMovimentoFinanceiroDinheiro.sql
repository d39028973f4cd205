-- The cash statement of an agency's day: every item of the cash movements opened at the agency that
-- day, in the order of the movements and of their items. An amount taken in is a "Venda" row; an
-- amount paid out is a row of the document kind's description (a withdrawal, a refund ...); an item
-- with both gives both rows, the entry first. IntegracaoChave is the item, IntegracaoValor its
-- amount, IntegracaoDiferenca 0 (the items carry no integrated value of their own).
DROP PROCEDURE IF EXISTS Proc_ExtratoMovimentoFinanceiroDinheiro;
DELIMITER $$
CREATE PROCEDURE Proc_ExtratoMovimentoFinanceiroDinheiro(pSeccionamento_Codigo VARCHAR(10), pDataOperacao DATE)
BEGIN
  SELECT M.DataHoraAbertura AS OperacaoData,
         CASE WHEN L.Saida = 0 THEN 'Venda' ELSE LEFT(D.Descricao, 15) END AS OperacaoTipo,
         LEFT(CONCAT(D.Descricao, IFNULL(CONCAT(' ', I.DocumentoFinanceiro_Documento_Id), '')), 50) AS OperacaoHistorico,
         CAST(CASE WHEN L.Saida = 0 THEN I.ValorEntrada ELSE I.ValorSaida END AS DECIMAL(18,4)) AS OperacaoValor,
         CAST(CASE WHEN L.Saida = 0 THEN I.ValorEntrada ELSE I.ValorSaida END AS DECIMAL(18,4)) AS IntegracaoValor,
         CAST(0 AS DECIMAL(18,4)) AS IntegracaoDiferenca,
         I.Id AS IntegracaoChave
    FROM Seccionamento S
    JOIN MovimentoFinanceiro M ON M.Seccionamento_Id = S.Id
    JOIN MovimentoFinanceiroItem I ON I.MovimentoFinanceiro_Id = M.Id
    JOIN DocumentoFinanceiro D ON D.Id = I.DocumentoFinanceiro_Id
    JOIN (SELECT 0 AS Saida UNION ALL SELECT 1) L
      ON (L.Saida = 0 AND IFNULL(I.ValorEntrada, 0) <> 0) OR (L.Saida = 1 AND IFNULL(I.ValorSaida, 0) <> 0)
   WHERE S.Codigo = pSeccionamento_Codigo
     AND M.DataHoraAbertura >= pDataOperacao AND M.DataHoraAbertura < pDataOperacao + INTERVAL 1 DAY
   ORDER BY M.Id, I.Id, L.Saida;
END$$
DELIMITER ;
