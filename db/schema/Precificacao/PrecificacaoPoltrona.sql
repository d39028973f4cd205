-- Per-seat percentages of a rule: negative a discount, positive a surcharge on the seat's price.
CREATE TABLE PrecificacaoPoltrona (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Precificacao_Id INT NOT NULL,
  Poltrona INT NOT NULL,
  Percentagem DECIMAL(18,4) NOT NULL DEFAULT 0,
  Ativo TINYINT(1) NOT NULL DEFAULT 1,
  KEY IX_PrecificacaoPoltrona_Regra (Precificacao_Id, Poltrona)
) ENGINE=InnoDB;
