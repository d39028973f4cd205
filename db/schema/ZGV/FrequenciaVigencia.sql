-- The validity periods of a running pattern.
CREATE TABLE FrequenciaVigencia (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Frequencia_Id INT NOT NULL,
  Vigencia_Id INT NOT NULL,
  KEY IX_FrequenciaVigencia_Frequencia (Frequencia_Id),
  KEY IX_FrequenciaVigencia_Vigencia (Vigencia_Id)
) ENGINE=InnoDB;
