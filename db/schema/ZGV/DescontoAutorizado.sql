-- A discount value granted in advance for the ticket sold on one numbered printed form, optionally
-- tied to a trip; the requesting agency and the leg's four stops are part of the grant.
CREATE TABLE DescontoAutorizado (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ProdutoIndividual_Id INT NOT NULL,
  Viagem_Id INT NULL,
  Seccionamento_Id_Solicitante INT NOT NULL,
  Seccionamento_Id_Origem INT NOT NULL,
  Seccionamento_Id_Destino INT NOT NULL,
  Seccionamento_Id_Embarque INT NOT NULL,
  Seccionamento_Id_Desembarque INT NOT NULL,
  ValorDescontoAutorizado DECIMAL(18,4) NOT NULL DEFAULT 0,
  Confirmado TINYINT(1) NOT NULL DEFAULT 0,
  DataCancelamento DATETIME NULL,
  KEY IX_DescontoAutorizado_Produto (ProdutoIndividual_Id)
) ENGINE=InnoDB;
