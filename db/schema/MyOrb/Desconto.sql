-- Discount receipt header: who granted the discounts of a ticket, for whom and when.
CREATE TABLE Desconto (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Agencia VARCHAR(10) NULL,
  UsuarioSAT VARCHAR(20) NULL,
  Nome VARCHAR(60) NULL,
  Telefone VARCHAR(20) NULL,
  DataGravacao DATE NULL,
  HoraGravacao TIME NULL,
  ReciboManual TINYINT(1) NOT NULL DEFAULT 0,
  DataImpressao DATE NULL,
  HoraImpressao TIME NULL,
  CPF VARCHAR(14) NULL
) ENGINE=InnoDB;
