-- One Reducao Z (the fiscal printer's daily closing report) of a printer (ECFItem_Id; 0 when the
-- point of sale named a printer that is not registered). A Reducao Z is recorded once: the unique
-- key (printer, emission date, CRZ) is what makes a repeated or concurrent recording a repeat.
-- DataMovimento is the fiscal day's date with the emission time of day; queries by day compare it
-- with whole-day ranges. VendaBrutaDiaria and TotalizadorParcial are whole numbers (the client's
-- values truncated toward zero), 64-bit since the printer's grand total outgrows 32 bits.
CREATE TABLE ECFItemReducaoZ (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ECFItem_Id INT NOT NULL,
  DataEmissao DATE NOT NULL,
  HoraEmissao TIME NULL,
  CRZ VARCHAR(20) NOT NULL,
  COO VARCHAR(20) NULL,
  CRO VARCHAR(20) NULL,
  DataMovimento DATETIME NULL,
  VendaBrutaDiaria BIGINT NULL,
  TotalizadorParcial BIGINT NULL,
  ParametrosECF_ISSQN INT NULL,
  ValorAcumulado DOUBLE NULL,
  RegistroP2 TINYINT(1) NOT NULL DEFAULT 0,
  UNIQUE KEY UX_ECFItemReducaoZ (ECFItem_Id, DataEmissao, CRZ),
  KEY IX_ECFItemReducaoZ_Movimento (ECFItem_Id, DataMovimento)
) ENGINE=InnoDB;
