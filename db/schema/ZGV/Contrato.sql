-- A customer's contract with the company: TipoContrato "Passagem Requisitada" (tickets requisitioned
-- and billed later) or "Cliente com desconto"; only an "Aprovado" contract is in effect.
CREATE TABLE Contrato (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Pessoa_Id_Cliente INT UNSIGNED NOT NULL,
  TipoContrato VARCHAR(30) NOT NULL,
  StatusContrato VARCHAR(20) NOT NULL DEFAULT 'Pendente',
  DataInicial DATE NULL,
  DataFinal DATE NULL,
  Obs VARCHAR(200) NULL,
  KEY IX_Contrato_Cliente (Pessoa_Id_Cliente, TipoContrato)
) ENGINE=InnoDB;
-- Numero: the contract's number; ValidoAte: its last valid day (NULL: no end); Complemento: a text
-- shown with it; CupomDesctoUnico: each requisition number may be used once.
ALTER TABLE Contrato
  ADD COLUMN IF NOT EXISTS Numero INT NULL,
  ADD COLUMN IF NOT EXISTS ValidoAte DATE NULL,
  ADD COLUMN IF NOT EXISTS Complemento VARCHAR(200) NULL,
  ADD COLUMN IF NOT EXISTS CupomDesctoUnico TINYINT(1) NOT NULL DEFAULT 0;
-- The contract's terms: an increase and a discount, each on the ticket ("Passagem") or on the invoice
-- ("Fatura"), the total value it may reach (0: none) and whether the sale's own discount rules apply.
ALTER TABLE Contrato
  ADD COLUMN IF NOT EXISTS TipoAcrescimo VARCHAR(20) NULL,
  ADD COLUMN IF NOT EXISTS Acrescimo DECIMAL(18,4) NULL,
  ADD COLUMN IF NOT EXISTS TipoDesconto VARCHAR(20) NULL,
  ADD COLUMN IF NOT EXISTS Desconto DECIMAL(18,4) NULL,
  ADD COLUMN IF NOT EXISTS TotalContrato DECIMAL(18,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS AssumeRegraDescto TINYINT(1) NOT NULL DEFAULT 0;
-- The company whose code the requisition vouchers of the contract carry (PessoaEmpresa by Pessoa_Id).
ALTER TABLE Contrato
  ADD COLUMN IF NOT EXISTS Pessoa_Id_Empresa INT NULL;
