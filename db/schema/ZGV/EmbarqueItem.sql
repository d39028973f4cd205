-- One boarded passenger of an agency boarding: a row exists once the ticket (MSGPA50_Id) has boarded.
CREATE TABLE EmbarqueItem (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Embarque_Id INT NOT NULL,
  Usuario_Id INT NULL,
  MSGPA50_Id INT NOT NULL,
  DataHoraEmbarque DATETIME NULL,
  KEY IX_EmbarqueItem_Embarque (Embarque_Id),
  KEY IX_EmbarqueItem_MSGPA50 (MSGPA50_Id)
) ENGINE=InnoDB;
-- A no-boarding unlinks the item from its voucher (MSGPA50_Id NULL): the boarding row stays.
ALTER TABLE EmbarqueItem MODIFY MSGPA50_Id INT NULL;
