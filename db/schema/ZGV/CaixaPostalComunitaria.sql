-- Community post boxes: a postal code shared by the residents of a place without home delivery.
CREATE TABLE CaixaPostalComunitaria (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  CEP VARCHAR(9) NOT NULL,
  Nome VARCHAR(100) NOT NULL,
  Localidade_Id INT NOT NULL,
  KEY IX_CaixaPostalComunitaria_CEP (CEP)
) ENGINE=InnoDB;
