-- Kilometre bands of the parcel tariff: a distance costs the Valor of the smallest Km above it.
CREATE TABLE EncomendaTarifa (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Km INT NOT NULL,
  Valor DECIMAL(18,4) NOT NULL DEFAULT 0,
  UNIQUE KEY UX_EncomendaTarifa_Km (Km)
) ENGINE=InnoDB;
