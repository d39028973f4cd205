-- One agency boarding of one trip: opened at the agency's local time, closed at the database clock.
-- ProcessadoNaoEmbarque is set outside this server once the boarding's non-boarded passengers were
-- processed.
CREATE TABLE Embarque (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Agencia_Id INT NOT NULL,
  Viagem_Id INT NOT NULL,
  UsuarioAbertura_Id INT NULL,
  Tipo VARCHAR(20) NOT NULL DEFAULT 'Agência',
  DataHoraAbertura DATETIME NULL,
  UsuarioFechamento_Id INT NULL,
  DataHoraFechamento DATETIME NULL,
  ProcessadoNaoEmbarque TINYINT(1) NOT NULL DEFAULT 0,
  KEY IX_Embarque_Viagem (Viagem_Id, Agencia_Id),
  KEY IX_Embarque_Fechamento (DataHoraFechamento)
) ENGINE=InnoDB;
