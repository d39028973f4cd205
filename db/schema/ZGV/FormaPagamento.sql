-- The payment forms a system offers for an operation ("PIX", "Dinheiro", "Cartão" ... for "Korvane PDV"
-- and "Venda").
CREATE TABLE FormaPagamento (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Forma VARCHAR(30) NOT NULL,
  Sistema VARCHAR(30) NOT NULL,
  Operacao VARCHAR(30) NOT NULL,
  Ativo TINYINT(1) NOT NULL DEFAULT 1,
  KEY IX_FormaPagamento_Sistema (Sistema, Operacao)
) ENGINE=InnoDB;
-- TipoJuros: how the instalments of a credit-card form bear interest.
ALTER TABLE FormaPagamento
  ADD COLUMN IF NOT EXISTS TipoJuros VARCHAR(30) NULL;
