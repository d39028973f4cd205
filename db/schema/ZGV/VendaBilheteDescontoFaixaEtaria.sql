-- The age bands of a ticket kind on sale and the discount percentage of each (ages inclusive).
CREATE TABLE VendaBilheteDescontoFaixaEtaria (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  VendaBilhete_Id INT NOT NULL,
  IdadeInicial INT NOT NULL DEFAULT 0,
  IdadeFinal INT NOT NULL DEFAULT 0,
  Percentagem DECIMAL(18,4) NOT NULL DEFAULT 0,
  KEY IX_VendaBilheteDescontoFaixaEtaria_Venda (VendaBilhete_Id)
) ENGINE=InnoDB;
