-- An account a refund is paid to. TipoReembolso: "PIX" (TipoChave, ChavePix) or "Conta bancária"
-- (Banco, Agencia, Conta, TipoConta).
CREATE TABLE ContaReembolso (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  TipoReembolso VARCHAR(20) NOT NULL,
  TipoChave VARCHAR(20) NULL,
  ChavePix VARCHAR(100) NULL,
  Banco VARCHAR(10) NULL,
  Agencia VARCHAR(10) NULL,
  Conta VARCHAR(20) NULL,
  TipoConta VARCHAR(20) NULL
) ENGINE=InnoDB;
