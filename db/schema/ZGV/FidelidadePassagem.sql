-- The loyalty programme discount given to a ticket: its percentage and amount.
CREATE TABLE FidelidadePassagem (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Fidelidade_Id INT NOT NULL,
  MSGPA50_Id INT NOT NULL,
  Porcentagem DECIMAL(18,4) NULL,
  ValorDesconto DECIMAL(18,4) NULL,
  KEY IX_FidelidadePassagem_Passagem (MSGPA50_Id)
) ENGINE=InnoDB;
-- One row per ticket and programme: a repeated confirmation of the ticket refreshes it.
ALTER TABLE FidelidadePassagem
  ADD UNIQUE INDEX IF NOT EXISTS UK_FidelidadePassagem_Passagem (MSGPA50_Id, Fidelidade_Id);
