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
-- Sistema: the channel that made the sale ("zupassagem" for the online channel); Pessoa_Id_Vendedor:
-- the seller; DataRegistro, HoraRegistro: when the sale was recorded (the settlement period's date).
ALTER TABLE Venda
  ADD COLUMN IF NOT EXISTS Sistema VARCHAR(30) NULL,
  ADD COLUMN IF NOT EXISTS Pessoa_Id_Vendedor INT NULL,
  ADD COLUMN IF NOT EXISTS DataRegistro DATE NULL,
  ADD COLUMN IF NOT EXISTS HoraRegistro TIME NULL,
  ADD INDEX IF NOT EXISTS IX_Venda_DataRegistro (Seccionamento_Id, DataRegistro);
-- Seccionamento_Id_Solicitante, Pessoa_Id_Solicitante: the agency and agent that asked another
-- agency to issue the sale. Sistema: a sale the point of sale opens carries "ZGV" (the open-sale
-- lists count those). Tipo stays the type's name: the writer maps the number the point of sale sends
-- (modules/vendas/uSMVendasVenda.cpp).
ALTER TABLE Venda
  ADD COLUMN IF NOT EXISTS Seccionamento_Id_Solicitante INT NULL,
  ADD COLUMN IF NOT EXISTS Pessoa_Id_Solicitante INT NULL,
  ALTER COLUMN Sistema SET DEFAULT 'ZGV';
