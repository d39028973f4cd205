-- Agencies a user may see.
CREATE TABLE UsuarioSeccionamento (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Usuario_Id INT NOT NULL,
  Seccionamento_Id INT NOT NULL,
  KEY IX_UsuarioSeccionamento_Usuario (Usuario_Id)
) ENGINE=InnoDB;
