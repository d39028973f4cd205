-- Companies an agency sells for.
CREATE TABLE SeccionamentoAgenciadora (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Seccionamento_Id INT NOT NULL,
  Pessoa_Id_Empresa INT NOT NULL,
  KEY IX_SeccionamentoAgenciadora_Seccionamento (Seccionamento_Id)
) ENGINE=InnoDB;
