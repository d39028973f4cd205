-- Change history of entities and settings.
CREATE TABLE Historico (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Usuario INT NULL,
  Entidade VARCHAR(100) NULL,
  Atributo VARCHAR(100) NULL,
  Chave INT NULL,
  Operacao VARCHAR(20) NULL,
  Tipo INT NULL,
  Valor TEXT NULL,
  DataOperacao DATE NULL,
  HoraOperacao TIME NULL,
  KEY IX_Historico_Entidade (Entidade, Chave)
) ENGINE=InnoDB;
