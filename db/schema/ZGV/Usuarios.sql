-- Operators and profiles of the system (Tipo "U" for a user, "P" or any other value for a profile). Senha: the password in
-- the reversible scramble the login compares; SenhaSHA512: the database's SHA2(password, 512), in hex.
CREATE TABLE Usuarios (
  IdUser INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Login VARCHAR(30) NULL,
  Senha VARCHAR(100) NULL,
  Nome VARCHAR(70) NULL,
  Email VARCHAR(100) NULL,
  Ativo TINYINT(1) NOT NULL DEFAULT 1,
  NaoExpirarSenha TINYINT(1) NOT NULL DEFAULT 0,
  DataUltimoAcesso DATE NULL,
  Seccionamento_Id INT NULL,
  Perfil INT NULL,
  Pessoa_Id_Funcionario INT NULL,
  Tipo CHAR(1) NOT NULL DEFAULT 'U',
  SenhaSHA512 VARCHAR(128) NULL,
  KEY IX_Usuarios_Login (Login)
) ENGINE=InnoDB;
