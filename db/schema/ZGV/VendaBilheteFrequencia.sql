-- The running days (Frequencia, with its validities) on which a ticket kind on sale is offered.
CREATE TABLE VendaBilheteFrequencia (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  VendaBilhete_Id INT NOT NULL,
  Frequencia_Id INT NOT NULL,
  KEY IX_VendaBilheteFrequencia_Venda (VendaBilhete_Id)
) ENGINE=InnoDB;
