-- Models of printed forms (ticket, voucher, ...).
CREATE TABLE ModeloImpresso (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Codigo VARCHAR(10) NOT NULL,
  Descricao VARCHAR(50) NULL
) ENGINE=InnoDB;
