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
  ADD COLUMN ValorTarifa DOUBLE NOT NULL DEFAULT 0,
  ADD COLUMN Seccionamento_Id_AgenciaEmitente INT NULL,
  ADD COLUMN Pessoa_Id_AgenteEmitente INT NULL;
-- The registered addressee or the addressee's document and telephone, the authorized discount, courtesy,
-- declared value, cash day, remarks, what is sent, and the kind of cash it is accounted in.
ALTER TABLE Encomenda
  ADD COLUMN IF NOT EXISTS Pessoa_Id_Destinatario INT NULL,
  ADD COLUMN IF NOT EXISTS Pessoa_Docto_Destinatario VARCHAR(20) NULL,
  ADD COLUMN IF NOT EXISTS Pessoa_Telefone_Destinatario VARCHAR(25) NULL,
  ADD COLUMN IF NOT EXISTS EncomendaDescontoAutorizado_Id INT NULL,
  ADD COLUMN IF NOT EXISTS Cortesia TINYINT(1) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS ValorDeclarado DOUBLE NULL,
  ADD COLUMN IF NOT EXISTS DataCaixa DATE NULL,
  ADD COLUMN IF NOT EXISTS Obs VARCHAR(200) NULL,
  ADD COLUMN IF NOT EXISTS Objeto VARCHAR(50) NULL,
  ADD COLUMN IF NOT EXISTS CaixaTipo INT NULL;
-- The form of payment ("Dinheiro", ...). An authorized discount serves at most one parcel: the unique
-- index makes the second store of one authorization fail (NULLs, parcels without one, are not compared).
-- The two values are doubles as the point of sale sends them (a single-precision FLOAT would not keep
-- 11.4145).
ALTER TABLE Encomenda
  ADD COLUMN IF NOT EXISTS FormaPagamento CHAR(8) NOT NULL DEFAULT '',
  ADD UNIQUE INDEX IF NOT EXISTS UX_Encomenda_DescontoAutorizado (EncomendaDescontoAutorizado_Id);
