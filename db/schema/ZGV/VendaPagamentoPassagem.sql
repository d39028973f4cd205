-- The share of a payment that paid each ticket of the sale, written by
-- Proc_RegistrarRateioPagamentoPassagem: the shares of one payment add up to its value to the cent.
CREATE TABLE VendaPagamentoPassagem (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  VendaPagamento_Id INT NOT NULL,
  Passagem_Id INT NOT NULL,
  Valor DECIMAL(18,4) NOT NULL DEFAULT 0,
  UNIQUE KEY UX_VendaPagamentoPassagem (VendaPagamento_Id, Passagem_Id),
  KEY IX_VendaPagamentoPassagem_Passagem (Passagem_Id)
) ENGINE=InnoDB;
