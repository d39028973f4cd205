-- Series of printed forms.
CREATE TABLE SerieImpresso (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Codigo VARCHAR(5) NOT NULL,
  Descricao VARCHAR(50) NULL
) ENGINE=InnoDB;
