-- The state history of a card payment, one row per state ("Confirmado", "Cancelado"; older rows
-- "Aprovado").
CREATE TABLE VendaPagamentoSituacao (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  VendaPagamento_Id INT NOT NULL,
  Situacao VARCHAR(20) NOT NULL,
  DataHoraRegistro DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  KEY IX_VendaPagamentoSituacao_Pagamento (VendaPagamento_Id)
) ENGINE=InnoDB;
-- The message of the situation and the anti-fraud analysis' status and recommendation, when any.
ALTER TABLE VendaPagamentoSituacao
  ADD COLUMN IF NOT EXISTS Mensagem VARCHAR(255) NULL,
  ADD COLUMN IF NOT EXISTS SituacaoAntifraude VARCHAR(30) NULL,
  ADD COLUMN IF NOT EXISTS RecomendacaoAntifraude VARCHAR(255) NULL;
