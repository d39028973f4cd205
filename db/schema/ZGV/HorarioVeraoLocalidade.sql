-- The daylight-saving periods a locality observes.
CREATE TABLE HorarioVeraoLocalidade (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Localidade_Id INT NOT NULL,
  HorarioVerao_Id INT NOT NULL,
  KEY IX_HorarioVeraoLocalidade_Localidade (Localidade_Id),
  KEY IX_HorarioVeraoLocalidade_Periodo (HorarioVerao_Id)
) ENGINE=InnoDB;
