-- The kinds of ticket refund.
CREATE TABLE DevolucaoPassagemTipo (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Descricao VARCHAR(60) NOT NULL
) ENGINE=InnoDB;
