-- One registration event of a customer for the registration score: the operator (Agente_Id, a user),
-- the agency, the customer (NULL when the form had no person) and the event ("Cadastro", "Alteração" ...).
CREATE TABLE CadastroClientePontuacao (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Agente_Id INT NULL,
  Agencia_Id INT NULL,
  Cliente_Id INT UNSIGNED NULL,
  Evento VARCHAR(50) NULL,
  DataHoraRegistro DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  KEY IX_CadastroClientePontuacao_Cliente (Cliente_Id)
) ENGINE=InnoDB;
