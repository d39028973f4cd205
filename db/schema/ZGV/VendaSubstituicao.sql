-- The values of a ticket substituted by another (PassagemVinculo links the old and the new ticket).
CREATE TABLE VendaSubstituicao (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Venda_Id INT NULL,
  PassagemVinculo_Id INT NOT NULL,
  ValorDiferenca DECIMAL(18,4) NOT NULL DEFAULT 0,
  ValorRecebido DECIMAL(18,4) NOT NULL DEFAULT 0,
  ValorRestituirViaAgencia DECIMAL(18,4) NOT NULL DEFAULT 0,
  KEY IX_VendaSubstituicao_Vinculo (PassagemVinculo_Id)
) ENGINE=InnoDB;
-- SubstituicaoIsencao_Id: the waiver applied (difference and/or fine), NULL when none; TipoEmissao: how
-- the new ticket was issued; ValorRestituirViaFatura: the part given back on the customer's invoice.
ALTER TABLE VendaSubstituicao
  ADD COLUMN SubstituicaoIsencao_Id INT NULL,
  ADD COLUMN DataHoraRegistro DATETIME NULL,
  ADD COLUMN TipoEmissao VARCHAR(20) NULL,
  ADD COLUMN ValorRestituirViaFatura DECIMAL(18,4) NOT NULL DEFAULT 0;
-- The cash day the substitution's amounts belong to (NULL until a cash day is given to it).
ALTER TABLE VendaSubstituicao
  ADD COLUMN IF NOT EXISTS DataCaixa DATE NULL;
