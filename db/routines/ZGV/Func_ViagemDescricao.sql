-- A trip as the lists show it: departure date and time, direction and line, "27/12/2026 08:00 Ida 1001".
-- NULL for an unknown trip.
DROP FUNCTION IF EXISTS Func_ViagemDescricao;
DELIMITER $$
CREATE FUNCTION Func_ViagemDescricao(pViagem_Id INT) RETURNS VARCHAR(100) CHARSET utf8mb4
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
