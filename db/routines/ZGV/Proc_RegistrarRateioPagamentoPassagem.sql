-- Spreads every payment of a sale over the sale's tickets (VendaPagamentoPassagem), in proportion to
-- each ticket's total (fare, insurance, ferry, boarding fee and toll; equal shares when the tickets
-- total 0). Shares are rounded to the cent and the last ticket (highest id) takes what the rounding
-- left, so the shares of a payment add up to its value exactly. A rerun replaces the sale's shares.
-- The payments and the old shares are read by cursors (plain reads) and old shares deleted by key, so
-- that payment writers of other sales running at the same time never wait on this one's range locks.
DROP PROCEDURE IF EXISTS Proc_RegistrarRateioPagamentoPassagem;
DELIMITER $$
CREATE PROCEDURE Proc_RegistrarRateioPagamentoPassagem(pVenda_Id INT)
MODIFIES SQL DATA
BEGIN
  DECLARE vFim INT DEFAULT 0;
  DECLARE vId INT;
  DECLARE vPassagem INT;
  DECLARE vValor DECIMAL(18,4);
  DECLARE cAntigas CURSOR FOR
    SELECT VPP.VendaPagamento_Id, VPP.Passagem_Id
      FROM VendaPagamentoPassagem VPP
      JOIN VendaPagamento VP ON VP.Id = VPP.VendaPagamento_Id
     WHERE VP.Venda_Id = pVenda_Id;
  DECLARE cPagamentos CURSOR FOR
    SELECT Id, Valor FROM VendaPagamento WHERE Venda_Id = pVenda_Id;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET vFim = 1;

  OPEN cAntigas;
  antigas: LOOP
    FETCH cAntigas INTO vId, vPassagem;
    IF vFim THEN LEAVE antigas; END IF;
    DELETE FROM VendaPagamentoPassagem WHERE VendaPagamento_Id = vId AND Passagem_Id = vPassagem;
  END LOOP;
  CLOSE cAntigas;

  SET vFim = 0;
  OPEN cPagamentos;
  pagamentos: LOOP
    FETCH cPagamentos INTO vId, vValor;
    IF vFim THEN LEAVE pagamentos; END IF;
    INSERT INTO VendaPagamentoPassagem (VendaPagamento_Id, Passagem_Id, Valor)
    SELECT vId, R.Passagem_Id,
           CASE WHEN R.Ordem = R.Quantidade
                THEN vValor - (SUM(R.Parte) OVER () - R.Parte)
                ELSE R.Parte END
      FROM (SELECT T.Passagem_Id, T.Ordem, T.Quantidade,
                   ROUND(IF(T.Total = 0, vValor / T.Quantidade, vValor * T.Peso / T.Total), 2) AS Parte
              FROM (SELECT P.Passagem_Id, P.Peso,
                           SUM(P.Peso) OVER () AS Total,
                           COUNT(*) OVER () AS Quantidade,
                           ROW_NUMBER() OVER (ORDER BY P.Passagem_Id) AS Ordem
                      FROM (SELECT DISTINCT VB.MSGPA50_Id AS Passagem_Id,
                                   IFNULL(M.Tarifa, 0) + IFNULL(M.Seguro, 0) + IFNULL(M.Balsa, 0)
                                     + IFNULL(M.TaxaEmb, 0) + IFNULL(M.Pedagio, 0) AS Peso
                              FROM VendaItemBPe VB
                              LEFT JOIN MyOrb.MSGPA50 M ON M.Id = VB.MSGPA50_Id
                             WHERE VB.Venda_Id = pVenda_Id) P) T) R;
  END LOOP;
  CLOSE cPagamentos;
END$$
DELIMITER ;
