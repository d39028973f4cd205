-- The payment forms of a system and operation on a day at an agency, left in the table
-- Proc_ConsFormaPagamento of the connection: one row per active form (Forma) with its discount
-- percentage (Valor): the agency's own rule in force that day, else the rule for every agency, else 0;
-- among rules of the same kind the newest (highest Id) wins.
DROP PROCEDURE IF EXISTS Proc_ConsFormaPagamento;
DELIMITER $$
CREATE PROCEDURE Proc_ConsFormaPagamento(pDataVenda DATE, pSeccionamento_Id INT, pSistema VARCHAR(30),
  pOperacao VARCHAR(30))
BEGIN
  DROP TEMPORARY TABLE IF EXISTS Proc_ConsFormaPagamento;
  CREATE TEMPORARY TABLE Proc_ConsFormaPagamento ENGINE=MEMORY
  SELECT F.Id AS FormaPagamento_Id, F.Forma,
         CAST(IFNULL((SELECT D.Percentual FROM FormaPagamentoDesconto D
                       WHERE D.FormaPagamento_Id = F.Id
                         AND (D.Seccionamento_Id IS NULL OR D.Seccionamento_Id = pSeccionamento_Id)
                         AND (D.DataInicial IS NULL OR D.DataInicial <= pDataVenda)
                         AND (D.DataFinal IS NULL OR D.DataFinal >= pDataVenda)
                       ORDER BY D.Seccionamento_Id IS NULL, D.Id DESC
                       LIMIT 1), 0) AS DECIMAL(18,4)) AS Valor
    FROM FormaPagamento F
   WHERE F.Ativo = 1 AND F.Sistema = pSistema AND F.Operacao = pOperacao
   ORDER BY F.Id;
END$$
DELIMITER ;
