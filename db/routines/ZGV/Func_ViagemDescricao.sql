-- A trip as the operation screens title it: departure date, time, direction and line,
-- "26/12/2026 08:00 Ida 1001". NULL for an unknown trip.
DROP FUNCTION IF EXISTS Func_ViagemDescricao;
DELIMITER $$
CREATE FUNCTION Func_ViagemDescricao(pViagem_Id INT) RETURNS VARCHAR(120) CHARSET utf8mb4
READS SQL DATA
BEGIN
  RETURN (SELECT CONCAT(DATE_FORMAT(Viagem.DataSaida, '%d/%m/%Y'), ' ', TIME_FORMAT(Viagem.HoraSaida, '%H:%i'), ' ',
                        Horario.Sentido, ' ', Linha.Codigo)
            FROM Viagem
            JOIN Horario ON Horario.Id = Viagem.Horario_Id
            JOIN Linha ON Linha.Id = Horario.Linha_Id
           WHERE Viagem.Id = pViagem_Id);
END$$
DELIMITER ;
