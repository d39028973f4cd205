-- The payment forms of Proc_ConsFormaPagamento for a sale of a given value, left in the table
-- Proc_ConsFormaPagamento2 of the connection. The rules are those of the first procedure (the value
-- does not change them), so the body is that procedure's.
DROP PROCEDURE IF EXISTS Proc_ConsFormaPagamento2;
DELIMITER $$
CREATE PROCEDURE Proc_ConsFormaPagamento2(pDataVenda DATE, pSeccionamento_Id INT, pSistema VARCHAR(30),
  pOperacao VARCHAR(30), pValor DECIMAL(18,4))
BEGIN
  CALL Proc_ConsFormaPagamento(pDataVenda, pSeccionamento_Id, pSistema, pOperacao);
  DROP TEMPORARY TABLE IF EXISTS Proc_ConsFormaPagamento2;
  CREATE TEMPORARY TABLE Proc_ConsFormaPagamento2 ENGINE=MEMORY SELECT * FROM Proc_ConsFormaPagamento;
END$$
DELIMITER ;
