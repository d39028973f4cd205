-- The per-seat discounts (ViagemDescontoPoltrona) of the trip of line pLinha_Codigo that leaves on
-- pDataSaida at pHoraSaida in direction pHorario_Sentido, left in the temporary table
-- Proc_ConsDescontoPoltrona of the calling connection (recreated on every call): one row per trip
-- found, with
--   Viagem_Id, Desconto_Tipo   the trip and the discount type asked for
--   Quantidade                 how many seats carry a discount
--   Desconto_Poltrona          the list "seat=percentage" joined by ";", seats two digits, left-padded
--                              with "0", in seat order, percentages "#,##0.00" (10,00)
-- No trip, or a trip without per-seat discounts, leaves the table empty. The other arguments are
-- accepted for the callers' contract.
DROP PROCEDURE IF EXISTS Proc_ConsDescontoPoltrona;
DELIMITER $$
CREATE PROCEDURE Proc_ConsDescontoPoltrona(pDesconto_Tipo VARCHAR(20), pDataVenda DATE, pDataViagem DATE,
  pLinha_Codigo VARCHAR(10), pDataSaida DATE, pHoraSaida TIME, pHorario_Sentido VARCHAR(5),
  pOrigem_Codigo VARCHAR(10), pDestino_Codigo VARCHAR(10), pEmbarque_Codigo VARCHAR(10),
  pDesembarque_Codigo VARCHAR(10), pAgencia_Codigo VARCHAR(10), pTipoVeiculo_Id INT, pFuncionario_Id INT,
  pExclusivoWEB INT)
MODIFIES SQL DATA
BEGIN
  DROP TEMPORARY TABLE IF EXISTS Proc_ConsDescontoPoltrona;
  CREATE TEMPORARY TABLE Proc_ConsDescontoPoltrona (
    Viagem_Id INT NOT NULL,
    Desconto_Tipo VARCHAR(20) NOT NULL,
    Quantidade INT NOT NULL,
    Desconto_Poltrona VARCHAR(2000) NOT NULL
  );
  INSERT INTO Proc_ConsDescontoPoltrona (Viagem_Id, Desconto_Tipo, Quantidade, Desconto_Poltrona)
  SELECT V.Id, IFNULL(pDesconto_Tipo, ''), COUNT(*),
         GROUP_CONCAT(CONCAT(LPAD(D.Poltrona, 2, '0'), '=', FORMAT(D.Percentagem, 2, 'pt_BR'))
                      ORDER BY D.Poltrona SEPARATOR ';')
    FROM Viagem V
    JOIN Horario H ON H.Id = V.Horario_Id
    JOIN Linha L ON L.Id = H.Linha_Id
    JOIN ViagemDescontoPoltrona D ON D.Viagem_Id = V.Id
   WHERE L.Codigo = pLinha_Codigo AND V.DataSaida = pDataSaida AND V.HoraSaida = pHoraSaida
     AND H.Sentido = pHorario_Sentido
   GROUP BY V.Id;
END$$
DELIMITER ;
