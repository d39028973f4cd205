-- The descriptions of the fiscal printers' items, read whole by the point of sale's fiscal menu.
CREATE TABLE ECFItemDescricao (
  ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Codigo VARCHAR(20) NULL,
  Descricao VARCHAR(100) NOT NULL
) ENGINE=InnoDB;
