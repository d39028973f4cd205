-- A boarding fee: its company (two-character code), city (IBGE code), distance band (up to km) and
-- regulating authority.
CREATE TABLE taxa (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  id_tipo_tarifa INT NOT NULL,
  empresa VARCHAR(2) NOT NULL,
  localidade VARCHAR(7) NOT NULL,
  km DECIMAL(10,2) NOT NULL,
  orgao_regulador VARCHAR(60) NOT NULL,
  KEY IX_taxa_busca (empresa, localidade, orgao_regulador, km)
) ENGINE=InnoDB;
