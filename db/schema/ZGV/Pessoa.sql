-- Persons and companies: every party the system deals with (customer, passenger, company, supplier,
-- employee, user, institution). Personal columns are nullable: an erased registration keeps a blanked
-- row. The e* flags are the person's roles (0 or 1).
CREATE TABLE Pessoa (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Nome VARCHAR(70) NULL,
  NomeUsual VARCHAR(50) NULL,
  Telefone1 VARCHAR(20) NULL,
  Telefone2 VARCHAR(20) NULL,
  Telefone3 VARCHAR(20) NULL,
  eMailWeb VARCHAR(100) NULL,
  HomePage VARCHAR(100) NULL,
  Tipo VARCHAR(20) NULL,
  eEmpresa SMALLINT NULL,
  eFornecedor SMALLINT NULL,
  eFuncionario SMALLINT NULL,
  eCliente SMALLINT NULL,
  eUsuario SMALLINT NULL,
  eAgencia SMALLINT NULL,
  eMail VARCHAR(100) NULL,
  SenhaWEB VARCHAR(100) NULL,
  Codigo VARCHAR(20) NULL,
  Logo BLOB NULL,
  AtivoWeb TINYINT(1) NOT NULL DEFAULT 0,
  IgnorarAntiFraude TINYINT(1) NOT NULL DEFAULT 0
) ENGINE=InnoDB;
