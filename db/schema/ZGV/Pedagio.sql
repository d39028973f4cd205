-- Toll plazas of a line at a kilometre mark of its outbound route; a leg whose stretch passes the
-- mark pays Valor (the passenger's share). Sentido "Ida" or "Volta" charges one direction only
-- (NULL: both); TipoVeiculo_Id NULL: every vehicle type; Vigencia_Id NULL: always.
CREATE TABLE Pedagio (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Linha_Id INT NOT NULL,
  Descricao VARCHAR(60) NULL,
  KmPercurso DECIMAL(10,2) NOT NULL,
  Sentido VARCHAR(5) NULL,
  TipoVeiculo_Id INT NULL,
  Vigencia_Id INT NULL,
  Valor DECIMAL(18,4) NOT NULL,
  KEY IX_Pedagio_Linha (Linha_Id)
) ENGINE=InnoDB;
