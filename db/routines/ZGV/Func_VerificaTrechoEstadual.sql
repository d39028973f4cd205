-- Whether a leg lies inside one state: the towns of the boarding and the alighting agency are in the
-- same state. An unknown agency gives 0.
DROP FUNCTION IF EXISTS Func_VerificaTrechoEstadual;
DELIMITER $$
CREATE FUNCTION Func_VerificaTrechoEstadual(pEmbarque_Codigo VARCHAR(10), pDesembarque_Codigo VARCHAR(10))
RETURNS TINYINT(1)
READS SQL DATA
BEGIN
  DECLARE vEmbarque INT DEFAULT NULL;
  DECLARE vDesembarque INT DEFAULT NULL;
  SELECT Localidade.UF_Id INTO vEmbarque FROM Seccionamento
    JOIN Localidade ON Localidade.Id = Seccionamento.Localidade_Id
    WHERE Seccionamento.Codigo = pEmbarque_Codigo LIMIT 1;
  SELECT Localidade.UF_Id INTO vDesembarque FROM Seccionamento
    JOIN Localidade ON Localidade.Id = Seccionamento.Localidade_Id
    WHERE Seccionamento.Codigo = pDesembarque_Codigo LIMIT 1;
  RETURN IF(vEmbarque IS NOT NULL AND vEmbarque = vDesembarque, 1, 0);
END$$
DELIMITER ;
