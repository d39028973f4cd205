-- Payments of the online channel's sales (Venda_Id is the server's sale); Tipo "money" is cash, the
-- other types are the channel's card forms.
CREATE TABLE Pagamento (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Venda_Id INT NOT NULL,
  Tipo VARCHAR(30) NOT NULL,
  Valor DECIMAL(18,4) NOT NULL DEFAULT 0,
  DataHoraRegistro DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  KEY IX_Pagamento_Venda (Venda_Id)
) ENGINE=InnoDB;
