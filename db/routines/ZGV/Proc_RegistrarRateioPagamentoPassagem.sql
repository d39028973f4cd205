-- Spreads every payment of a sale over the sale's tickets (VendaPagamentoPassagem), in proportion to
-- each ticket's total (fare, insurance, ferry, boarding fee and toll; equal shares when the tickets
-- total 0). Shares are rounded to the cent and the last ticket (highest id) takes what the rounding
-- left, so the shares of a payment add up to its value exactly. A rerun replaces the sale's shares.
DROP PROCEDURE IF EXISTS Proc_RegistrarRateioPagamentoPassagem;
DELIMITER $$
CREATE PROCEDURE Proc_RegistrarRateioPagamentoPassagem(pVenda_Id INT)
MODIFIES SQL DATA
BEGIN
  DELETE VPP
    FROM VendaPagamentoPassagem VPP
    JOIN VendaPagamento VP ON VP.Id = VPP.VendaPagamento_Id
   WHERE VP.Venda_Id = pVenda_Id;

  INSERT INTO VendaPagamentoPassagem (VendaPagamento_Id, Passagem_Id, Valor)
  SELECT R.VendaPagamento_Id, R.Passagem_Id,
         CASE WHEN R.Ordem = R.Quantidade
              THEN R.Pago - (SUM(R.Parte) OVER (PARTITION BY R.VendaPagamento_Id) - R.Parte)
              ELSE R.Parte END
    FROM (SELECT VP.Id AS VendaPagamento_Id, T.Passagem_Id, VP.Valor AS Pago, T.Ordem, T.Quantidade,
                 ROUND(VP.Valor * IF(T.Total = 0, 1 / T.Quantidade, T.Peso / T.Total), 2) AS Parte
            FROM VendaPagamento VP
            JOIN (SELECT P.Passagem_Id, P.Peso,
                         SUM(P.Peso) OVER () AS Total,
                         COUNT(*) OVER () AS Quantidade,
                         ROW_NUMBER() OVER (ORDER BY P.Passagem_Id) AS Ordem
                    FROM (SELECT DISTINCT VB.MSGPA50_Id AS Passagem_Id,
                                 IFNULL(M.Tarifa, 0) + IFNULL(M.Seguro, 0) + IFNULL(M.Balsa, 0)
                                   + IFNULL(M.TaxaEmb, 0) + IFNULL(M.Pedagio, 0) AS Peso
                            FROM VendaItemBPe VB
                            LEFT JOIN MyOrb.MSGPA50 M ON M.Id = VB.MSGPA50_Id
                           WHERE VB.Venda_Id = pVenda_Id) P) T
           WHERE VP.Venda_Id = pVenda_Id) R;
END$$
DELIMITER ;
