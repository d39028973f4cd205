-- Whether a trip stops at a section: an active stop of the trip on that section.
DROP FUNCTION IF EXISTS Func_ViagemItemOk;
DELIMITER $$
CREATE FUNCTION Func_ViagemItemOk(pViagem_Id INT, pSeccionamento_Id INT) RETURNS TINYINT(1)
READS SQL DATA
BEGIN
  RETURN EXISTS (
    SELECT 1
      FROM ViagemItem
      JOIN ComplementoRota ON ComplementoRota.Id = ViagemItem.ComplementoRota_Id
     WHERE ViagemItem.Viagem_Id = pViagem_Id AND ViagemItem.Ativa = 1
       AND ComplementoRota.Seccionamento_Id = pSeccionamento_Id);
END$$
DELIMITER ;
