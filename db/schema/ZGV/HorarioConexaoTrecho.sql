-- The legs of a connection, in travel order (Ordem): the trip and its stops. EmitirDescto marks the
-- leg whose ticket carries the connection discount.
CREATE TABLE HorarioConexaoTrecho (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  HorarioConexao_Id INT NOT NULL,
  Ordem INT NOT NULL,
  Horario_Id INT NOT NULL,
  Viagem_Id INT NOT NULL DEFAULT 0,
  Seccionamento_Id_Inicial INT NOT NULL,
  Seccionamento_Id_Final INT NOT NULL,
  EmitirDescto TINYINT(1) NOT NULL DEFAULT 0,
  KEY IX_HorarioConexaoTrecho_Conexao (HorarioConexao_Id, Ordem)
) ENGINE=InnoDB;
-- The legs of a trip, for the connection whose discount the trip's ticket carries.
ALTER TABLE HorarioConexaoTrecho
  ADD INDEX IF NOT EXISTS IX_HorarioConexaoTrecho_Viagem (Viagem_Id);
