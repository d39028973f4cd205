-- An alternative boarding point recorded for a ticket.
CREATE TABLE MSGPA50EmbarqueAlternativo (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  MSGPA50_Id INT NOT NULL,
  Seccionamento_Id INT NULL,
  KEY IX_MSGPA50EmbarqueAlternativo_Passagem (MSGPA50_Id)
) ENGINE=InnoDB;
-- Embarque_Codigo: the alternative boarding agency's code as the sales module records it
-- (Seccionamento_Id is filled from it for the readers that join by id).
ALTER TABLE MSGPA50EmbarqueAlternativo
  ADD COLUMN IF NOT EXISTS Embarque_Codigo VARCHAR(10) NULL;
