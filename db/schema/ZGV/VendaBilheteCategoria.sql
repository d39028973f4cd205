-- The vehicle types (categories) a ticket kind on sale is offered in.
CREATE TABLE VendaBilheteCategoria (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  VendaBilhete_Id INT NOT NULL,
  TipoVeiculo_Id INT NOT NULL,
  KEY IX_VendaBilheteCategoria_Venda (VendaBilhete_Id)
) ENGINE=InnoDB;
