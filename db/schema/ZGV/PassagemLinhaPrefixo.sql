-- The line prefixes of a ticket sold on a simultaneous operation (Passagem_Id: MyOrb.MSGPA50.Id):
-- one row per ticket and line.
CREATE TABLE PassagemLinhaPrefixo (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Passagem_Id INT NOT NULL,
  Linha_Id INT NOT NULL,
  Prefixo VARCHAR(30) NULL,
  UNIQUE KEY UK_PassagemLinhaPrefixo (Passagem_Id, Linha_Id)
) ENGINE=InnoDB;
