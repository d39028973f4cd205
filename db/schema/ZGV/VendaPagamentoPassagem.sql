-- The share of a payment that paid each ticket of the sale, written by
-- Proc_RegistrarRateioPagamentoPassagem: the shares of one payment add up to its value to the cent.
-- Keyed by payment and ticket, with no counter: payment writers of many sales spreading their payments
-- at once never queue behind one another's key counter.
CREATE TABLE VendaPagamentoPassagem (
  VendaPagamento_Id INT NOT NULL,
  Passagem_Id INT NOT NULL,
  Valor DECIMAL(18,4) NOT NULL DEFAULT 0,
  PRIMARY KEY (VendaPagamento_Id, Passagem_Id),
  KEY IX_VendaPagamentoPassagem_Passagem (Passagem_Id)
) ENGINE=InnoDB;
