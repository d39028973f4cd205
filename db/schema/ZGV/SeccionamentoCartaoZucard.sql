-- Branded-card terminals of an agency.
CREATE TABLE SeccionamentoCartaoZucard (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Seccionamento_Id INT NOT NULL,
  Ativo TINYINT(1) NOT NULL DEFAULT 1,
  KEY IX_SeccionamentoCartaoZucard_Seccionamento (Seccionamento_Id)
) ENGINE=InnoDB;
-- The credential with the card operator: the person linked to it, its card number and wallet, the
-- card password and the token. Password and token stay in the database: readers select only the
-- columns they use.
ALTER TABLE SeccionamentoCartaoZucard
  ADD COLUMN Pessoa_Id INT NULL,
  ADD COLUMN CartaoNumero VARCHAR(30) NULL,
  ADD COLUMN CartaoCarteira VARCHAR(30) NULL,
  ADD COLUMN CartaoSenha VARCHAR(100) NULL,
  ADD COLUMN Token VARCHAR(255) NULL;
