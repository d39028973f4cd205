-- Types of boarding fee.
CREATE TABLE tipo_tarifa (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  nome VARCHAR(50) NOT NULL
) ENGINE=InnoDB;
