-- A redemption of loyalty points: what it paid for (Referencia_Id of ReferenciaTipo, e.g. "Alp" for a
-- pre-paid voucher bought with points).
CREATE TABLE TransacaoFidelidaDeResgate (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Referencia_Id INT NOT NULL,
  ReferenciaTipo VARCHAR(20) NOT NULL,
  KEY IX_TransacaoFidelidaDeResgate_Referencia (Referencia_Id, ReferenciaTipo)
) ENGINE=InnoDB;
