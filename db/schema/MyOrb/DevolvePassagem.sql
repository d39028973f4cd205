-- Refunds of the legacy schema, read by the ticket history: the refund guide, its date, the passenger
-- and address it was made out to, the operator and the agency. Confirmada: 1 once the refund counts.
CREATE TABLE DevolvePassagem (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  NumeroGuia VARCHAR(20) NULL,
  DataDevolucao DATE NULL,
  Passageiro VARCHAR(60) NULL,
  Endereco VARCHAR(72) NULL,
  Bairro VARCHAR(72) NULL,
  Localidade VARCHAR(72) NULL,
  UF VARCHAR(2) NULL,
  RG VARCHAR(20) NULL,
  OrgaoEmissor VARCHAR(10) NULL,
  Telefone VARCHAR(20) NULL,
  Operador_Codigo VARCHAR(10) NULL,
  Operador_Nome VARCHAR(60) NULL,
  Agencia_Codigo VARCHAR(10) NULL,
  Agencia_Nome VARCHAR(60) NULL,
  Confirmada TINYINT(1) NOT NULL DEFAULT 0
) ENGINE=InnoDB;
-- The tickets of a legacy refund: company code, model and series trimmed, number left-padded with "0"
-- to 10.
CREATE TABLE DevolvePassagemItem (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  DevolvePassagem_Id INT NOT NULL,
  Empresa VARCHAR(5) NOT NULL,
  Modelo VARCHAR(10) NOT NULL,
  Serie VARCHAR(5) NOT NULL,
  Bilhete VARCHAR(10) NOT NULL,
  KEY IX_DevolvePassagemItem_Devolucao (DevolvePassagem_Id),
  KEY IX_DevolvePassagemItem_Bilhete (Empresa, Modelo, Serie, Bilhete)
) ENGINE=InnoDB;
