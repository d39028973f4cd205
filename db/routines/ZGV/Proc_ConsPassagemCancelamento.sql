-- The tickets of a sale that may still be cancelled: its BPe and fiscal-printer tickets in force
-- ("N"), with their electronic-ticket key and protocol (NULL for a fiscal-printer ticket).
DROP PROCEDURE IF EXISTS Proc_ConsPassagemCancelamento;
DELIMITER $$
CREATE PROCEDURE Proc_ConsPassagemCancelamento(pVenda_Id INT)
READS SQL DATA
BEGIN
  SELECT P.Id, P.Codigo, P.Empresa, P.Modelo, P.Serie, P.Bilhete, P.SitBilh, P.Tarifa, P.TaxaEmb, P.Seguro,
         P.Pedagio, P.Balsa, B.ChaveAcesso, B.Protocolo
    FROM (SELECT MSGPA50_Id, Id AS ItemBPe_Id FROM VendaItemBPe WHERE Venda_Id = pVenda_Id
          UNION ALL SELECT MSGPA50_Id, NULL FROM VendaItemECF WHERE Venda_Id = pVenda_Id) I
    JOIN MyOrb.MSGPA50 P ON P.Id = I.MSGPA50_Id
    LEFT JOIN VendaItemBPe B ON B.Id = I.ItemBPe_Id
   WHERE P.SitBilh = 'N'
   ORDER BY P.Id;
END$$
DELIMITER ;
