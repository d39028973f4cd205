-- A journey sold as one, made of trips of several schedules: from the first leg's boarding stop to
-- the last leg's alighting stop.
CREATE TABLE HorarioConexao (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Descricao VARCHAR(100) NULL,
  Seccionamento_Id_Origem INT NOT NULL,
  Seccionamento_Id_Destino INT NOT NULL,
  DataViagem DATE NOT NULL,
  Ativo TINYINT(1) NOT NULL DEFAULT 1,
  KEY IX_HorarioConexao_Leg (Seccionamento_Id_Origem, Seccionamento_Id_Destino, DataViagem)
) ENGINE=InnoDB;
