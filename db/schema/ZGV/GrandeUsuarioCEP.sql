-- Large users of the postal service with a postal code of their own (a university, a ministry),
-- with the district they stand in and, when known, their street.
CREATE TABLE GrandeUsuarioCEP (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  CEP VARCHAR(9) NOT NULL,
  Nome VARCHAR(100) NOT NULL,
  Localidade_Id INT NOT NULL,
  LocalidadeBairro_Id_Inicial INT NOT NULL,
  LocalidadeLogradouro_Id INT NULL,
  KEY IX_GrandeUsuarioCEP_CEP (CEP)
) ENGINE=InnoDB;
