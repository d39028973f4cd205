-- The processing history of a card-operator transaction, written by the component that sends it to
-- the operator; the latest situation is the row with the highest Id.
CREATE TABLE VendaTransacaoCartaoSituacao (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  VendaTransacaoCartao_Id INT NOT NULL,
  Situacao VARCHAR(15) NULL,
  Mensagem VARCHAR(200) NULL,
  NSU VARCHAR(20) NULL,
  DataHoraTransacao DATETIME NULL,
  KEY IX_VendaTransacaoCartaoSituacao_Transacao (VendaTransacaoCartao_Id)
) ENGINE=InnoDB;
