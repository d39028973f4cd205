-- An item of a requisition: a quantity of tickets at a unit value.
CREATE TABLE RequisicaoItem (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Requisicao_Id INT NOT NULL,
  Valor DECIMAL(18,4) NOT NULL DEFAULT 0,
  Quantidade INT NOT NULL DEFAULT 0,
  KEY IX_RequisicaoItem_Requisicao (Requisicao_Id)
) ENGINE=InnoDB;
