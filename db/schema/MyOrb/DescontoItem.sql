-- One discount of a ticket per type, under the ticket's receipt header. DataCaixa is set when a cash
-- closing takes the item in; from then on its value is final.
CREATE TABLE DescontoItem (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Desconto_Id INT NOT NULL,
  Empresa VARCHAR(5) NOT NULL,
  Modelo VARCHAR(10) NOT NULL,
  Serie VARCHAR(5) NOT NULL,
  Bilhete VARCHAR(10) NOT NULL,
  Tipo VARCHAR(20) NOT NULL,
  ValorDesconto DECIMAL(18,4) NOT NULL DEFAULT 0,
  DataCaixa DATE NULL,
  UNIQUE KEY UK_DescontoItem_Passagem (Empresa, Modelo, Serie, Bilhete, Tipo),
  KEY IX_DescontoItem_Desconto (Desconto_Id)
) ENGINE=InnoDB;
