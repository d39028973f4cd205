-- Vehicle types (service classes); CategoriaSAT is the two-digit category code.
CREATE TABLE TipoVeiculo (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Descricao_Empresa VARCHAR(60) NULL,
  Descricao_Reduzida VARCHAR(20) NULL,
  CategoriaSAT VARCHAR(2) NULL,
  Convencional TINYINT(1) NOT NULL DEFAULT 0
) ENGINE=InnoDB;
-- The BPe service type (TipoServicoBpe) of trips in vehicles of this type.
ALTER TABLE TipoVeiculo
  ADD COLUMN IF NOT EXISTS TipoServicoBpe_Id INT NULL;
-- CategoriaPAF: the service category the PAF-BPe fiscal registers declare for the type.
ALTER TABLE TipoVeiculo
  ADD COLUMN IF NOT EXISTS CategoriaPAF VARCHAR(2) NULL;
