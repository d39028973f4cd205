-- The terminal a user is logged in on: at most one row per user (the computer name and its disk
-- serial number).
CREATE TABLE UsuarioSecao (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Usuario_Id INT NOT NULL,
  Terminal VARCHAR(60) NULL,
  NumeroHD VARCHAR(60) NULL,
  KEY IX_UsuarioSecao_Usuario (Usuario_Id)
) ENGINE=InnoDB;
