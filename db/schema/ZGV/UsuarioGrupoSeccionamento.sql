-- Agency groups a user may see.
CREATE TABLE UsuarioGrupoSeccionamento (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Usuario_Id INT NOT NULL,
  GrupoSeccionamento_Id INT NOT NULL,
  KEY IX_UsuarioGrupoSeccionamento_Usuario (Usuario_Id)
) ENGINE=InnoDB;
