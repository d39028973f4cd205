-- The card payment behind a voucher sold on line; CartaoBinNumero is the card's first six digits.
CREATE TABLE AlpTransacaoPagamento (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  CartaoBinNumero VARCHAR(10) NULL
) ENGINE=InnoDB;
