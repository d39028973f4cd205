-- Situation history of an agency boarding (append-only; the highest Id is the current situation).
-- DataHoraRegistro is the local date-time of the boarding's agency. The situation index serves the
-- release of lapsed locks.
CREATE TABLE EmbarqueSituacao (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Embarque_Id INT NOT NULL,
  Usuario_Id INT NULL,
  Situacao VARCHAR(40) NOT NULL,
  Obs VARCHAR(200) NULL,
  DataHoraRegistro DATETIME NULL,
  KEY IX_EmbarqueSituacao_Embarque (Embarque_Id, Id),
  KEY IX_EmbarqueSituacao_Situacao (Situacao, Embarque_Id)
) ENGINE=InnoDB;
