-- The discount of a ticket sold at the net fare (fare type "Líquida").
CREATE TABLE DescontoLiquido (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  MSGPA50_Id INT NOT NULL,
  ValorDesconto DECIMAL(18,4) NOT NULL DEFAULT 0,
  KEY IX_DescontoLiquido_Passagem (MSGPA50_Id)
) ENGINE=InnoDB;
-- One row per ticket: a repeated confirmation of the ticket changes its value.
ALTER TABLE DescontoLiquido
  ADD UNIQUE INDEX IF NOT EXISTS UK_DescontoLiquido_Passagem (MSGPA50_Id);
