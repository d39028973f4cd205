-- What a sale's tickets cost: over its tickets (VendaItem, VendaItemBPe, VendaItemECF, each ticket
-- once) that are in force (SitBilh "N", or "E" for a voucher turned document), the fare with
-- insurance, ferry, toll and boarding fee, the complement's intermediation and service fees, less the
-- ticket's discount items. 0 when the sale has no such ticket. The two sums are read apart: an
-- aggregate over a correlated aggregate fails when the function runs a second time in a session.
DROP FUNCTION IF EXISTS Func_VendaValorTotalPassagens;
DELIMITER $$
CREATE FUNCTION Func_VendaValorTotalPassagens(pVenda_Id INT) RETURNS DECIMAL(18,4)
READS SQL DATA
BEGIN
  DECLARE vValor DECIMAL(18,4) DEFAULT 0;
  DECLARE vDesconto DECIMAL(18,4) DEFAULT 0;
  SELECT IFNULL(SUM(IFNULL(M.Tarifa, 0) + IFNULL(M.Seguro, 0) + IFNULL(M.Balsa, 0) + IFNULL(M.Pedagio, 0)
                    + IFNULL(M.TaxaEmb, 0) + IFNULL(C.IntermediacaoValor, 0) + IFNULL(C.TaxaServicoValor, 0)), 0)
    INTO vValor
    FROM MyOrb.MSGPA50 M
    LEFT JOIN MyOrb.MSGPA50Complemento C ON C.MSGPA50_Id = M.Id
   WHERE M.Id IN (SELECT MSGPA50_Id FROM VendaItem WHERE Venda_Id = pVenda_Id
                  UNION SELECT MSGPA50_Id FROM VendaItemBPe WHERE Venda_Id = pVenda_Id
                  UNION SELECT MSGPA50_Id FROM VendaItemECF WHERE Venda_Id = pVenda_Id)
     AND M.SitBilh IN ('N', 'E');
  SELECT IFNULL(SUM(D.ValorDesconto), 0)
    INTO vDesconto
    FROM MyOrb.MSGPA50 M
    JOIN MyOrb.DescontoItem D ON D.Empresa = M.Codigo AND D.Modelo = TRIM(M.Modelo)
                             AND D.Serie = TRIM(M.Serie) AND D.Bilhete = M.Bilhete
   WHERE M.Id IN (SELECT MSGPA50_Id FROM VendaItem WHERE Venda_Id = pVenda_Id
                  UNION SELECT MSGPA50_Id FROM VendaItemBPe WHERE Venda_Id = pVenda_Id
                  UNION SELECT MSGPA50_Id FROM VendaItemECF WHERE Venda_Id = pVenda_Id)
     AND M.SitBilh IN ('N', 'E');
  RETURN vValor - vDesconto;
END$$
DELIMITER ;
