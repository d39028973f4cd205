-- Stand-in for the BPe service's ticket row: its boarding time and the time zone it was written in
-- ("-03:00"; NULL is read as "+00:00").
CREATE TABLE BPe (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ChaveAcesso_Id INT NOT NULL,
  DataHoraEmbarque DATETIME NULL,
  FusoHorario VARCHAR(6) NULL,
  UNIQUE KEY UK_BPeBPe_ChaveAcesso (ChaveAcesso_Id)
) ENGINE=InnoDB;
