-- Agencies: selling points, stops and administration units. DigitacaoCarroRequerida: the stop must
-- type the passage of every bus before a later stop of the trip may type its arrival.
-- eEmbarqueDesembarque: passengers board and alight there. Pessoa_Id: the agency's own person.
-- CodigoLojaTEF: the agency's store code with the card processor.
CREATE TABLE Seccionamento (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Codigo VARCHAR(10) NOT NULL,
  Nome VARCHAR(60) NOT NULL,
  Tipo VARCHAR(30) NULL,
  Localidade_Id INT NULL,
  eRodoviaria TINYINT(1) NOT NULL DEFAULT 1,
  BloquearReservaPoltrona TINYINT(1) NOT NULL DEFAULT 0,
  BloquearVendaDinheiro TINYINT(1) NOT NULL DEFAULT 0,
  BloquearVendaGratuidade TINYINT(1) NOT NULL DEFAULT 0,
  DigitacaoCarroRequerida TINYINT(1) NOT NULL DEFAULT 0,
  IntermediacaoAtiva TINYINT(1) NOT NULL DEFAULT 0,
  IntermediacaoTipoTrecho VARCHAR(20) NULL,
  IntermediacaoVigenciaDataInicial DATE NULL,
  IntermediacaoVigenciaDataFinal DATE NULL,
  Pessoa_Id_Emitente INT NULL,
  Seccionamento_Id_Administracao INT NULL,
  IntermediacaoPercentagem DECIMAL(18,4) NULL,
  eEmbarqueDesembarque TINYINT(1) NOT NULL DEFAULT 1,
  Pessoa_Id INT NULL,
  CodigoInstalacaoANTT VARCHAR(20) NULL,
  CodigoLojaTEF VARCHAR(20) NULL,
  UNIQUE KEY UK_Seccionamento_Codigo (Codigo),
  KEY IX_Seccionamento_Localidade (Localidade_Id)
) ENGINE=InnoDB;
-- ExpiraReserva: how long a reservation made at the agency holds (the point of sale's unit); 0 or less
-- means none.
ALTER TABLE Seccionamento ADD COLUMN ExpiraReserva INT NULL DEFAULT 0;
-- GlobusCodigoParceiro: the agency's code in the partner ERP; NULL for an agency that is no partner.
ALTER TABLE Seccionamento
  ADD COLUMN GlobusCodigoParceiro VARCHAR(20) NULL;
-- TempoEmissaoVoucher: minutes; a trip further than that from the agency's local time, before or
-- after, is sold as a voucher. NULL: the agency has no voucher time limit.
ALTER TABLE Seccionamento ADD COLUMN IF NOT EXISTS TempoEmissaoVoucher INT NULL;
-- ApiKey: the agency's key for the sales API; told only to a session of one of the agency's own
-- terminals (never logged). NULL when the agency has none.
ALTER TABLE Seccionamento
  ADD COLUMN IF NOT EXISTS ApiKey VARCHAR(100) NULL;
-- Administrativo: an administration unit (garage, department) rather than a selling point.
ALTER TABLE Seccionamento
  ADD COLUMN IF NOT EXISTS Administrativo TINYINT(1) NOT NULL DEFAULT 0;
