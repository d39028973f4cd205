-- Prices of travel insurance. A NULL restriction (issuing agency, line, origin or destination
-- section, validity period) holds for every value; the most specific row in force wins.
CREATE TABLE SeguroViagemPreco (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Seccionamento_Id INT NULL,
  Linha_Id INT NULL,
  Seccionamento_Id_Origem INT NULL,
  Seccionamento_Id_Destino INT NULL,
  Vigencia_Id INT NULL,
  Preco DECIMAL(18,4) NOT NULL,
  Ativo TINYINT(1) NOT NULL DEFAULT 1
) ENGINE=InnoDB;
