-- Negative-credit records of a customer. A confirmed record without a cancellation blocks sales to
-- the customer.
CREATE TABLE Negativacao (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Pessoa_Id INT UNSIGNED NOT NULL,
  Confirmada TINYINT(1) NOT NULL DEFAULT 0,
  DataOperacao DATE NULL,
  HoraOperacao TIME NULL,
  Obs VARCHAR(200) NULL,
  KEY IX_Negativacao_Pessoa (Pessoa_Id)
) ENGINE=InnoDB;
