-- The situations a connection went through; the row with the highest Id is the current one
-- ("Ativa", "Bloqueada" ...).
CREATE TABLE HorarioConexaoSituacao (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  HorarioConexao_Id INT NOT NULL,
  DataSituacao DATETIME NULL,
  Situacao VARCHAR(20) NOT NULL,
  KEY IX_HorarioConexaoSituacao_Conexao (HorarioConexao_Id, Id)
) ENGINE=InnoDB;
