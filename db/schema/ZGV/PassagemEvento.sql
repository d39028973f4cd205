-- The BPe events recorded on a ticket (MyOrb.MSGPA50.Id): by which user, at which agency, of which
-- kind (Tipo "1": a seat change sent), when.
CREATE TABLE PassagemEvento (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  MSGPA50_Id INT NOT NULL,
  Usuario_Id INT NULL,
  Agencia_Id INT NULL,
  Tipo VARCHAR(10) NOT NULL,
  DataHoraRegistro DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  KEY IX_PassagemEvento_MSGPA50 (MSGPA50_Id)
) ENGINE=InnoDB;
