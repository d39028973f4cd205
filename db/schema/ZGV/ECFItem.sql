-- One fiscal printer unit of an ECF, by its serial number (Serial, the manufacture number).
CREATE TABLE ECFItem (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ECF_Id INT NOT NULL,
  Serial VARCHAR(30) NOT NULL,
  KEY IX_ECFItem_ECF (ECF_Id),
  KEY IX_ECFItem_Serial (Serial)
) ENGINE=InnoDB;
-- The printer's company (Pessoa_Id, a PessoaEmpresa person), the point of sale it serves (PDV), its
-- serial port, its sequence at the agency (the ticket model is "ECF" + agency + sequence), its ticket
-- series and the last ticket number it printed.
ALTER TABLE ECFItem
  ADD COLUMN IF NOT EXISTS Pessoa_Id INT NULL,
  ADD COLUMN IF NOT EXISTS PDV INT NULL,
  ADD COLUMN IF NOT EXISTS Porta VARCHAR(10) NULL,
  ADD COLUMN IF NOT EXISTS Sequencial INT NULL,
  ADD COLUMN IF NOT EXISTS Serie VARCHAR(5) NULL,
  ADD COLUMN IF NOT EXISTS NumeroBilhete INT NULL;
-- The printer's identification as the maintenance screen keeps it: kind, model and make, the user's
-- order number, the additional memory letter, the encrypted serial and grand total, and the ICMS rate.
ALTER TABLE ECFItem
  ADD COLUMN IF NOT EXISTS TipoECF VARCHAR(20) NULL,
  ADD COLUMN IF NOT EXISTS ModeloECF VARCHAR(30) NULL,
  ADD COLUMN IF NOT EXISTS MarcaECF VARCHAR(30) NULL,
  ADD COLUMN IF NOT EXISTS NumeroOrdemUsuarioECF INT NULL,
  ADD COLUMN IF NOT EXISTS MFAdicional VARCHAR(1) NULL,
  ADD COLUMN IF NOT EXISTS NSerieCrip VARCHAR(100) NULL,
  ADD COLUMN IF NOT EXISTS GTCrip VARCHAR(100) NULL,
  ADD COLUMN IF NOT EXISTS ICMS DECIMAL(18,4) NULL;
-- The version of the printer's software base, sent in the BlocoX files of its Reducao Z.
ALTER TABLE ECFItem
  ADD COLUMN IF NOT EXISTS VersaoSB VARCHAR(20) NULL;
