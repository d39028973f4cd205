-- Grants of client actions (ObjName) per module: IdUser holds a profile id for a profile's grant and
-- a user id for a user's own row; Bloqueio 1 bars the user from the action, 0 or NULL grants it.
CREATE TABLE Permissoes (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  IdUser INT NOT NULL,
  Modulo VARCHAR(20) NOT NULL,
  ObjName VARCHAR(80) NOT NULL,
  Bloqueio TINYINT(1) NULL DEFAULT 0,
  KEY IX_Permissoes_Usuario (IdUser, Modulo, ObjName)
) ENGINE=InnoDB;
