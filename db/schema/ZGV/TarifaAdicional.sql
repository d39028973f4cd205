-- Additional fares of a line (a terminal surcharge, a service fee): for one leg in either
-- direction or, with both stops NULL, every leg of the line; for one vehicle type or all (NULL);
-- within a validity period or always (NULL). A leg pays every row that matches.
CREATE TABLE TarifaAdicional (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Linha_Id INT NOT NULL,
  Seccionamento_Id_Origem INT NULL,
  Seccionamento_Id_Destino INT NULL,
  TipoVeiculo_Id INT NULL,
  Vigencia_Id INT NULL,
  Descricao VARCHAR(60) NOT NULL,
  Valor DECIMAL(18,4) NOT NULL,
  KEY IX_TarifaAdicional_Linha (Linha_Id)
) ENGINE=InnoDB;
