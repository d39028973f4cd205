-- The issue of an electronic fee ticket to a ticket (id_passagem: MyOrb.MSGPA50.Id): "Normal" when
-- issued, a later "Cancelado" row when the ticket's fee was cancelled.
CREATE TABLE embarque (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  id_bilhete INT NOT NULL,
  id_taxa INT NOT NULL,
  id_passagem INT NOT NULL,
  status VARCHAR(20) NOT NULL DEFAULT 'Normal',
  KEY IX_embarque_bilhete (id_bilhete, status),
  KEY IX_embarque_passagem (id_passagem, status)
) ENGINE=InnoDB;
