-- Fare details of a ticket, one row per ticket, the buyer's person (Pessoa_Id) and the passenger's
-- (Passageiro_Id, NULL when the buyer travels). Viagem_Id: the trip the ticket was sold on.
CREATE TABLE MSGPA50Complemento (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  MSGPA50_Id INT NOT NULL,
  TarifaReal DECIMAL(18,4) NULL,
  IntermediacaoValor DECIMAL(18,4) NULL,
  IntermediacaoPercentagem DECIMAL(18,4) NULL,
  TaxaServicoValor DECIMAL(18,4) NULL,
  TaxaServicoPercentagem DECIMAL(18,4) NULL,
  Pessoa_Id INT NULL,
  PassageiroDataNascimento DATE NULL,
  Passageiro_Id INT NULL,
  UNIQUE KEY UK_MSGPA50Complemento_Passagem (MSGPA50_Id),
  KEY IX_MSGPA50Complemento_Pessoa (Pessoa_Id),
  Viagem_Id INT NULL
) ENGINE=InnoDB;
-- The fare and tax figures of a ticket as sold: promotional fare, the discount given (value, percentage
-- and the message printed on the ticket), what the passenger paid, and the ICMS and other taxes on it.
-- A discount spread at the sale's confirmation lowers them.
ALTER TABLE MSGPA50Complemento
  ADD COLUMN IF NOT EXISTS TarifaPromocional DECIMAL(18,4) NULL,
  ADD COLUMN IF NOT EXISTS DescontoValor DECIMAL(18,4) NULL,
  ADD COLUMN IF NOT EXISTS DescontoPercentagem DECIMAL(18,4) NULL,
  ADD COLUMN IF NOT EXISTS DescontoMsgPassagem VARCHAR(255) NULL,
  ADD COLUMN IF NOT EXISTS ValorTotalPago DECIMAL(18,4) NULL,
  ADD COLUMN IF NOT EXISTS ICMSValor DECIMAL(18,4) NULL,
  ADD COLUMN IF NOT EXISTS ICMSPercentagem DECIMAL(18,4) NULL,
  ADD COLUMN IF NOT EXISTS OutrosTributosValor DECIMAL(18,4) NULL;
-- DescontoRateio: the ticket's share of a discount given at the till, spread when its sale was
-- confirmed; NULL until then. It marks the spread as made, so that a repeated confirmation spreads
-- nothing more.
ALTER TABLE MSGPA50Complemento
  ADD COLUMN IF NOT EXISTS DescontoRateio DECIMAL(18,4) NULL;
-- The rest of the sale's figures: the fare type ("Líquida" for a ticket without a percentage discount),
-- the benefit discount, the rate of the other taxes, the referral code, the discount rule; and the
-- boarding marks and time of writing that the voucher and clone writers copy.
ALTER TABLE MSGPA50Complemento
  ADD COLUMN IF NOT EXISTS TarifaTipo VARCHAR(30) NULL,
  ADD COLUMN IF NOT EXISTS DescontoBeneficio DECIMAL(18,4) NULL,
  ADD COLUMN IF NOT EXISTS OutrosTributosPercentagem DECIMAL(18,4) NULL,
  ADD COLUMN IF NOT EXISTS IDAmigo VARCHAR(60) NULL,
  ADD COLUMN IF NOT EXISTS Desconto_Id INT NULL,
  ADD COLUMN IF NOT EXISTS BPe_Protocolo VARCHAR(60) NULL,
  ADD COLUMN IF NOT EXISTS EmbarqueRealizado TINYINT(1) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS DataHoraGravacao DATETIME NULL DEFAULT CURRENT_TIMESTAMP;
