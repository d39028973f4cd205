-- Ferry crossings of a line at a kilometre mark of its outbound route; a leg whose stretch passes
-- the mark pays Valor. TipoVeiculo_Id NULL: every vehicle type; Vigencia_Id NULL: always.
CREATE TABLE Balsa (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Linha_Id INT NOT NULL,
  Descricao VARCHAR(60) NULL,
  KmPercurso DECIMAL(10,2) NOT NULL,
  TipoVeiculo_Id INT NULL,
  Vigencia_Id INT NULL,
  Valor DECIMAL(18,4) NOT NULL,
  KEY IX_Balsa_Linha (Linha_Id)
) ENGINE=InnoDB;
