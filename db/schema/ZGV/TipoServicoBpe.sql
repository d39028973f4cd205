-- Kinds of service of the electronic bus ticket (conventional, executive, ...), by their code in the
-- ticket's layout.
CREATE TABLE TipoServicoBpe (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Codigo VARCHAR(2) NOT NULL,
  Descricao VARCHAR(60) NOT NULL
) ENGINE=InnoDB;
