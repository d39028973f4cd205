-- Districts of a town.
CREATE TABLE LocalidadeBairro (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Localidade_Id INT NOT NULL,
  Bairro_Id INT NOT NULL,
  KEY IX_LocalidadeBairro_Localidade (Localidade_Id)
) ENGINE=InnoDB;
