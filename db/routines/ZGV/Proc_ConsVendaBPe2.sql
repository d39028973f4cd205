-- The electronic tickets (BPe items) of a sale, in ticket order, with their access key and protocol
-- and the issuing agency.
DROP PROCEDURE IF EXISTS Proc_ConsVendaBPe2;
DELIMITER $$
CREATE PROCEDURE Proc_ConsVendaBPe2(pVenda_Id INT)
BEGIN
  SELECT P.Id, P.Empresa, P.Codigo, TRIM(P.Modelo) AS Modelo, TRIM(P.Serie) AS Serie, P.Bilhete, P.TipoBilh,
         P.SitBilh, P.Poltrona, P.CodLin, P.CodOrig, P.CodDes, P.Viagem, P.HorPart, P.NomePass, P.Tarifa,
         P.TaxaEmb, P.Seguro, P.Pedagio, P.Balsa, VB.Venda_Id, IFNULL(VB.ChaveAcesso, '') AS ChaveAcesso,
         IFNULL(VB.Protocolo, '') AS Protocolo, P.CodAgExt AS AgenciaEmitente_Codigo, S.Nome AS AgenciaEmitente_Nome
    FROM VendaItemBPe VB
    JOIN MyOrb.MSGPA50 P ON P.Id = VB.MSGPA50_Id
    LEFT JOIN Seccionamento S ON S.Codigo = P.CodAgExt
   WHERE VB.Venda_Id = pVenda_Id
   ORDER BY P.Id;
END$$
DELIMITER ;
