-- Operational units of the postal service that have a postal code of their own (an agency of the
-- post office), with the district they stand in and, when known, their street.
CREATE TABLE UnidadeOperacionalCEP (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  CEP VARCHAR(9) NOT NULL,
  Nome VARCHAR(100) NOT NULL,
  CaixaPostal VARCHAR(30) NULL,
  Localidade_Id INT NOT NULL,
  LocalidadeBairro_Id_Inicial INT NOT NULL,
  LocalidadeLogradouro_Id INT NULL,
  KEY IX_UnidadeOperacionalCEP_CEP (CEP)
) ENGINE=InnoDB;
