-- A customer credit: a voucher itinerary reversed on the web site (the voucher shows "EstornoSite").
CREATE TABLE PessoaCredito (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  AlpPassagem_Id INT NULL,
  DataHoraRegistro DATETIME NULL,
  TipoOperacao VARCHAR(30) NULL,
  Valor DECIMAL(10,2) NULL,
  Mensagem VARCHAR(255) NULL,
  DataValidade DATE NULL,
  KEY IX_PessoaCredito_AlpPassagem (AlpPassagem_Id)
) ENGINE=InnoDB;
