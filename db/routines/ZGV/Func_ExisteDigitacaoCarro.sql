-- Whether the boarding list of a trip's stop has been keyed for the bus.
DROP FUNCTION IF EXISTS Func_ExisteDigitacaoCarro;
DELIMITER $$
CREATE FUNCTION Func_ExisteDigitacaoCarro(pViagem_Id INT, pSeccionamento_Id INT) RETURNS TINYINT(1)
READS SQL DATA
BEGIN
  RETURN EXISTS (
    SELECT 1
      FROM ViagemItem vi
      JOIN ComplementoRota cr ON cr.Id = vi.ComplementoRota_Id
     WHERE vi.Viagem_Id = pViagem_Id AND cr.Seccionamento_Id = pSeccionamento_Id AND vi.DigitacaoCarro = 1);
END$$
DELIMITER ;
