-- Licensing authorities of the lines; a state authority names its state.
CREATE TABLE PoderConcedente (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Descricao VARCHAR(60) NOT NULL,
  Sigla VARCHAR(20) NULL,
  UF_Id INT NULL
) ENGINE=InnoDB;
