-- Card transaction subgroups (the third and fourth characters of the terminal's modality code).
CREATE TABLE SubGrupoTEF (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Codigo VARCHAR(10) NULL,
  Descricao VARCHAR(50) NULL,
  KEY IX_SubGrupoTEF_Codigo (Codigo)
) ENGINE=InnoDB;
