-- The cancellation of a negative-credit record.
CREATE TABLE NegativacaoCancel (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Negativacao_Id INT NOT NULL,
  DataCancel DATE NULL,
  HoraCancel TIME NULL,
  UNIQUE KEY UK_NegativacaoCancel (Negativacao_Id)
) ENGINE=InnoDB;
