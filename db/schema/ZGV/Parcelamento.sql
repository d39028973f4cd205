-- An instalment rule: at most QtdParcelas instalments of at least ValorMinimo each. eZGV marks the
-- rules of this system; Confirmado a rule in force. Its agencies, lines and validity periods are in
-- ParcelamentoSeccionamento, ParcelamentoLinha and ParcelamentoFrequencia.
CREATE TABLE Parcelamento (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Descricao VARCHAR(100) NULL,
  QtdParcelas INT NOT NULL DEFAULT 1,
  ValorMinimo DECIMAL(18,4) NOT NULL DEFAULT 0,
  eZGV TINYINT(1) NOT NULL DEFAULT 1,
  Confirmado TINYINT(1) NOT NULL DEFAULT 0
) ENGINE=InnoDB;
