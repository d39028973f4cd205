-- Streets of a town, with their postal code and first and last district.
CREATE TABLE LocalidadeLogradouro (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  CEP VARCHAR(9) NULL,
  Complemento VARCHAR(100) NULL,
  Localidade_Id INT NOT NULL,
  Logradouro_Id INT NOT NULL,
  LocalidadeBairro_Id_Inicial INT NULL,
  LocalidadeBairro_Id_Final INT NULL,
  KEY IX_LocalidadeLogradouro_Localidade (Localidade_Id)
) ENGINE=InnoDB;
