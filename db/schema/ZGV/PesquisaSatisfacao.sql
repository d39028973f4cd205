-- A user was offered the satisfaction survey (the form's address) at that moment.
CREATE TABLE PesquisaSatisfacao (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  usuario_id INT NOT NULL,
  formularioUrl VARCHAR(500) NULL,
  datahoraregistro DATETIME NOT NULL,
  KEY IX_PesquisaSatisfacao_Usuario (usuario_id)
) ENGINE=InnoDB;
