-- A pre-paid voucher (ALP) and the agency where its tickets are issued.
CREATE TABLE ALP (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Numero INT NULL,
  Tipo VARCHAR(20) NULL,
  Seccionamento_Id_AgenciaDestino INT NULL
) ENGINE=InnoDB;
-- Confirmation, whether issued by the system, issuer, days and time of the voucher, its expense and
-- cash values, the issuing agency and agent, and its web card transaction (AlpTransacaoPagamento).
ALTER TABLE ALP
  ADD COLUMN Confirmada TINYINT(1) NOT NULL DEFAULT 0,
  ADD COLUMN Informatizada TINYINT(1) NOT NULL DEFAULT 0,
  ADD COLUMN Emissor VARCHAR(60) NULL,
  ADD COLUMN DataOperacao DATE NULL,
  ADD COLUMN DataRegistro DATE NULL,
  ADD COLUMN HoraRegistro TIME NULL,
  ADD COLUMN ValorDespesa DECIMAL(18,4) NOT NULL DEFAULT 0,
  ADD COLUMN ValorDinheiro DECIMAL(18,4) NOT NULL DEFAULT 0,
  ADD COLUMN Seccionamento_Id_AgenciaEmitente INT NULL,
  ADD COLUMN Pessoa_Id_AgenteEmitente INT NULL,
  ADD COLUMN AlpTransacaoPagamento_Id INT NULL,
  ADD KEY IX_ALP_AgenciaEmitente (Seccionamento_Id_AgenciaEmitente, DataOperacao);
-- Whether the voucher is for an elderly passenger (NULL: no), its client and passenger (a person, or the
-- passenger's document, name and telephone typed in), validity and cash days, remarks, and the moment
-- of registration (derived from the registration day and time).
ALTER TABLE ALP
  ADD COLUMN IF NOT EXISTS Idoso TINYINT(1) NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS Pessoa_Id_Cliente INT NULL,
  ADD COLUMN IF NOT EXISTS Pessoa_Id_Destino INT NULL,
  ADD COLUMN IF NOT EXISTS Pessoa_Docto_Destino VARCHAR(20) NULL,
  ADD COLUMN IF NOT EXISTS Pessoa_Nome_Destino VARCHAR(50) NULL,
  ADD COLUMN IF NOT EXISTS Pessoa_Telefone_Destino VARCHAR(15) NULL,
  ADD COLUMN IF NOT EXISTS DataValidade DATE NULL,
  ADD COLUMN IF NOT EXISTS DataCaixa DATE NULL,
  ADD COLUMN IF NOT EXISTS Obs VARCHAR(255) NULL;
ALTER TABLE ALP
  ADD COLUMN IF NOT EXISTS DataHoraRegistro DATETIME AS (TIMESTAMP(DataRegistro, HoraRegistro)) VIRTUAL;
-- ALP numbering: a number is unique within its kind; 0 (an "Internet" ALP, or one not yet numbered)
-- and NULL stay out of the key.
ALTER TABLE ALP
  ADD COLUMN IF NOT EXISTS NumeroSerie INT AS (NULLIF(Numero, 0)) PERSISTENT,
  ADD UNIQUE KEY IF NOT EXISTS UX_ALP_TipoNumero (Tipo, NumeroSerie);
-- The requisition of a "Requisitada" ALP.
ALTER TABLE ALP
  ADD COLUMN IF NOT EXISTS Requisicao_Id INT NULL;
-- The voucher record as the clerk edits it: the second senior flag (no voucher operation reads it), the
-- discount on the whole voucher, whether the purchase was contested, and the requisition of a
-- "Requisitada" voucher.
ALTER TABLE ALP
  ADD COLUMN IF NOT EXISTS IdosoMelhorIdade TINYINT(1) NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS ValorDesconto DECIMAL(18,4) NULL,
  ADD COLUMN IF NOT EXISTS Contestada TINYINT(1) NULL DEFAULT 0;
