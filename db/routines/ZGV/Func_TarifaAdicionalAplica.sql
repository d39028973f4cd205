-- Whether an additional-fare row (its stops, vehicle type and validity period) applies to the leg
-- pOrigem_Id x pDestino_Id of vehicle type pTipoVeiculo on pData: a row for the leg in either
-- direction or for every leg (both stops NULL), for that type or every type (NULL), and valid.
DROP FUNCTION IF EXISTS Func_TarifaAdicionalAplica;
DELIMITER $$
CREATE FUNCTION Func_TarifaAdicionalAplica(pRowOrigem_Id INT, pRowDestino_Id INT, pRowTipoVeiculo_Id INT,
  pRowVigencia_Id INT, pOrigem_Id INT, pDestino_Id INT, pTipoVeiculo INT, pData DATE) RETURNS TINYINT(1)
READS SQL DATA
BEGIN
  RETURN ((pRowOrigem_Id IS NULL AND pRowDestino_Id IS NULL)
          OR (pRowOrigem_Id = pOrigem_Id AND pRowDestino_Id = pDestino_Id)
          OR (pRowOrigem_Id = pDestino_Id AND pRowDestino_Id = pOrigem_Id))
     AND (pRowTipoVeiculo_Id IS NULL OR pRowTipoVeiculo_Id = pTipoVeiculo)
     AND Func_VigenciaValida(pRowVigencia_Id, pData);
END$$
DELIMITER ;
