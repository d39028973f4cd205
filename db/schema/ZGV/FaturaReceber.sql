-- The receivables of an invoice: Ativo 0 for one written off, Recebido 1 once the customer paid it.
CREATE TABLE FaturaReceber (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Fatura_Id INT NOT NULL,
  Valor DECIMAL(18,4) NOT NULL DEFAULT 0,
  Ativo TINYINT(1) NOT NULL DEFAULT 1,
  Recebido TINYINT(1) NOT NULL DEFAULT 0,
  DataRecebimento DATE NULL,
  KEY IX_FaturaReceber_Fatura (Fatura_Id)
) ENGINE=InnoDB;
