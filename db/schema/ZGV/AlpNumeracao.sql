-- The numbering counter of the ALP kinds that have a number series ("Agência", "Televenda",
-- "Requisitada", "Remessa"): the last number given. A confirmation locks its kind's row until it
-- commits, so that numbers within a kind are taken one at a time and kinds never wait on each other.
-- A missing row is created from the kind's highest ALP number at its first use.
CREATE TABLE AlpNumeracao (
  Tipo VARCHAR(20) NOT NULL PRIMARY KEY,
  Numero INT UNSIGNED NOT NULL DEFAULT 0
) ENGINE=InnoDB;
