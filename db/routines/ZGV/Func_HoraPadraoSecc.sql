-- A local moment at an agency taken to standard time: the local time less the town's FusoHorario and
-- less the difference of a daylight-saving period in force (the period is compared in standard time,
-- each period with its own difference). The moment unchanged when the agency or its town is unknown.
DROP FUNCTION IF EXISTS Func_HoraPadraoSecc;
DELIMITER $$
CREATE FUNCTION Func_HoraPadraoSecc(pSeccionamento_Id INT, pDataHoraLocal DATETIME) RETURNS DATETIME
READS SQL DATA
BEGIN
  DECLARE vFuso INT DEFAULT NULL;
  SELECT IFNULL(Localidade.FusoHorario, 0) + IFNULL(HorarioVerao.DiferencaFuso, 0) INTO vFuso
    FROM Seccionamento
    JOIN Localidade ON Localidade.Id = Seccionamento.Localidade_Id
    LEFT JOIN HorarioVeraoLocalidade ON HorarioVeraoLocalidade.Localidade_Id = Localidade.Id
    LEFT JOIN HorarioVerao ON HorarioVerao.Id = HorarioVeraoLocalidade.HorarioVerao_Id
     AND pDataHoraLocal - INTERVAL (IFNULL(Localidade.FusoHorario, 0) + HorarioVerao.DiferencaFuso) MINUTE
         BETWEEN TIMESTAMP(HorarioVerao.DataInicial, HorarioVerao.HoraInicial)
             AND TIMESTAMP(HorarioVerao.DataFinal, HorarioVerao.HoraFinal)
   WHERE Seccionamento.Id = pSeccionamento_Id
   ORDER BY HorarioVerao.Id IS NULL, HorarioVerao.Id
   LIMIT 1;
  RETURN pDataHoraLocal - INTERVAL IFNULL(vFuso, 0) MINUTE;
END$$
DELIMITER ;
