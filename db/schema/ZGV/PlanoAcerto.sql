-- One payment line: its plan (Planopagto) and amount.
CREATE TABLE PlanoAcerto (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Planopagto_Id INT NOT NULL,
  Valor DECIMAL(18,4) NOT NULL DEFAULT 0
) ENGINE=InnoDB;
-- The amount paid (ValorPago) and the company that receives it (NULL when none).
ALTER TABLE PlanoAcerto
  ADD COLUMN ValorPago DECIMAL(18,4) NOT NULL DEFAULT 0,
  ADD COLUMN PessoaEmpresa_Id INT NULL;
