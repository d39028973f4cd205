-- The amount of a requisitioned substitution sale.
CREATE TABLE VendaSubstituicaoRequisitada (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Venda_Id INT NOT NULL,
  DataHoraRegistro DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  Valor DECIMAL(18,4) NOT NULL DEFAULT 0,
  KEY IX_VendaSubstituicaoRequisitada_Venda (Venda_Id)
) ENGINE=InnoDB;
-- The substitution link (MyOrb.PassagemVinculo, type 3) the amount belongs to; NULL for rows of a
-- sale recorded without one.
ALTER TABLE VendaSubstituicaoRequisitada
  ADD COLUMN IF NOT EXISTS PassagemVinculo_Id INT NULL,
  ADD KEY IF NOT EXISTS IX_VendaSubstituicaoRequisitada_Vinculo (PassagemVinculo_Id);
