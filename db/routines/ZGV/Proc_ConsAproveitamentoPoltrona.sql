-- The reuse class of the seats of a trip that tickets hold on other legs only, for the leg from
-- pCodOrigem to pCodDestino, as a result set: one row (Poltrona, Classificacao) per such seat, by seat
-- number. The classes are those of Proc_ConsAproveitamentoPoltrona2, which this reads: seats held on
-- the leg itself and seats free on the whole route are not listed; a schedule without a trip
-- (pViagem_Id 0) lists none.
DROP PROCEDURE IF EXISTS Proc_ConsAproveitamentoPoltrona;
DELIMITER $$
CREATE PROCEDURE Proc_ConsAproveitamentoPoltrona(IN pViagem_Id INT, IN pCodOrigem VARCHAR(10), IN pCodDestino VARCHAR(10))
MODIFIES SQL DATA
BEGIN
  CALL Proc_ConsAproveitamentoPoltrona2(pViagem_Id, pCodOrigem, pCodDestino);
  SELECT Poltrona, Classificacao
    FROM Proc_ConsAproveitamentoPoltrona2
   WHERE Classificacao IN ('mlAprovOtimo', 'mlAprovBom', 'mlAprovMedio', 'mlAprovMinimo')
   ORDER BY Poltrona;
END$$
DELIMITER ;
