-- Discount rules of the sale. Proc_ConsDesconto1 picks one rule of a Tipo for a leg, seat and fare:
--   Tipo            "Efetivo" (the discount given) or "Limite" (the most an operator may give)
--   Percentagem     the discount in per cent (a negative one raises the fare)
--   TipoTarifa      "Cheia": the ticket shows the full fare and the discount apart; "Líquida": the
--                   ticket shows the net fare
--   ValorTarifa, ValorCheio, ValorLiquido   fixed discounted fares instead of the percentage (0: none)
--   VendaInicial/VendaFinal, ViagemInicial/ViagemFinal   validity on the sale and on the travel date
--                   (NULL: open end)
--   Canal           "Todos", "Agência" or "WEB"
--   ExclusivoConexao, VendaCasada, TipoAproveitamento   NULL: any leg; else the leg must match
--   TarifaMinima, TarifaMaxima   the fares it applies to (NULL: any)
--   Prioridade      higher wins; then the larger percentage, then the newer rule
-- Rows of DescontoRegraLinha, DescontoRegraTrecho, DescontoRegraAgencia, DescontoRegraCategoria and
-- DescontoRegraPoltrona restrict a rule to the listed lines, stops, agencies, vehicle types and seats;
-- a rule without rows of one of them is not restricted by it. DescontoRegraProgressivo raises the
-- percentage with the days bought in advance.
CREATE TABLE DescontoRegra (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Tipo VARCHAR(10) NOT NULL,
  Descricao VARCHAR(100) NOT NULL,
  Percentagem DECIMAL(18,4) NOT NULL DEFAULT 0,
  TipoTarifa VARCHAR(20) NOT NULL DEFAULT 'Cheia',
  MsgPassagem VARCHAR(200) NULL,
  MsgVigencia VARCHAR(200) NULL,
  ValorTarifa DECIMAL(18,4) NOT NULL DEFAULT 0,
  ValorCheio DECIMAL(18,4) NOT NULL DEFAULT 0,
  ValorLiquido DECIMAL(18,4) NOT NULL DEFAULT 0,
  VendaInicial DATE NULL,
  VendaFinal DATE NULL,
  ViagemInicial DATE NULL,
  ViagemFinal DATE NULL,
  Canal VARCHAR(10) NOT NULL DEFAULT 'Todos',
  ExclusivoConexao TINYINT(1) NULL,
  VendaCasada TINYINT(1) NULL,
  TipoAproveitamento VARCHAR(10) NULL,
  TarifaMinima DECIMAL(18,4) NULL,
  TarifaMaxima DECIMAL(18,4) NULL,
  Prioridade INT NOT NULL DEFAULT 0,
  Ativo TINYINT(1) NOT NULL DEFAULT 1,
  KEY IX_DescontoRegra_Tipo (Tipo, Ativo)
) ENGINE=InnoDB;
