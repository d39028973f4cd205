-- The cash-back rule of a leg, left in the table Proc_ConsCashback of the connection: no row when no
-- rule applies, else the active rule of lowest Precedencia (then Id) whose line, selling agency and
-- vehicle type match or are open (NULL), valid on the sale day and on the travel day.
DROP PROCEDURE IF EXISTS Proc_ConsCashback;
DELIMITER $$
CREATE PROCEDURE Proc_ConsCashback(pDataVenda DATE, pDataViagem DATE, pLinha_Codigo VARCHAR(10), pDataSaida DATE,
  pHoraSaida TIME, pHorario_Sentido VARCHAR(5), pOrigem_Codigo VARCHAR(10), pDestino_Codigo VARCHAR(10),
  pEmbarque_Codigo VARCHAR(10), pDesembarque_Codigo VARCHAR(10), pAgencia_Codigo VARCHAR(10), pTipoVeiculo_Id INT)
BEGIN
  DROP TEMPORARY TABLE IF EXISTS Proc_ConsCashback;
  CREATE TEMPORARY TABLE Proc_ConsCashback ENGINE=MEMORY
  SELECT C.Emissor AS Cashback_Emissor, C.Id AS CashBack_Id, C.Descricao AS CashBack_Descricao,
         C.Tipo AS Cashback_Tipo, C.Valor AS CashBack_Valor, C.AplicarSobreDescontos AS CashBack_AplicarSobreDescontos,
         C.Precedencia AS CashBack_Precedencia, C.VendaEmAberto AS CashBack_VendaEmAberto
    FROM Cashback C
   WHERE C.Ativo = 1
     AND (C.Linha_Id IS NULL OR C.Linha_Id = (SELECT Id FROM Linha WHERE Codigo = pLinha_Codigo))
     AND (C.Seccionamento_Id IS NULL OR C.Seccionamento_Id = (SELECT Id FROM Seccionamento WHERE Codigo = pAgencia_Codigo))
     AND (C.TipoVeiculo_Id IS NULL OR C.TipoVeiculo_Id = pTipoVeiculo_Id)
     AND (C.DataVendaInicial IS NULL OR C.DataVendaInicial <= pDataVenda)
     AND (C.DataVendaFinal IS NULL OR C.DataVendaFinal >= pDataVenda)
     AND (C.DataViagemInicial IS NULL OR C.DataViagemInicial <= pDataViagem)
     AND (C.DataViagemFinal IS NULL OR C.DataViagemFinal >= pDataViagem)
   ORDER BY C.Precedencia, C.Id
   LIMIT 1;
END$$
DELIMITER ;
