-- An alternative boarding point recorded for a ticket.
CREATE TABLE MSGPA50EmbarqueAlternativo (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  MSGPA50_Id INT NOT NULL,
  Seccionamento_Id INT NULL,
  KEY IX_MSGPA50EmbarqueAlternativo_Passagem (MSGPA50_Id)
) ENGINE=InnoDB;
