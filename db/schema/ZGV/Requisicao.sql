-- A requisition of tickets under a "Passagem Requisitada" contract; NumeroManual: the number of the
-- customer's paper requisition (its discount coupon number).
CREATE TABLE Requisicao (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Contrato_Id INT NOT NULL,
  NumeroManual VARCHAR(30) NULL,
  KEY IX_Requisicao_Contrato (Contrato_Id, NumeroManual)
) ENGINE=InnoDB;
-- The header the sale confirmation writes for a requisitioned sale: the issuing agency and agent, the
-- issue date, its state ("Normal"), confirmation and the most tickets it may hold.
ALTER TABLE Requisicao
  ADD COLUMN IF NOT EXISTS Seccionamento_Id_Agencia INT NULL,
  ADD COLUMN IF NOT EXISTS Pessoa_Id_Agente INT NULL,
  ADD COLUMN IF NOT EXISTS DataEmissao DATE NULL,
  ADD COLUMN IF NOT EXISTS Situacao VARCHAR(20) NULL,
  ADD COLUMN IF NOT EXISTS Confirmada TINYINT(1) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS QtdMaxPassagem SMALLINT UNSIGNED NULL;
