-- Packaging units of products.
CREATE TABLE Embalagem (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Descricao VARCHAR(30) NOT NULL
) ENGINE=InnoDB;
-- Divisivel: units of the package can be handed out one by one.
ALTER TABLE Embalagem
  ADD COLUMN IF NOT EXISTS Divisivel TINYINT(1) NOT NULL DEFAULT 0;
-- Quantidade: forms per package.
ALTER TABLE Embalagem
  ADD COLUMN IF NOT EXISTS Quantidade INT NOT NULL DEFAULT 1;
