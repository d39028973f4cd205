-- The lines an instalment rule applies to.
CREATE TABLE ParcelamentoLinha (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Parcelamento_Id INT NOT NULL,
  Linha_Id INT NOT NULL,
  KEY IX_ParcelamentoLinha_Parcelamento (Parcelamento_Id),
  KEY IX_ParcelamentoLinha_Linha (Linha_Id)
) ENGINE=InnoDB;
