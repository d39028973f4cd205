-- A line's prefix with the licensing authority, per registered vehicle type; PrefixoANTT when the
-- federal agency gave one.
CREATE TABLE PrefixoLinha (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Linha_Id INT NOT NULL,
  VeiculoPoderConcedente_Id INT NOT NULL,
  Prefixo VARCHAR(20) NULL,
  PrefixoANTT VARCHAR(20) NULL,
  KEY IX_PrefixoLinha_Linha (Linha_Id)
) ENGINE=InnoDB;
-- Whether the prefix is in use (1); the BPe document takes the first active one.
ALTER TABLE PrefixoLinha
  ADD COLUMN IF NOT EXISTS Ativo TINYINT(1) NOT NULL DEFAULT 1;
