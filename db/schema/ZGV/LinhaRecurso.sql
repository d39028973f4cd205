-- Line resources: line Linha_Id sells the legs of its route that lie between the stops
-- Seccionamento_Id_Origem and Seccionamento_Id_Destino (outbound order) as part of that longer run.
-- A resource with a DescontoPercentual above 0 also lowers the fare of such a leg by that
-- percentage (the fare look-up's resource discount); TipoRecurso names the fare type it gives.
CREATE TABLE LinhaRecurso (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Linha_Id INT NOT NULL,
  Seccionamento_Id_Origem INT NOT NULL,
  Seccionamento_Id_Destino INT NOT NULL,
  Ativo TINYINT(1) NOT NULL DEFAULT 1,
  DescontoPercentual DECIMAL(18,4) NOT NULL DEFAULT 0,
  TipoRecurso VARCHAR(30) NULL,
  KEY IX_LinhaRecurso_Linha (Linha_Id)
) ENGINE=InnoDB;
