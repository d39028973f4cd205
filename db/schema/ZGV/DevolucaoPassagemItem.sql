-- A refunded ticket of a refund, with the commission and route difference kept back.
CREATE TABLE DevolucaoPassagemItem (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  DevolucaoPassagem_Id INT NOT NULL,
  MSGPA50_Id INT NOT NULL,
  Comissao DECIMAL(18,4) NULL,
  DiferencaTrecho DECIMAL(18,4) NULL,
  KEY IX_DevolucaoPassagemItem_Devolucao (DevolucaoPassagem_Id)
) ENGINE=InnoDB;
