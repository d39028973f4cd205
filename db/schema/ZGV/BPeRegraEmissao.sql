-- Where a BPe is issued: rules by selling agency, boarding agency, the trip's line, ticket type and
-- fare kind. A NULL criterion holds for every value; the most specific active rule that holds decides
-- (Emite 1 issues, 0 does not), the newest among equals; no rule: no BPe (Func_BPeRegraEmissao).
CREATE TABLE BPeRegraEmissao (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Seccionamento_Id INT NULL,
  Embarque_Id INT NULL,
  Linha_Id INT NULL,
  TipoBilhete_Codigo VARCHAR(2) NULL,
  TarifaZero TINYINT(1) NULL,
  Emite TINYINT(1) NOT NULL,
  Ativo TINYINT(1) NOT NULL DEFAULT 1,
  KEY IX_BPeRegraEmissao_Seccionamento (Seccionamento_Id)
) ENGINE=InnoDB;
