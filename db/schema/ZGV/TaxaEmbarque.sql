-- Boarding-fee rows of an agency.
CREATE TABLE TaxaEmbarque (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Seccionamento_id INT NOT NULL,
  KEY IX_TaxaEmbarque_Seccionamento (Seccionamento_id)
) ENGINE=InnoDB;
