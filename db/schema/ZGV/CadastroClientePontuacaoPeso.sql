-- Weight of each form field in the registration score (configuration; the point of sale computes the
-- score). Campo is compared case-sensitively.
CREATE TABLE CadastroClientePontuacaoPeso (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Campo VARCHAR(100) COLLATE utf8mb4_bin NULL,
  Peso INT NULL
) ENGINE=InnoDB;
