-- State history of a wallet, one row per change; the current state is the Situacao of the row with
-- the highest Id ("Normal": credits may be added, "Bloqueado": blocked). A wallet without rows has no
-- state. Observacao is the note every writer uses.
CREATE TABLE CarteiraDigitalSituacao (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  CarteiraDigital_Id INT NOT NULL,
  Usuario_Id INT NULL,
  Situacao VARCHAR(30) NOT NULL,
  Observacao VARCHAR(255) NULL,
  DataHoraRegistro DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  KEY IX_CarteiraDigitalSituacao_Carteira (CarteiraDigital_Id, Id)
) ENGINE=InnoDB;
