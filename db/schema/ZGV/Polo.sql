-- Poles of agencies, each in one regional unit (CEEM).
CREATE TABLE Polo (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Descricao VARCHAR(50) NOT NULL,
  CEEM_Id INT NULL
) ENGINE=InnoDB;
