-- Links between tickets (Tipo 10: a voucher and the ticket issued from it).
CREATE TABLE PassagemVinculo (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Passagem_Id_Principal INT NOT NULL,
  Passagem_Id_Vinculada INT NOT NULL,
  Tipo INT NOT NULL,
  KEY IX_PassagemVinculo_Principal (Passagem_Id_Principal),
  KEY IX_PassagemVinculo_Vinculada (Passagem_Id_Vinculada)
) ENGINE=InnoDB;
-- Tipo 1 to 12 (the link kinds of the sales module; 8 is a substitution still in process);
-- TipoSubstituicao: the kind of a substitution link (1 re-marking, 2 transfer, 3 both), NULL for the
-- other links. No foreign keys: tickets and their links are deleted in either order.
ALTER TABLE PassagemVinculo ADD COLUMN IF NOT EXISTS TipoSubstituicao INT NULL;
