-- The validity periods of a rule by date.
CREATE TABLE RegrasPorDataVigencia (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  RegrasPorData_Id INT NOT NULL,
  Vigencia_Id INT NOT NULL,
  KEY IX_RegrasPorDataVigencia_Regra (RegrasPorData_Id)
) ENGINE=InnoDB;
