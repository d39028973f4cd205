-- Anti-fraud analyses of a sale's card payment, one row per request. eStatus (the service's status in
-- upper case) and eMensagem (its recommendation) stay empty until the service answers with a status.
-- CartaoNumero keeps the first six and the last four digits of the card, the digits between them as
-- "*". No foreign key to Venda: the row is written in a transaction held open while the service is
-- asked, and must not lock the sale for that time.
CREATE TABLE VendaTransacaoAntiFraude (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Venda_Id INT NOT NULL,
  eStatus VARCHAR(60) NOT NULL DEFAULT '',
  eMensagem VARCHAR(3000) NOT NULL DEFAULT '',
  CartaoNumero VARCHAR(30) NULL,
  KEY IX_VendaTransacaoAntiFraude_Venda (Venda_Id, Id)
) ENGINE=InnoDB;
