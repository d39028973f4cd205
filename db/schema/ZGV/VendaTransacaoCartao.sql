-- Postings of the branded card (ZuCard) of an agency: "Venda", "Cancelamento" and "Devolução" rows
-- with the agency's card credential, the sale or voucher they belong to (NULL when none), the refund
-- of a "Devolução", the amount and the agency's local date-time of the posting.
CREATE TABLE VendaTransacaoCartao (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Tipo VARCHAR(20) NOT NULL,
  SeccionamentoCartaoZuCard_Id INT NULL,
  ALP_Id INT NULL,
  Venda_Id INT NULL,
  DevolucaoPassagem_Id INT NULL,
  Valor DECIMAL(18,4) NULL,
  DataHoraRegistro DATETIME NULL,
  KEY IX_VendaTransacaoCartao_Venda (Venda_Id),
  KEY IX_VendaTransacaoCartao_ALP (ALP_Id)
) ENGINE=InnoDB;
-- Free text of a posting; NULL when none.
ALTER TABLE VendaTransacaoCartao ADD COLUMN Observacao VARCHAR(200) NULL;
-- A posting written without a type (the sale module's writer given an empty one) keeps it NULL.
ALTER TABLE VendaTransacaoCartao MODIFY Tipo VARCHAR(20) NULL;
