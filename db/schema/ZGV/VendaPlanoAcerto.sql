-- The legacy payment lines (PlanoAcerto) of a sale.
CREATE TABLE VendaPlanoAcerto (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Venda_Id INT NOT NULL,
  PlanoAcerto_Id INT NOT NULL,
  KEY IX_VendaPlanoAcerto_Venda (Venda_Id)
) ENGINE=InnoDB;
