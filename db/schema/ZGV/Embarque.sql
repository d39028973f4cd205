-- A boarding opened at an agency for a trip. Tipo: "Agência" for boardings opened at the counter,
-- other channels record other values. Open while DataHoraFechamento is NULL. ProcessadoNaoEmbarque is
-- set once the passengers who did not board were processed.
CREATE TABLE Embarque (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Agencia_Id INT NOT NULL,
  Viagem_Id INT NOT NULL,
  UsuarioAbertura_Id INT NULL,
  Tipo VARCHAR(20) NULL,
  DataHoraAbertura DATETIME NULL,
  UsuarioFechamento_Id INT NULL,
  DataHoraFechamento DATETIME NULL,
  ProcessadoNaoEmbarque TINYINT(1) NOT NULL DEFAULT 0,
  KEY IX_Embarque_Viagem (Viagem_Id, Agencia_Id)
) ENGINE=InnoDB;
