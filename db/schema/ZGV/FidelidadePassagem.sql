-- The loyalty programme discount given to a ticket: its percentage and amount.
CREATE TABLE FidelidadePassagem (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Fidelidade_Id INT NOT NULL,
  MSGPA50_Id INT NOT NULL,
  Porcentagem DECIMAL(18,4) NULL,
  ValorDesconto DECIMAL(18,4) NULL,
  KEY IX_FidelidadePassagem_Passagem (MSGPA50_Id)
) ENGINE=InnoDB;
