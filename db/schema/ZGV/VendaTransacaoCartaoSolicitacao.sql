-- Requests to send a card-operator transaction (by the operator's terminal user); the latest request
-- is the row with the highest Id.
CREATE TABLE VendaTransacaoCartaoSolicitacao (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  VendaTransacaoCartao_Id INT NOT NULL,
  DataHoraRegistro DATETIME NULL,
  UsuarioTaluro_Nome VARCHAR(60) NULL,
  KEY IX_VendaTransacaoCartaoSolicitacao_Transacao (VendaTransacaoCartao_Id)
) ENGINE=InnoDB;
