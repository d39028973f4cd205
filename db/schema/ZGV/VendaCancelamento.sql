-- The cancellation of a sale: one row per sale (who, when and why).
CREATE TABLE VendaCancelamento (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Venda_Id INT NOT NULL,
  DataHora DATETIME NULL,
  Usuario_Id INT NULL,
  DataOperacao DATE NULL,
  HoraOperacao TIME NULL,
  Obs TEXT NULL,
  UNIQUE KEY UK_VendaCancelamento_Venda (Venda_Id)
) ENGINE=InnoDB;
