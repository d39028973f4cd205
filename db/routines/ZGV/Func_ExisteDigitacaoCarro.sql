-- Whether a vehicle's passage has been recorded (a CarroTransito row) for a trip at one of its stops.
DROP FUNCTION IF EXISTS Func_ExisteDigitacaoCarro;
DELIMITER $$
CREATE FUNCTION Func_ExisteDigitacaoCarro(pViagem_Id INT, pSeccionamento_Id INT) RETURNS TINYINT(1)
READS SQL DATA
BEGIN
  RETURN EXISTS (
    SELECT 1
      FROM ViagemItem vi
      JOIN ComplementoRota cr ON cr.Id = vi.ComplementoRota_Id
      JOIN CarroTransito ct ON ct.ViagemItem_Id = vi.Id
     WHERE vi.Viagem_Id = pViagem_Id AND cr.Seccionamento_Id = pSeccionamento_Id);
END$$
DELIMITER ;
