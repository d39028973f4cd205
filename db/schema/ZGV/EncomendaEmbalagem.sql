-- Packaging models offered for parcels.
CREATE TABLE EncomendaEmbalagem (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Modelo VARCHAR(50) NOT NULL,
  Descricao VARCHAR(100) NULL,
  Altura DECIMAL(9,2) NULL,
  Largura DECIMAL(9,2) NULL,
  Comprimento DECIMAL(9,2) NULL,
  Ativo TINYINT(1) NOT NULL DEFAULT 1
) ENGINE=InnoDB;
