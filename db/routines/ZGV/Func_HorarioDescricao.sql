-- A schedule as the point of sale lists it: departure time, direction and line, "08:00 Ida 1001".
-- NULL for an unknown schedule.
DROP FUNCTION IF EXISTS Func_HorarioDescricao;
DELIMITER $$
CREATE FUNCTION Func_HorarioDescricao(pHorario_Id INT) RETURNS VARCHAR(100) CHARSET utf8mb4
READS SQL DATA
BEGIN
  RETURN (SELECT CONCAT(TIME_FORMAT(Horario.HoraSaida, '%H:%i'), ' ', Horario.Sentido, ' ', Linha.Codigo)
            FROM Horario JOIN Linha ON Linha.Id = Horario.Linha_Id
           WHERE Horario.Id = pHorario_Id);
END$$
DELIMITER ;
