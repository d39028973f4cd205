-- A waiver of a substitution: eDiferenca waives the fare difference, eMulta the fine.
CREATE TABLE SubstituicaoIsencao (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Descricao VARCHAR(100) NULL,
  eDiferenca TINYINT(1) NOT NULL DEFAULT 0,
  eMulta TINYINT(1) NOT NULL DEFAULT 0
) ENGINE=InnoDB;
