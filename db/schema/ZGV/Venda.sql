-- Sales. Tipo: "Venda", "Remarcação", "Substituição", ...; Confirmada once the sale is closed.
CREATE TABLE Venda (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Seccionamento_Id INT NOT NULL,
  Tipo VARCHAR(20) NOT NULL DEFAULT 'Venda',
  Confirmada TINYINT(1) NOT NULL DEFAULT 0,
  DataHora DATETIME NULL,
  Pessoa_Id_Cliente INT NULL,
  KEY IX_Venda_Seccionamento (Seccionamento_Id)
) ENGINE=InnoDB;
-- Usuarios_Id: the operator who made the sale; DataOperacao: its business day.
ALTER TABLE Venda
  ADD COLUMN Usuarios_Id INT NULL,
  ADD COLUMN DataOperacao DATE NULL;
-- Pessoa_Id_Vendedor: the person who sold (the loyalty transaction's owner).
ALTER TABLE Venda
  ADD COLUMN IF NOT EXISTS Pessoa_Id_Vendedor INT NULL;
