-- The payments that can still give money back for a ticket, left in the table
-- Proc_ConsDevolucaoPagamento of the calling connection (a temporary table: each connection reads its
-- own rows): VendaPagamento_Id, Tipo, ValorDisponivel (the payment's value less what live refunds
-- took from it: refunds without a reversal row, the caller's own uncommitted ones included) and
-- Ordem (1, 2, ...: the ticket's own sale first, then the sales of the tickets it replaced, each by
-- payment id). The sales are those of the ticket and of each ticket before it in its substitution
-- chain (the principal of a link of type 3 in which the ticket is the linked one), at most 10 links
-- back. Payments with nothing left are not listed.
-- Inside a transaction the payments are locked (FOR UPDATE) before the refunded amounts are read, so
-- two refunds of one sale at once take its money one after the other and never twice.
DROP PROCEDURE IF EXISTS Proc_ConsDevolucaoPagamento;
DELIMITER $$
CREATE PROCEDURE Proc_ConsDevolucaoPagamento(pPassagem_Id INT)
READS SQL DATA
BEGIN
  DECLARE vPassagem INT DEFAULT pPassagem_Id;
  DECLARE vNivel INT DEFAULT 0;
  DECLARE vTravados INT DEFAULT 0;

  DROP TEMPORARY TABLE IF EXISTS Proc_ConsDevolucaoPagamento;
  CREATE TEMPORARY TABLE Proc_ConsDevolucaoPagamento (
    VendaPagamento_Id INT NOT NULL,
    Tipo VARCHAR(40) NOT NULL,
    ValorDisponivel DECIMAL(18,4) NOT NULL,
    Ordem INT NOT NULL
  ) ENGINE=MEMORY;
  DROP TEMPORARY TABLE IF EXISTS Proc_ConsDevolucaoPagamento_Vendas;
  CREATE TEMPORARY TABLE Proc_ConsDevolucaoPagamento_Vendas (
    Venda_Id INT NOT NULL PRIMARY KEY,
    Nivel INT NOT NULL
  ) ENGINE=MEMORY;

  cadeia: WHILE vPassagem IS NOT NULL AND vNivel <= 10 DO
    INSERT IGNORE INTO Proc_ConsDevolucaoPagamento_Vendas (Venda_Id, Nivel)
    SELECT VB.Venda_Id, vNivel FROM VendaItemBPe VB WHERE VB.MSGPA50_Id = vPassagem
    UNION
    SELECT VI.Venda_Id, vNivel FROM VendaItem VI WHERE VI.MSGPA50_Id = vPassagem;
    SET vPassagem = (SELECT V.Passagem_Id_Principal FROM MyOrb.PassagemVinculo V
                      WHERE V.Passagem_Id_Vinculada = vPassagem AND V.Tipo = 3
                      ORDER BY V.Id LIMIT 1);
    -- A chain that comes back to the ticket itself ends here.
    IF vPassagem = pPassagem_Id THEN LEAVE cadeia; END IF;
    SET vNivel = vNivel + 1;
  END WHILE;

  IF @@in_transaction = 1 OR @@autocommit = 0 THEN
    SELECT COUNT(*) INTO vTravados
      FROM VendaPagamento VP
     WHERE VP.Venda_Id IN (SELECT Venda_Id FROM Proc_ConsDevolucaoPagamento_Vendas)
       FOR UPDATE;
  END IF;

  INSERT INTO Proc_ConsDevolucaoPagamento (VendaPagamento_Id, Tipo, ValorDisponivel, Ordem)
  SELECT P.Id, P.Tipo, P.Disponivel, ROW_NUMBER() OVER (ORDER BY P.Nivel, P.Id)
    FROM (SELECT VP.Id, VP.Tipo, S.Nivel,
                 VP.Valor - IFNULL((SELECT SUM(R.Valor)
                                      FROM VendaPagamentoReembolso R
                                     WHERE R.VendaPagamento_Id = VP.Id
                                       AND NOT EXISTS (SELECT 1 FROM DevolucaoPassagemCancel C
                                                        WHERE C.DevolucaoPassagem_Id = R.DevolucaoPassagem_Id)), 0)
                   AS Disponivel
            FROM VendaPagamento VP
            JOIN Proc_ConsDevolucaoPagamento_Vendas S ON S.Venda_Id = VP.Venda_Id) P
   WHERE P.Disponivel > 0;

  DROP TEMPORARY TABLE Proc_ConsDevolucaoPagamento_Vendas;
END$$
DELIMITER ;
