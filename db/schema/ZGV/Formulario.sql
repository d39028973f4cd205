-- A print template of a computerised form: the page height and width (in the printer's units) and
-- the lines per page as the printer driver takes them (a text). Written by the back office.
CREATE TABLE Formulario (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Descricao VARCHAR(60) NULL,
  Altura INT NOT NULL DEFAULT 0,
  Largura INT NOT NULL DEFAULT 0,
  LPP VARCHAR(10) NULL
) ENGINE=InnoDB;
