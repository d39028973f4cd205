-- A refunded pre-paid voucher and the operating day of its refund.
CREATE TABLE ALPDevolucao (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ALP_Id INT NOT NULL,
  DataOperacao DATE NULL,
  KEY IX_ALPDevolucao_ALP (ALP_Id)
) ENGINE=InnoDB;
-- The refund as recorded: Situacao "0" Pendente, "1" Devolução, "2" Solicitação; its cash date and
-- moment, the user, the reason (Obs), agent and agency, whether the fee is charged, the refund code,
-- the card receipt and its card settlement; at most one per voucher.
ALTER TABLE ALPDevolucao
  ADD COLUMN IF NOT EXISTS Situacao CHAR(1) NULL,
  ADD COLUMN IF NOT EXISTS DataCaixa DATE NULL,
  ADD COLUMN IF NOT EXISTS DataRegistro DATE NULL,
  ADD COLUMN IF NOT EXISTS HoraRegistro TIME NULL,
  ADD COLUMN IF NOT EXISTS Usuario_Id INT NULL,
  ADD COLUMN IF NOT EXISTS Obs VARCHAR(50) NULL,
  ADD COLUMN IF NOT EXISTS Pessoa_Id_AgenteEmitente INT NULL,
  ADD COLUMN IF NOT EXISTS Seccionamento_Id_AgenciaEmitente INT NULL,
  ADD COLUMN IF NOT EXISTS CobrarValorDespesa TINYINT(1) NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS CodigoDevolucao INT UNSIGNED NULL,
  ADD COLUMN IF NOT EXISTS ComprovanteTEF TEXT NULL,
  ADD COLUMN IF NOT EXISTS AcertoTEF_Id INT NULL,
  ADD UNIQUE KEY IF NOT EXISTS UX_ALPDevolucao_ALP (ALP_Id);
