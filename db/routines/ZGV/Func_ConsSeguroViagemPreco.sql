-- The travel insurance price of a ticket: the active SeguroViagemPreco row in force on the trip's
-- departure date that holds for the issuing agency, the trip's line and the origin and destination
-- sections (a NULL column holds for every value); the row with the most restrictions wins, then the
-- newest. NULL when the trip is not known or no row holds.
DROP FUNCTION IF EXISTS Func_ConsSeguroViagemPreco;
DELIMITER $$
CREATE FUNCTION Func_ConsSeguroViagemPreco(pAgenciaEmitente_Id INT, pViagem_Id INT, pOrigem_Id INT, pDestino_Id INT)
RETURNS DECIMAL(18,4)
READS SQL DATA
BEGIN
  DECLARE vLinha_Id INT DEFAULT NULL;
  DECLARE vData DATE DEFAULT NULL;
  SELECT H.Linha_Id, V.DataSaida INTO vLinha_Id, vData
    FROM Viagem V JOIN Horario H ON H.Id = V.Horario_Id
   WHERE V.Id = pViagem_Id;
  IF vLinha_Id IS NULL THEN
    RETURN NULL;
  END IF;
  RETURN (SELECT S.Preco
            FROM SeguroViagemPreco S
           WHERE S.Ativo = 1
             AND (S.Seccionamento_Id IS NULL OR S.Seccionamento_Id = pAgenciaEmitente_Id)
             AND (S.Linha_Id IS NULL OR S.Linha_Id = vLinha_Id)
             AND (S.Seccionamento_Id_Origem IS NULL OR S.Seccionamento_Id_Origem = pOrigem_Id)
             AND (S.Seccionamento_Id_Destino IS NULL OR S.Seccionamento_Id_Destino = pDestino_Id)
             AND Func_VigenciaValida(S.Vigencia_Id, vData)
           ORDER BY (S.Seccionamento_Id IS NOT NULL) + (S.Linha_Id IS NOT NULL)
                    + (S.Seccionamento_Id_Origem IS NOT NULL) + (S.Seccionamento_Id_Destino IS NOT NULL) DESC,
                    S.Id DESC
           LIMIT 1);
END$$
DELIMITER ;
