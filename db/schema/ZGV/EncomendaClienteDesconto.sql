-- The standing parcel discount (percentage) of a sender.
CREATE TABLE EncomendaClienteDesconto (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Pessoa_Id INT NOT NULL,
  Percentual DECIMAL(9,4) NOT NULL DEFAULT 0,
  KEY IX_EncomendaClienteDesconto_Pessoa (Pessoa_Id)
) ENGINE=InnoDB;
