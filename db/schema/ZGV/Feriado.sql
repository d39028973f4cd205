-- Holidays: "Fixo" on a day and month of every year, "Móvel" on one date (DataMovel); national
-- when UF_Id is NULL, else of that state.
CREATE TABLE Feriado (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Descricao VARCHAR(60) NOT NULL,
  Tipo VARCHAR(10) NOT NULL,
  Dia TINYINT NULL,
  Mes TINYINT NULL,
  DataMovel DATE NULL,
  UF_Id INT NULL,
  KEY IX_Feriado_Data (DataMovel),
  KEY IX_Feriado_DiaMes (Mes, Dia)
) ENGINE=InnoDB;
