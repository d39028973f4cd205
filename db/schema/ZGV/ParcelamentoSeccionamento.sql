-- The agencies an instalment rule applies to.
CREATE TABLE ParcelamentoSeccionamento (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Parcelamento_Id INT NOT NULL,
  Seccionamento_Id INT NOT NULL,
  KEY IX_ParcelamentoSeccionamento_Parcelamento (Parcelamento_Id),
  KEY IX_ParcelamentoSeccionamento_Seccionamento (Seccionamento_Id)
) ENGINE=InnoDB;
