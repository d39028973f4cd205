-- Minutes between an agency's local time and standard time at a moment of standard time: the town's
-- FusoHorario plus the difference of a daylight-saving period of the town in force at that moment.
-- 0 when the agency or its town is unknown or keeps standard time.
DROP FUNCTION IF EXISTS Func_FusoSeccPadrao;
DELIMITER $$
CREATE FUNCTION Func_FusoSeccPadrao(pSeccionamento_Id INT, pDataHoraPadrao DATETIME) RETURNS INT
READS SQL DATA
BEGIN
  DECLARE vFuso INT DEFAULT NULL;
  SELECT IFNULL(Localidade.FusoHorario, 0) + IFNULL(HorarioVerao.DiferencaFuso, 0) INTO vFuso
    FROM Seccionamento
    JOIN Localidade ON Localidade.Id = Seccionamento.Localidade_Id
    LEFT JOIN HorarioVeraoLocalidade ON HorarioVeraoLocalidade.Localidade_Id = Localidade.Id
    LEFT JOIN HorarioVerao ON HorarioVerao.Id = HorarioVeraoLocalidade.HorarioVerao_Id
     AND pDataHoraPadrao BETWEEN TIMESTAMP(HorarioVerao.DataInicial, HorarioVerao.HoraInicial)
                             AND TIMESTAMP(HorarioVerao.DataFinal, HorarioVerao.HoraFinal)
   WHERE Seccionamento.Id = pSeccionamento_Id
   ORDER BY HorarioVerao.Id IS NULL, HorarioVerao.Id
   LIMIT 1;
  RETURN IFNULL(vFuso, 0);
END$$
DELIMITER ;
