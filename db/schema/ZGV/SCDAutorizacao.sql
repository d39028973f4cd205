-- A reprint authorisation of a ticket's SCD voucher, granted outside this server. It is open while
-- Usuario_Id_Impressao is NULL; the reprint that uses it records the user and the moment.
CREATE TABLE SCDAutorizacao (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Passagem_Id INT NOT NULL,
  Usuario_Id_Impressao INT NULL,
  DataHoraImpressao DATETIME NULL,
  KEY IX_SCDAutorizacao_Passagem (Passagem_Id, Usuario_Id_Impressao)
) ENGINE=InnoDB;
