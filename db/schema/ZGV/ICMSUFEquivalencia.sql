-- The ICMS equivalence rate between an origin and a destination state.
CREATE TABLE ICMSUFEquivalencia (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  UF_Origem VARCHAR(2) NOT NULL,
  UF_Destino VARCHAR(2) NOT NULL,
  Equivalencia DECIMAL(9,4) NOT NULL,
  UNIQUE KEY UK_ICMSUFEquivalencia (UF_Origem, UF_Destino)
) ENGINE=InnoDB;
