-- Ticket kinds offered for sale: the period and weekdays on which a kind is offered; the agencies
-- it is restricted to are in VendaBilheteSeccionamento (no row: every agency).
CREATE TABLE VendaBilhete (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  TipoBilhete_Id INT NULL,
  MenuVendaTipo VARCHAR(40) NULL,
  Confirmado TINYINT(1) NOT NULL DEFAULT 1,
  ValidarIdadeMinima INT NOT NULL DEFAULT 0,
  ValidarIdadeMaxima INT NOT NULL DEFAULT 0,
  DataInicial DATE NULL,
  DataFinal DATE NULL,
  Segunda TINYINT(1) NOT NULL DEFAULT 1,
  Terca TINYINT(1) NOT NULL DEFAULT 1,
  Quarta TINYINT(1) NOT NULL DEFAULT 1,
  Quinta TINYINT(1) NOT NULL DEFAULT 1,
  Sexta TINYINT(1) NOT NULL DEFAULT 1,
  Sabado TINYINT(1) NOT NULL DEFAULT 1,
  Domingo TINYINT(1) NOT NULL DEFAULT 1
) ENGINE=InnoDB;
