-- The re-marking of a sold ticket (MyOrb.MSGPA50) and its value; PassReimpressa once the value has
-- been taken by the new ticket.
CREATE TABLE VendaRemarcacao (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Venda_Id INT NOT NULL,
  Msgpa50_Id INT NOT NULL,
  Valor DECIMAL(18,4) NOT NULL DEFAULT 0,
  PassReimpressa TINYINT(1) NOT NULL DEFAULT 0,
  KEY IX_VendaRemarcacao_Venda (Venda_Id),
  KEY IX_VendaRemarcacao_Msgpa50 (Msgpa50_Id)
) ENGINE=InnoDB;
-- The person the re-marking receipt is made out to (NULL when none).
ALTER TABLE VendaRemarcacao
  ADD COLUMN IF NOT EXISTS Pessoa_Id INT NULL;
-- The cashier day of the re-marking's charge, corrected by support (NULL: none).
ALTER TABLE VendaRemarcacao
  ADD COLUMN IF NOT EXISTS DataCaixa DATE NULL;
