-- The amount of a requisitioned substitution sale.
CREATE TABLE VendaSubstituicaoRequisitada (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Venda_Id INT NOT NULL,
  DataHoraRegistro DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  Valor DECIMAL(18,4) NOT NULL DEFAULT 0,
  KEY IX_VendaSubstituicaoRequisitada_Venda (Venda_Id)
) ENGINE=InnoDB;
