-- Passenger insurance by the kilometres of the leg: a leg of KmInicial to KmFinal kilometres
-- (both inclusive) pays Valor. Line rows (Linha_Id) win over the company-wide ones (NULL).
CREATE TABLE TarifaSeguro (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Linha_Id INT NULL,
  KmInicial DECIMAL(10,2) NOT NULL DEFAULT 0,
  KmFinal DECIMAL(10,2) NOT NULL,
  Vigencia_Id INT NULL,
  Valor DECIMAL(18,4) NOT NULL,
  KEY IX_TarifaSeguro_Linha (Linha_Id)
) ENGINE=InnoDB;
