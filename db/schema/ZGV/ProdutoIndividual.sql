-- One pre-printed form of the stock, by product and number, with its independent flags.
CREATE TABLE ProdutoIndividual (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Produto_Id INT NOT NULL,
  Numero INT NOT NULL,
  Seccionamento_Id INT NULL,
  Pessoa_Id_Funcionario INT NULL,
  EntradaEstoque_Id INT NULL,
  Utilizado TINYINT(1) NOT NULL DEFAULT 0,
  Cancelado TINYINT(1) NOT NULL DEFAULT 0,
  Destruido TINYINT(1) NOT NULL DEFAULT 0,
  EmTransito TINYINT(1) NOT NULL DEFAULT 0,
  Extraviado TINYINT(1) NOT NULL DEFAULT 0,
  UNIQUE KEY UK_ProdutoIndividual_Numero (Produto_Id, Numero)
) ENGINE=InnoDB;
-- The forms an agency holds.
ALTER TABLE ProdutoIndividual
  ADD KEY IF NOT EXISTS Seccionamento (Seccionamento_Id);
