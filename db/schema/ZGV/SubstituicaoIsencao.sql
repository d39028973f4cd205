-- A waiver of a substitution: eDiferenca waives the fare difference, eMulta the fine.
CREATE TABLE SubstituicaoIsencao (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Descricao VARCHAR(100) NULL,
  eDiferenca TINYINT(1) NOT NULL DEFAULT 0,
  eMulta TINYINT(1) NOT NULL DEFAULT 0
) ENGINE=InnoDB;
-- Who granted the waiver, where, when and why. Rows written before these columns have no agency or
-- user (NULL): the substitution finds no grantor for them and waives nothing.
ALTER TABLE SubstituicaoIsencao
  ADD COLUMN IF NOT EXISTS Motivo VARCHAR(255) NULL,
  ADD COLUMN IF NOT EXISTS DataHoraRegistro DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  ADD COLUMN IF NOT EXISTS Seccionamento_Id INT NULL,
  ADD COLUMN IF NOT EXISTS Usuario_Id INT NULL;
