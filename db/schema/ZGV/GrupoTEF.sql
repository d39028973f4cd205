-- Card transaction groups (the first two characters of the terminal's modality code).
CREATE TABLE GrupoTEF (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Codigo VARCHAR(10) NULL,
  Descricao VARCHAR(50) NULL,
  KEY IX_GrupoTEF_Codigo (Codigo)
) ENGINE=InnoDB;
