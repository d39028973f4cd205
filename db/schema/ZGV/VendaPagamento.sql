-- The payments of a sale; Tipo "Carteira digital" is a payment from the customer's wallet.
CREATE TABLE VendaPagamento (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Venda_Id INT NOT NULL,
  Tipo VARCHAR(40) NOT NULL,
  Valor DECIMAL(18,4) NOT NULL DEFAULT 0,
  KEY IX_VendaPagamento_Venda (Venda_Id, Tipo)
) ENGINE=InnoDB;
-- PessoaEmpresa_Id: the company that receives the payment (NULL when the writer names none).
-- DataHoraRegistro is filled by the database on insert. Tipo is the payment-form text ("Dinheiro",
-- "Cartão de crédito", "Cartão de débito", "PIX", "Carteira digital", "Pagamento por link", or as sent
-- for cheque and POS) and compares without regard to case.
ALTER TABLE VendaPagamento
  MODIFY Tipo VARCHAR(40) CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci NOT NULL,
  ADD COLUMN PessoaEmpresa_Id INT NULL,
  ADD COLUMN DataHoraRegistro DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP;
