-- The running patterns whose validity periods (FrequenciaVigencia) bound an instalment rule; a rule
-- without one is valid at any date.
CREATE TABLE ParcelamentoFrequencia (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Parcelamento_Id INT NOT NULL,
  Frequencia_Id INT NOT NULL,
  KEY IX_ParcelamentoFrequencia_Parcelamento (Parcelamento_Id)
) ENGINE=InnoDB;
