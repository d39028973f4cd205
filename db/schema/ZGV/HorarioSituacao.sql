-- The situations a schedule went through; the newest row (highest Id) dated on or before a day is
-- the situation on that day. Situacao: "Ativo", "Bloqueado", "Cancelado"; TipoBloqueio: the channel a
-- block applies to ("Internet", "Agência", "Ambos").
CREATE TABLE HorarioSituacao (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Horario_Id INT NOT NULL,
  DataSituacao DATE NOT NULL,
  Situacao VARCHAR(20) NOT NULL,
  TipoBloqueio VARCHAR(20) NULL,
  Observacao VARCHAR(200) NULL,
  KEY IX_HorarioSituacao_Horario (Horario_Id, DataSituacao)
) ENGINE=InnoDB;
