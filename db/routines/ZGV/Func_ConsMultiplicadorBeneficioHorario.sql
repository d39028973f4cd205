-- How many times a schedule's special-seat benefits count on a leg: a schedule sold in simultaneous
-- operation shares one departure with the other confirmed schedules of its line, direction and time
-- that are sold the same way, and their benefits add up; any other schedule counts once. The leg's
-- stops (ids) are accepted for legs that a later rule may weigh; they do not change the count.
DROP FUNCTION IF EXISTS Func_ConsMultiplicadorBeneficioHorario;
DELIMITER $$
CREATE FUNCTION Func_ConsMultiplicadorBeneficioHorario(pHorario_Id INT, pSeccionamento_Id_Origem INT,
                                                       pSeccionamento_Id_Destino INT) RETURNS INT
READS SQL DATA
BEGIN
  RETURN GREATEST(1, IFNULL((SELECT COUNT(*)
                               FROM Horario
                               JOIN Horario AS Simultaneo ON Simultaneo.Linha_Id = Horario.Linha_Id
                                AND Simultaneo.Sentido = Horario.Sentido AND Simultaneo.HoraSaida = Horario.HoraSaida
                                AND Simultaneo.OperacaoSimultanea = 1 AND Simultaneo.Confirmado = 1
                              WHERE Horario.Id = pHorario_Id AND Horario.OperacaoSimultanea = 1), 0));
END$$
DELIMITER ;
