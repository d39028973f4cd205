-- Seat locks: a seat held for one leg of a trip while a seller prepares its sale. dGrav and
-- cHoraGr are the time of the last write; a lock older than the "TempoMarcacaoPoltrona" setting
-- (minutes) no longer holds the seat.
CREATE TABLE MSGPA90 (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Agencia VARCHAR(10) NOT NULL,
  Agente VARCHAR(20) NULL,
  CodLin VARCHAR(10) NOT NULL,
  Saida DATE NOT NULL,
  HorInic TIME NOT NULL,
  Sentido VARCHAR(5) NOT NULL,
  CodOrig VARCHAR(10) NULL,
  CodDes VARCHAR(10) NULL,
  CodEmb VARCHAR(10) NOT NULL,
  Desemb VARCHAR(10) NOT NULL,
  TipoVeiculo_Id INT NULL,
  Poltrona INT NOT NULL,
  SobreporReserva TINYINT(1) NOT NULL DEFAULT 0,
  Passagem_Id INT NULL,
  Viagem DATE NULL,
  HorPart TIME NULL,
  dGrav DATE NOT NULL,
  cHoraGr TIME NOT NULL,
  Sistema VARCHAR(10) NULL,
  KEY IX_MSGPA90_Poltrona (CodLin, Saida, HorInic, Sentido, Poltrona)
) ENGINE=InnoDB;
