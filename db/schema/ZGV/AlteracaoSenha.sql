-- Password changes of a user: who made each one (the user himself or an administrator), when, and the
-- new password in the stored scramble (none on a row that only records the change).
CREATE TABLE AlteracaoSenha (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Usuario_Id INT NOT NULL,
  Usuario_Id_Alterador INT NULL,
  DataAlteracao DATE NOT NULL,
  HoraAlteracao TIME NULL,
  Senha VARCHAR(100) NULL,
  KEY IX_AlteracaoSenha_Usuario (Usuario_Id, DataAlteracao)
) ENGINE=InnoDB;
