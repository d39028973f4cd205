-- The pricing audit row of a priced ticket: the rule, the fare charged, the rule's fare and the
-- fare engine's calculation memo.
CREATE TABLE MSGPA50MemoriaCalculo (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  MSGPA50_Id INT NOT NULL,
  Precificacao_Id INT NOT NULL,
  TarifaPraticada DECIMAL(18,4) NOT NULL,
  TarifaPrecificada DECIMAL(18,4) NOT NULL,
  MemoriaCalculo TEXT NULL,
  DataHora DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  KEY IX_MSGPA50MemoriaCalculo_Passagem (MSGPA50_Id)
) ENGINE=InnoDB;
