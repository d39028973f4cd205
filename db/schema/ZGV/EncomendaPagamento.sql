-- The payment of a parcel (one row per parcel).
CREATE TABLE EncomendaPagamento (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Encomenda_Id INT NOT NULL,
  Tipo VARCHAR(40) NULL,
  Valor DECIMAL(18,4) NOT NULL DEFAULT 0,
  DataHoraRegistro DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  KEY IX_EncomendaPagamento_Encomenda (Encomenda_Id)
) ENGINE=InnoDB;
