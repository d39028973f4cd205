-- The ticket issued under a courtesy authorisation.
CREATE TABLE CortesiaAutorizacaoPassagem (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  CortesiaAutorizacao_Id INT NOT NULL,
  MSGPA50_Id INT NOT NULL,
  KEY IX_CortesiaAutorizacaoPassagem_Passagem (MSGPA50_Id)
) ENGINE=InnoDB;
-- A ticket is recorded once per courtesy authorisation.
ALTER TABLE CortesiaAutorizacaoPassagem
  ADD UNIQUE KEY IF NOT EXISTS UK_CortesiaAutorizacaoPassagem (MSGPA50_Id, CortesiaAutorizacao_Id);
