-- An employee's telephone extension and the account of his softphone.
CREATE TABLE VoipRamal (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Pessoa_Id INT NOT NULL,
  Ramal VARCHAR(20) NULL,
  Usuario VARCHAR(60) NULL,
  Senha VARCHAR(100) NULL,
  URL VARCHAR(255) NULL,
  UNIQUE KEY UK_VoipRamal_Pessoa (Pessoa_Id)
) ENGINE=InnoDB;
