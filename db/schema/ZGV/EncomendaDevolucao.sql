-- A parcel given back (its freight refunded).
CREATE TABLE EncomendaDevolucao (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Encomenda_Id INT NOT NULL,
  KEY IX_EncomendaDevolucao_Encomenda (Encomenda_Id)
) ENGINE=InnoDB;
-- The agent who recorded the return, when, why, its return code and card-terminal receipt, and its
-- cash day.
ALTER TABLE EncomendaDevolucao
  ADD COLUMN IF NOT EXISTS Pessoa_Id_AgenteEmitente INT NULL,
  ADD COLUMN IF NOT EXISTS DataRegistro DATE NULL,
  ADD COLUMN IF NOT EXISTS HoraRegistro TIME NULL,
  ADD COLUMN IF NOT EXISTS CodigoDevolucao VARCHAR(25) NULL,
  ADD COLUMN IF NOT EXISTS ComprovanteTEF VARCHAR(60) NULL,
  ADD COLUMN IF NOT EXISTS Motivo VARCHAR(100) NULL,
  ADD COLUMN IF NOT EXISTS DataCaixa DATE NULL;
