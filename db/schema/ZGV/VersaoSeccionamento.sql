-- The agencies an agency release is meant for.
CREATE TABLE VersaoSeccionamento (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Versao_Id INT NOT NULL,
  Seccionamento_Id INT NOT NULL,
  UNIQUE KEY UK_VersaoSeccionamento (Seccionamento_Id, Versao_Id),
  KEY IX_VersaoSeccionamento_Versao (Versao_Id)
) ENGINE=InnoDB;
