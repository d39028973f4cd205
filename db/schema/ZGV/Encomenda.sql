-- A parcel shipped on the company's buses: its sender (a person) and the addressee's name.
CREATE TABLE Encomenda (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Confirmada TINYINT(1) NOT NULL DEFAULT 0,
  Pessoa_Id_Remetente INT NULL,
  Pessoa_Nome_Destinatario VARCHAR(70) NULL
) ENGINE=InnoDB;
-- When and where the parcel was registered, by which agent, and its freight.
ALTER TABLE Encomenda
  ADD COLUMN DataRegistro DATE NULL,
  ADD COLUMN HoraRegistro TIME NULL,
  ADD COLUMN ValorTarifa DECIMAL(18,4) NOT NULL DEFAULT 0,
  ADD COLUMN Seccionamento_Id_AgenciaEmitente INT NULL,
  ADD COLUMN Pessoa_Id_AgenteEmitente INT NULL;
