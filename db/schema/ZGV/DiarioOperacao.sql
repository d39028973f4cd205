-- What a substitution or a voucher exchange changed, so that its undo restores exactly that: one row per
-- row the operation inserted (Acao "I", the table and its key) or per column it updated (Acao "U", the
-- column's value before, Nulo when it was NULL). An operation is named by its sale (Venda_Id) and its
-- new ticket (Passagem_Id); the undo replays and then removes its rows.
CREATE TABLE DiarioOperacao (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Venda_Id INT NOT NULL,
  Passagem_Id INT NOT NULL,
  Acao CHAR(1) NOT NULL,
  Tabela VARCHAR(60) NOT NULL,
  Chave INT NOT NULL,
  Coluna VARCHAR(60) NULL,
  ValorAnterior TEXT NULL,
  Nulo TINYINT(1) NOT NULL DEFAULT 0,
  DataHoraRegistro DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  KEY IX_DiarioOperacao_Operacao (Venda_Id, Passagem_Id)
) ENGINE=InnoDB;
