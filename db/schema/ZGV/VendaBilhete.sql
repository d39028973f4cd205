-- Ticket kinds offered for sale: the period and weekdays on which a kind is offered; the agencies
-- it is restricted to are in VendaBilheteSeccionamento (no row: every agency). A promotional action
-- also carries its discount (DescontoTipo "Valor": a fixed amount, else a percentage), what the
-- ticket prints and which fare components the discount covers.
CREATE TABLE VendaBilhete (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  TipoBilhete_Id INT NULL,
  MenuVendaTipo VARCHAR(40) NULL,
  Confirmado TINYINT(1) NOT NULL DEFAULT 1,
  ValidarIdadeMinima INT NOT NULL DEFAULT 0,
  ValidarIdadeMaxima INT NOT NULL DEFAULT 0,
  DataInicial DATE NULL,
  DataFinal DATE NULL,
  Segunda TINYINT(1) NOT NULL DEFAULT 1,
  Terca TINYINT(1) NOT NULL DEFAULT 1,
  Quarta TINYINT(1) NOT NULL DEFAULT 1,
  Quinta TINYINT(1) NOT NULL DEFAULT 1,
  Sexta TINYINT(1) NOT NULL DEFAULT 1,
  Sabado TINYINT(1) NOT NULL DEFAULT 1,
  Domingo TINYINT(1) NOT NULL DEFAULT 1,
  DescontoTipo VARCHAR(20) NULL,
  DescontoValor DECIMAL(18,4) NOT NULL DEFAULT 0,
  ImprimirBilhete TINYINT(1) NOT NULL DEFAULT 0,
  ImprimirBilheteMensagem TINYINT(1) NOT NULL DEFAULT 0,
  IncluirTaxaEmbarque TINYINT(1) NOT NULL DEFAULT 0,
  IncluirSeguro TINYINT(1) NOT NULL DEFAULT 0,
  IncluirPedagio TINYINT(1) NOT NULL DEFAULT 0,
  IncluirOutros TINYINT(1) NOT NULL DEFAULT 0,
  PermitirAplicarDesconto TINYINT(1) NOT NULL DEFAULT 0,
  PermitirDescontoFaixaEtaria TINYINT(1) NOT NULL DEFAULT 0,
  BilheteMensagem VARCHAR(200) NULL,
  -- The legs a kind is offered on ("Ambos", "Estadual", "Interestadual").
  TipoTrecho VARCHAR(20) NULL,
  -- The marking window of a kind on sale: minutes after the trip a marking is still allowed, and
  -- minutes before the trip after which it no longer is.
  ConfPasTempoMaxAtraso INT NOT NULL DEFAULT 0,
  ConfPasTempoMinAntecipado INT NOT NULL DEFAULT 0
) ENGINE=InnoDB;
-- The state that issues tickets of a kind on sale (UF.Id); NULL when none is named.
ALTER TABLE VendaBilhete
  ADD COLUMN IF NOT EXISTS UFEmitente_Id INT NULL;
