-- A remittance of printed forms to a collector (a conductor selling on board), from one agency to
-- another.
CREATE TABLE RemessaEstoqueCob (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Seccionamento_Id_Origem INT NULL,
  Seccionamento_Id_Destino INT NULL,
  Pessoa_Id_Cobrador INT NULL,
  DataRemessa DATE NULL,
  HoraRemessa TIME NULL,
  Confirmada TINYINT(1) NOT NULL DEFAULT 0,
  DataRecebimento DATE NULL,
  HoraRecebimento TIME NULL,
  Usuario_Id_Recebimento INT NULL,
  KEY IX_RemessaEstoqueCob_Cobrador (Pessoa_Id_Cobrador)
) ENGINE=InnoDB;
-- The line and departure the collector works, read by the collector's note; nothing here writes them.
ALTER TABLE RemessaEstoqueCob
  ADD COLUMN IF NOT EXISTS Linha_Id INT NULL,
  ADD COLUMN IF NOT EXISTS DataSaida DATE NULL,
  ADD COLUMN IF NOT EXISTS HoraSaida TIME NULL,
  ADD COLUMN IF NOT EXISTS Sentido VARCHAR(10) NULL;
