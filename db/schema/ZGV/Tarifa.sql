-- Fares of a line between two of its stops. A row holds for the pair in either direction (the
-- exact direction is preferred), for one vehicle type (NULL: every type, a typed row preferred)
-- and for a validity period (NULL: always; the latest start preferred). ValorReferencial is the
-- regulator's reference fare (NULL: the fare itself).
CREATE TABLE Tarifa (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Linha_Id INT NOT NULL,
  Seccionamento_Id_Origem INT NOT NULL,
  Seccionamento_Id_Destino INT NOT NULL,
  TipoVeiculo_Id INT NULL,
  Vigencia_Id INT NULL,
  Valor DECIMAL(18,4) NOT NULL,
  ValorReferencial DECIMAL(18,4) NULL,
  KEY IX_Tarifa_Trecho (Linha_Id, Seccionamento_Id_Origem, Seccionamento_Id_Destino)
) ENGINE=InnoDB;
