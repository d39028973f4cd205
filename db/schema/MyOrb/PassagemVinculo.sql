-- Links between tickets (Tipo 10: a voucher and the ticket issued from it).
CREATE TABLE PassagemVinculo (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Passagem_Id_Principal INT NOT NULL,
  Passagem_Id_Vinculada INT NOT NULL,
  Tipo INT NOT NULL,
  KEY IX_PassagemVinculo_PrincipalTipo (Passagem_Id_Principal, Tipo),
  KEY IX_PassagemVinculo_VinculadaTipo (Passagem_Id_Vinculada, Tipo)
) ENGINE=InnoDB;
-- Tipo 1 to 12 (the link kinds of the sales module; 8 is a substitution still in process);
-- TipoSubstituicao: the kind of a substitution link (1 re-marking, 2 transfer, 3 both), NULL for the
-- other links. No foreign keys: tickets and their links are deleted in either order.
ALTER TABLE PassagemVinculo ADD COLUMN IF NOT EXISTS TipoSubstituicao INT NULL;
-- The lap-child (2) and pass-companion (12) links are written once per pair: the confirmation looks
-- for the pair first, and the key holds when two confirmations meet. The other types keep no key
-- (UnicoPorPar is NULL for them, and NULLs never collide).
ALTER TABLE PassagemVinculo
  ADD COLUMN IF NOT EXISTS UnicoPorPar INT AS (IF(Tipo IN (2, 12), Tipo, NULL)) PERSISTENT;
ALTER TABLE PassagemVinculo
  ADD UNIQUE KEY IF NOT EXISTS UK_PassagemVinculo_Par (Passagem_Id_Principal, Passagem_Id_Vinculada, UnicoPorPar);
