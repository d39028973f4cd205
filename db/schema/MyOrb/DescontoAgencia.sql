-- Discounts given at an agency's till to a ticket (company, model and series as stored without
-- padding, number left-padded with "0" to 10): the receipt, the amount (TipoDesconto 1: a value, 0: a
-- percentage), the agency and user (CodigoSAT) who gave it, who authorised it, and the cash day that
-- took it in (DataCaixa, NULL until then).
CREATE TABLE DescontoAgencia (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Empresa VARCHAR(5) NOT NULL,
  Modelo VARCHAR(10) NOT NULL,
  Serie VARCHAR(5) NOT NULL,
  Bilhete VARCHAR(10) NOT NULL,
  TipoDesconto TINYINT(1) NOT NULL DEFAULT 0,
  NumeroRecibo INT NULL,
  Desconto DECIMAL(18,4) NOT NULL DEFAULT 0,
  DataCaixa DATE NULL,
  Agencia VARCHAR(10) NULL,
  Usuario VARCHAR(10) NULL,
  CodAutorizou VARCHAR(10) NULL,
  NomeAutorizou VARCHAR(60) NULL,
  DataGravou DATE NULL,
  HoraGravou TIME NULL,
  KEY IX_DescontoAgencia_Bilhete (Empresa, Modelo, Serie, Bilhete)
) ENGINE=InnoDB;
