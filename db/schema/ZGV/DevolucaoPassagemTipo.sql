-- The kinds of ticket refund.
CREATE TABLE DevolucaoPassagemTipo (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Descricao VARCHAR(60) NOT NULL
) ENGINE=InnoDB;
-- Agencia: the type is open to the agencies (1) or kept for the back office (0).
ALTER TABLE DevolucaoPassagemTipo ADD COLUMN IF NOT EXISTS Agencia TINYINT(1) NOT NULL DEFAULT 0;
