-- Boarding-fee rows of an agency: a row means the agency charges the fee. Valor is the fee a
-- passenger boarding there pays, within the validity period Vigencia_Id (NULL: always; the newest
-- valid row counts).
CREATE TABLE TaxaEmbarque (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Seccionamento_id INT NOT NULL,
  Valor DECIMAL(18,4) NOT NULL DEFAULT 0,
  Vigencia_Id INT NULL,
  KEY IX_TaxaEmbarque_Seccionamento (Seccionamento_id)
) ENGINE=InnoDB;
