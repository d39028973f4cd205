-- A validity period: a NULL start is open towards the past, a NULL end open towards the future.
CREATE TABLE Vigencia (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  DataInicial DATE NULL,
  ObsInicial VARCHAR(100) NULL,
  DataFinal DATE NULL,
  ObsFinal VARCHAR(100) NULL,
  HoraInicial TIME NULL,
  HoraFinal TIME NULL
) ENGINE=InnoDB;
