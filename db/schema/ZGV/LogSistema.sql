-- Events a module keeps with the business data.
CREATE TABLE LogSistema (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Usuario_Id INT NULL,
  DataOperacao DATE NULL,
  HoraOperacao TIME NULL,
  Sistema VARCHAR(60) NULL,
  Operacao VARCHAR(100) NULL,
  Texto TEXT NULL,
  Mensagem TEXT NULL,
  Atualizado INT NULL
) ENGINE=InnoDB;
