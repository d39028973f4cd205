-- The situations a trip went through, read as those of a schedule. Situacao: "Ativa", "Bloqueada",
-- "Cancelada", "Concluída".
CREATE TABLE ViagemSituacao (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Viagem_Id INT NOT NULL,
  DataSituacao DATE NOT NULL,
  Situacao VARCHAR(20) NOT NULL,
  TipoBloqueio VARCHAR(20) NULL,
  Observacao VARCHAR(200) NULL,
  KEY IX_ViagemSituacao_Viagem (Viagem_Id, DataSituacao)
) ENGINE=InnoDB;
