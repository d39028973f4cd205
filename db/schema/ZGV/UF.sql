-- States. TimeZone: UTC offset of the state in minutes, negative west of Greenwich.
-- AliquotaReducaoBaseCalculo: the percentage of an intra-state fare on which ICMS is computed.
-- ICMSSaida: the state's outgoing ICMS rate, in percent.
CREATE TABLE UF (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Nome VARCHAR(60) NOT NULL,
  Sigla VARCHAR(2) NOT NULL,
  TimeZone INT NOT NULL DEFAULT -180,
  Pais_Id INT NULL,
  PaisRegiao_Id INT NULL,
  Regiao_Id INT NULL,
  LojaTEF_MultiEmpresa TINYINT(1) NOT NULL DEFAULT 0,
  AliquotaReducaoBaseCalculo DECIMAL(7,4) NULL,
  InformacaoAdicionalReducaoBaseCalculo VARCHAR(500) NULL,
  ICMSSaida DECIMAL(7,4) NULL,
  UNIQUE KEY UK_UF_Sigla (Sigla)
) ENGINE=InnoDB;
