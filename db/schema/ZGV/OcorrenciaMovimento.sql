-- An occurrence movement of an agent's cash at an agency: a signed amount of a kind, on a day, for a
-- company (Empresa_Id is the company's Pessoa_Id) and an agent (Pessoa_Id of the employee).
CREATE TABLE OcorrenciaMovimento (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  OcorrenciaTipo_Id INT NOT NULL,
  Seccionamento_Id INT NULL,
  Pessoa_Id INT NULL,
  Empresa_Id INT NULL,
  DataMovimento DATE NOT NULL,
  Valor DECIMAL(18,4) NOT NULL DEFAULT 0,
  Confirmado TINYINT(1) NOT NULL DEFAULT 0,
  Observacao VARCHAR(200) NULL,
  DataHoraRegistro DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  KEY IX_OcorrenciaMovimento_Data (DataMovimento, Seccionamento_Id),
  KEY IX_OcorrenciaMovimento_Tipo (OcorrenciaTipo_Id)
) ENGINE=InnoDB;
