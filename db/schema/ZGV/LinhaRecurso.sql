-- Line resources: line Linha_Id sells the legs of its route that lie between the stops
-- Seccionamento_Id_Origem and Seccionamento_Id_Destino (outbound order) as part of that longer run.
-- Seccionamento_Id_Embarque and Seccionamento_Id_Desembarque are the stops where the run is boarded
-- and left; NULL means at its origin and at its destination themselves.
-- A resource with a DescontoPercentual above 0 also lowers the fare of such a leg by that
-- percentage (the fare look-up's resource discount); TipoTarifa names the fare basis it gives
-- ("Líquida" or "Cheia").
CREATE TABLE LinhaRecurso (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Linha_Id INT NOT NULL,
  Seccionamento_Id_Origem INT NOT NULL,
  Seccionamento_Id_Destino INT NOT NULL,
  Seccionamento_Id_Embarque INT NULL,
  Seccionamento_Id_Desembarque INT NULL,
  Ativo TINYINT(1) NOT NULL DEFAULT 1,
  DescontoPercentual DECIMAL(18,4) NOT NULL DEFAULT 0,
  TipoTarifa VARCHAR(30) NULL,
  KEY IX_LinhaRecurso_Linha (Linha_Id)
) ENGINE=InnoDB;
