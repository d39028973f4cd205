-- The route of a line.
CREATE TABLE ItinerarioLinhaRota (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Linha_Id INT NOT NULL,
  Descricao VARCHAR(100) NULL,
  Rota_Id INT NULL,
  KEY IX_ItinerarioLinhaRota_Linha (Linha_Id)
) ENGINE=InnoDB;
