-- Stand-in for the BPe service's own tables (read only to this system; in tests the fake service
-- writes them): the access keys it issued, one row per key and environment (1 production, 2 homologation).
CREATE TABLE ChaveAcesso (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  TipoAmbiente INT NOT NULL,
  Chave VARCHAR(44) NOT NULL,
  UNIQUE KEY UK_BPeChaveAcesso_Chave (Chave, TipoAmbiente)
) ENGINE=InnoDB;
