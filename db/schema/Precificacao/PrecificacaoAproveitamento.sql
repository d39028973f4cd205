-- The occupancy bands of a rule: Tipo "Ótimo", "Bom", "Médio" or "Mínimo" and its price (a surcharge,
-- or the absolute price when the rule's Forma is "Aproveitamento").
CREATE TABLE PrecificacaoAproveitamento (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Precificacao_Id INT NOT NULL,
  Tipo VARCHAR(10) NOT NULL,
  Preco DECIMAL(18,4) NOT NULL DEFAULT 0,
  UNIQUE KEY UK_PrecificacaoAproveitamento (Precificacao_Id, Tipo)
) ENGINE=InnoDB;
