-- Links between tickets (Tipo 10: a voucher and the ticket issued from it).
CREATE TABLE PassagemVinculo (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Passagem_Id_Principal INT NOT NULL,
  Passagem_Id_Vinculada INT NOT NULL,
  Tipo INT NOT NULL,
  KEY IX_PassagemVinculo_Principal (Passagem_Id_Principal),
  KEY IX_PassagemVinculo_Vinculada (Passagem_Id_Vinculada)
) ENGINE=InnoDB;
