-- The fiscal printers of the agencies (Seccionamento_Id: the agency that holds the printer).
CREATE TABLE ECF (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Seccionamento_Id INT NOT NULL,
  Descricao VARCHAR(60) NULL,
  Ativo TINYINT(1) NOT NULL DEFAULT 1,
  KEY IX_ECF_Seccionamento (Seccionamento_Id)
) ENGINE=InnoDB;
