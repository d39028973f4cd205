-- The pre-printed form of a manual counter-entry and the user who confirmed it.
CREATE TABLE AlpContraPartidaManual (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Usuario_Id_Confirmacao INT NULL,
  ProdutoIndividual_Id INT NULL,
  ALPContraPartida_Id INT NOT NULL,
  KEY IX_AlpContraPartidaManual_ContraPartida (ALPContraPartida_Id)
) ENGINE=InnoDB;
