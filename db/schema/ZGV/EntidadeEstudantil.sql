-- Student entities that issue student cards.
CREATE TABLE EntidadeEstudantil (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Nome VARCHAR(100) NULL,
  NomeUsual VARCHAR(50) NULL
) ENGINE=InnoDB;
