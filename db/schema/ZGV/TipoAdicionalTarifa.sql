-- Kinds of additional fare charges (3 ferry "Balsa"; 4, 5 and 7 tolls "Pedagio").
CREATE TABLE TipoAdicionalTarifa (
  Id INT NOT NULL PRIMARY KEY,
  Descricao VARCHAR(50) NOT NULL
) ENGINE=InnoDB;
