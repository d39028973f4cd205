-- A withdrawal of wallet credits paid out in cash at an agency (Tipo "Reembolso").
CREATE TABLE CarteiraDigitalRestituicao (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  CarteiraDigital_Id INT NOT NULL,
  Seccionamento_Id INT NOT NULL,
  Usuario_Id INT NOT NULL,
  Tipo VARCHAR(30) NOT NULL,
  Observacao VARCHAR(255) NULL,
  Confirmado TINYINT(1) NOT NULL DEFAULT 0,
  DataHoraRegistro DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  KEY IX_CarteiraDigitalRestituicao_Carteira (CarteiraDigital_Id)
) ENGINE=InnoDB;
