-- An authorisation to substitute a ticket (MyOrb.MSGPA50 Id) outside the usual rules.
CREATE TABLE AutorizacaoSubstituicao (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Passagem_Id INT NOT NULL,
  KEY IX_AutorizacaoSubstituicao_Passagem (Passagem_Id)
) ENGINE=InnoDB;
