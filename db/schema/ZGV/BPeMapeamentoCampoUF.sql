-- What a state's BPe wants in place of one of our values: the field Campo of the row Registro_Id of
-- table Tabela (e.g. a stop's "Codigo" or "Nome") is written as Valor in documents of that state.
CREATE TABLE BPeMapeamentoCampoUF (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  UF_Id INT NOT NULL,
  Tabela VARCHAR(60) NOT NULL,
  Registro_Id INT NOT NULL,
  Campo VARCHAR(60) NOT NULL,
  Valor VARCHAR(255) NOT NULL,
  UNIQUE KEY UK_BPeMapeamentoCampoUF (UF_Id, Tabela, Registro_Id, Campo)
) ENGINE=InnoDB;
