-- The leg record of a sale sold leg by leg: the sale's first origin and last destination (agency ids).
-- One per sale and pair of ends: the fast ticket confirmation looks it up before it writes one, and
-- two confirmations of one sale at once meet on the key instead of writing two.
CREATE TABLE VendaTrecho (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Venda_Id INT NOT NULL,
  Seccionamento_Id_Origem INT NOT NULL,
  Seccionamento_Id_Destino INT NOT NULL,
  UNIQUE KEY UK_VendaTrecho_Venda (Venda_Id, Seccionamento_Id_Origem, Seccionamento_Id_Destino)
) ENGINE=InnoDB;
