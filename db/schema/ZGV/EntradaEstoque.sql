-- An entry of printed forms into an agency's stock; only confirmed entries count.
CREATE TABLE EntradaEstoque (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Seccionamento_Id INT NULL,
  DataEntrada DATE NULL,
  HoraEntrada TIME NULL,
  Confirmada TINYINT(1) NOT NULL DEFAULT 0
) ENGINE=InnoDB;
