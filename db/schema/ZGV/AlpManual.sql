-- The pre-printed form (ProdutoIndividual) of a manual voucher and the user who confirmed it.
CREATE TABLE AlpManual (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Alp_Id INT NOT NULL,
  ProdutoIndividual_Id INT NULL,
  Usuario_Id_Confirmacao INT NULL,
  KEY IX_AlpManual_Alp (Alp_Id)
) ENGINE=InnoDB;
