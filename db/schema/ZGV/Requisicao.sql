-- A requisition of tickets under a "Passagem Requisitada" contract; NumeroManual: the number of the
-- customer's paper requisition (its discount coupon number).
CREATE TABLE Requisicao (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Contrato_Id INT NOT NULL,
  NumeroManual VARCHAR(30) NULL,
  KEY IX_Requisicao_Contrato (Contrato_Id, NumeroManual)
) ENGINE=InnoDB;
