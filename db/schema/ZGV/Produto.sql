-- Products sold at the agencies; Pessoa_Id_Empresa is the selling company's person.
CREATE TABLE Produto (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Codigo VARCHAR(20) NOT NULL,
  Descricao VARCHAR(60) NOT NULL,
  Embalagem_Id INT NULL,
  Pessoa_Id_Empresa INT NULL,
  UNIQUE KEY UK_Produto_Codigo (Codigo)
) ENGINE=InnoDB;
-- Tipo: "Impresso" for printed forms. ControlaEstoque: every number of the product must exist as a
-- stock record.
ALTER TABLE Produto
  ADD COLUMN Tipo VARCHAR(20) NULL,
  ADD COLUMN ControlaEstoque TINYINT(1) NOT NULL DEFAULT 0;
-- Numerado: each unit has its own number (ProdutoIndividual); Consumivel: used up, not sold.
ALTER TABLE Produto
  ADD COLUMN IF NOT EXISTS Numerado TINYINT(1) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS Consumivel TINYINT(1) NOT NULL DEFAULT 0;
