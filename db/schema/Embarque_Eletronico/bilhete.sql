-- An electronic fee ticket of a batch; usado once a ticket took it.
CREATE TABLE bilhete (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  id_lote INT NOT NULL,
  numero VARCHAR(50) NOT NULL,
  usado TINYINT(1) NOT NULL DEFAULT 0,
  KEY IX_bilhete_lote (id_lote, usado)
) ENGINE=InnoDB;
