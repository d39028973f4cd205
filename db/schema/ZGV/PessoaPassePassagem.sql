-- A ticket issued on a free pass (MSGPA50_Id: the legacy ticket record). No foreign key: the records
-- of tickets stay when their pass is deleted.
CREATE TABLE PessoaPassePassagem (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  PessoaPasse_Id INT NOT NULL,
  MSGPA50_Id INT NOT NULL,
  KEY IX_PessoaPassePassagem_Passe (PessoaPasse_Id),
  KEY IX_PessoaPassePassagem_MSGPA50 (MSGPA50_Id)
) ENGINE=InnoDB;
-- A ticket is recorded once per pass: a re-confirmed ticket finds its row.
ALTER TABLE PessoaPassePassagem ADD UNIQUE KEY IF NOT EXISTS UK_PessoaPassePassagem (MSGPA50_Id, PessoaPasse_Id);
