-- The back-office sale code of a ticket (MSGPA50.Id): "W" for a web sale (a sale of the "Portais"
-- channel, or a ticket issued from an "Internet" voucher), "R" for a ticket issued from a call-centre,
-- agency or requisitioned voucher, otherwise pPadrao (the code of an ordinary counter sale).
DROP FUNCTION IF EXISTS Func_ConsCodigoVendaRetaguarda;
DELIMITER $$
CREATE FUNCTION Func_ConsCodigoVendaRetaguarda(pPassagem_Id INT, pPadrao VARCHAR(1)) RETURNS VARCHAR(1)
READS SQL DATA
BEGIN
  DECLARE vTipoALP VARCHAR(20) DEFAULT NULL;
  SELECT A.Tipo INTO vTipoALP
    FROM ALPPassagemEmitida AE
    JOIN ALPPassagem AP ON AP.Id = AE.ALPPassagem_Id
    JOIN ALP A ON A.Id = AP.ALP_Id
   WHERE AE.MSGPA50_Id = pPassagem_Id
   ORDER BY AE.Id
   LIMIT 1;
  IF vTipoALP = 'Internet' THEN RETURN 'W'; END IF;
  IF vTipoALP IN ('Televenda', 'Agência', 'Requisitada') THEN RETURN 'R'; END IF;
  IF EXISTS (SELECT 1 FROM VendaItemBPe VB JOIN Venda V ON V.Id = VB.Venda_Id
              WHERE VB.MSGPA50_Id = pPassagem_Id AND V.Sistema = 'Portais') THEN
    RETURN 'W';
  END IF;
  RETURN pPadrao;
END$$
DELIMITER ;
