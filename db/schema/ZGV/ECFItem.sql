-- One fiscal printer unit of an ECF, by its serial number (Serial, the manufacture number).
CREATE TABLE ECFItem (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ECF_Id INT NOT NULL,
  Serial VARCHAR(30) NOT NULL,
  KEY IX_ECFItem_ECF (ECF_Id),
  KEY IX_ECFItem_Serial (Serial)
) ENGINE=InnoDB;
