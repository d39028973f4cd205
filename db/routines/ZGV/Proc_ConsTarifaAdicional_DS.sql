-- The additional fares of a leg: every TarifaAdicional row of the line that applies to the leg
-- (Func_TarifaAdicionalAplica), in the order of their Id. A NULL date is today; an unknown line or
-- stop gives no row.
DROP PROCEDURE IF EXISTS Proc_ConsTarifaAdicional_DS;
DELIMITER $$
CREATE PROCEDURE Proc_ConsTarifaAdicional_DS(pLinha VARCHAR(10), pOrigem VARCHAR(10), pDestino VARCHAR(10),
  pTipoVeiculo INT, pDataOperacao DATE)
BEGIN
  DECLARE vData DATE DEFAULT IFNULL(pDataOperacao, CURRENT_DATE);
  DECLARE vOrigem_Id INT DEFAULT (SELECT Id FROM Seccionamento WHERE Codigo = pOrigem LIMIT 1);
  DECLARE vDestino_Id INT DEFAULT (SELECT Id FROM Seccionamento WHERE Codigo = pDestino LIMIT 1);
  SELECT A.Id, A.Descricao, A.Valor
    FROM TarifaAdicional A
    JOIN Linha L ON L.Id = A.Linha_Id
   WHERE L.Codigo = pLinha AND vOrigem_Id IS NOT NULL AND vDestino_Id IS NOT NULL
     AND Func_TarifaAdicionalAplica(A.Seccionamento_Id_Origem, A.Seccionamento_Id_Destino, A.TipoVeiculo_Id,
           A.Vigencia_Id, vOrigem_Id, vDestino_Id, pTipoVeiculo, vData)
   ORDER BY A.Id;
END$$
DELIMITER ;
