-- A batch of electronic fee tickets of one fee.
CREATE TABLE lote (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  id_taxa INT NOT NULL,
  KEY IX_lote_taxa (id_taxa)
) ENGINE=InnoDB;
