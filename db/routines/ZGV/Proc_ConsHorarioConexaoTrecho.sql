-- The legs of a connection between the journey's ends, in travel order: the trip and the codes of the
-- leg's stops. No row when the connection does not run between those ends.
DROP PROCEDURE IF EXISTS Proc_ConsHorarioConexaoTrecho;
DELIMITER $$
CREATE PROCEDURE Proc_ConsHorarioConexaoTrecho(pConexao_Id INT, pOrigem VARCHAR(10), pDestino VARCHAR(10))
BEGIN
  SELECT T.Viagem_Id, O.Codigo AS Origem_Codigo, D.Codigo AS Destino_Codigo
    FROM HorarioConexao C
    JOIN Seccionamento CO ON CO.Id = C.Seccionamento_Id_Origem AND CO.Codigo = pOrigem
    JOIN Seccionamento CD ON CD.Id = C.Seccionamento_Id_Destino AND CD.Codigo = pDestino
    JOIN HorarioConexaoTrecho T ON T.HorarioConexao_Id = C.Id
    JOIN Seccionamento O ON O.Id = T.Seccionamento_Id_Inicial
    JOIN Seccionamento D ON D.Id = T.Seccionamento_Id_Final
   WHERE C.Id = pConexao_Id
   ORDER BY T.Ordem, T.Id;
END$$
DELIMITER ;
