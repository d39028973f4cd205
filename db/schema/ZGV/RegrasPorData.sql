-- Rules by date: a rule of a type (Tipo) blocks trips in its validity periods, for the agencies of the
-- region TipoBloqueio names (1 North, 2 South, 3 every region).
CREATE TABLE RegrasPorData (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Descricao VARCHAR(60) NULL,
  Tipo INT NOT NULL,
  TipoBloqueio INT NOT NULL DEFAULT 3,
  KEY IX_RegrasPorData_Tipo (Tipo)
) ENGINE=InnoDB;
