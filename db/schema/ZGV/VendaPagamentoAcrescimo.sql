-- A surcharge added to a ticket when its sale was confirmed; totals of what was paid for the tickets
-- subtract it.
CREATE TABLE VendaPagamentoAcrescimo (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Venda_Id INT NOT NULL,
  Passagem_Id INT NOT NULL,
  Valor DECIMAL(18,4) NOT NULL DEFAULT 0,
  DataHoraRegistro DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  KEY IX_VendaPagamentoAcrescimo_Venda (Venda_Id),
  KEY IX_VendaPagamentoAcrescimo_Passagem (Passagem_Id)
) ENGINE=InnoDB;
