-- Reasons for travelling that a sale records (work, leisure, companion of a pass holder, ...).
CREATE TABLE ViagemMotivoTipo (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Codigo VARCHAR(10) NOT NULL,
  Descricao VARCHAR(50) NOT NULL
) ENGINE=InnoDB;
