-- Telephone extensions of employees.
CREATE TABLE VoipRamal (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Pessoa_Id INT NOT NULL,
  Ramal VARCHAR(20) NULL,
  KEY IX_VoipRamal_Pessoa (Pessoa_Id)
) ENGINE=InnoDB;
