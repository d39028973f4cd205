-- One credit or debit of a wallet. Referencia_Id: the ticket of a cash-back item. Utilizado: "Não"
-- while unspent, "Pagamento" once a sale payment spent it. Estornado 1: given back (a new item
-- carries the restored value).
CREATE TABLE CarteiraDigitalItem (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  CarteiraDigital_Id INT NOT NULL,
  Usuario_Id INT NULL,
  Seccionamento_Id INT NULL,
  Referencia_Id INT NULL,
  Tipo VARCHAR(30) NOT NULL,
  Valor DECIMAL(18,4) NOT NULL DEFAULT 0,
  Utilizado VARCHAR(20) NOT NULL DEFAULT 'Não',
  DataHoraRegistro DATETIME NULL,
  DataValidade DATE NULL,
  Observacao VARCHAR(255) NULL,
  Estornado TINYINT(1) NOT NULL DEFAULT 0,
  KEY IX_CarteiraDigitalItem_Carteira (CarteiraDigital_Id, Tipo, DataHoraRegistro),
  KEY IX_CarteiraDigitalItem_Referencia (Referencia_Id, Tipo)
) ENGINE=InnoDB;
-- The database fills the moment of registration when a writer leaves it out; Utilizado compares
-- without regard to case or accents, so "NÃO" and "Não" are both available.
ALTER TABLE CarteiraDigitalItem
  MODIFY DataHoraRegistro DATETIME NULL DEFAULT CURRENT_TIMESTAMP,
  MODIFY Utilizado VARCHAR(20) CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci NOT NULL DEFAULT 'Não';
