-- One ticket of a loyalty transaction: the passenger's CPF (Documento) and e-mail, the ticket
-- (MSGPA50_Id) and its paid value. SituacaoTransacao "pending" until the outside scoring step.
CREATE TABLE TransacaoFidelidadeItens (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  TransacaoFidelidade_Id INT NOT NULL,
  Documento VARCHAR(20) NOT NULL,
  Email VARCHAR(150) NULL,
  MSGPA50_Id INT NOT NULL,
  Valor DECIMAL(18,4) NOT NULL DEFAULT 0,
  SituacaoBilhete VARCHAR(20) NOT NULL,
  SituacaoTransacao VARCHAR(20) NOT NULL,
  KEY IX_TransacaoFidelidadeItens_Transacao (TransacaoFidelidade_Id),
  KEY IX_TransacaoFidelidadeItens_Bilhete (MSGPA50_Id)
) ENGINE=InnoDB;
