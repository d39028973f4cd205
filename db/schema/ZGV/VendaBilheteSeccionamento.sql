-- The agencies a ticket kind on sale is restricted to.
CREATE TABLE VendaBilheteSeccionamento (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  VendaBilhete_Id INT NOT NULL,
  Seccionamento_Id INT NOT NULL,
  KEY IX_VendaBilheteSeccionamento_Venda (VendaBilhete_Id)
) ENGINE=InnoDB;
