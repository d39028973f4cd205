-- Commission rules of partner agencies. A rule applies to the tickets sold at its agency
-- (Seccionamento_Id, NULL = every partner agency) for its company (Empresa_Id, the company's person
-- id, NULL = any); the most specific active rule wins, then the lowest Id. TipoCalculo: the base,
-- "Tarifa" (the fare) or "Total" (fare, additional fares and fees); DeduzirICMS: 1 when the ICMS of
-- the base is taken off before the rule; TipoRegra: "Percentual" (ValorRegra % of the base) or
-- "Valor" (ValorRegra per ticket).
CREATE TABLE Comissao (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Descricao VARCHAR(50) NOT NULL,
  Seccionamento_Id INT NULL,
  Empresa_Id INT NULL,
  DeduzirICMS TINYINT(1) NOT NULL DEFAULT 0,
  TipoCalculo VARCHAR(20) NOT NULL DEFAULT 'Tarifa',
  TipoRegra VARCHAR(20) NOT NULL DEFAULT 'Percentual',
  ValorRegra DECIMAL(18,4) NOT NULL DEFAULT 0,
  Ativo TINYINT(1) NOT NULL DEFAULT 1,
  KEY IX_Comissao_Seccionamento (Seccionamento_Id)
) ENGINE=InnoDB;
