-- Agencies of an agency group.
CREATE TABLE GrupoSeccionamentoItem (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  GrupoSeccionamento_Id INT NOT NULL,
  Seccionamento_Id INT NOT NULL,
  KEY IX_GrupoSeccionamentoItem_Grupo (GrupoSeccionamento_Id)
) ENGINE=InnoDB;
