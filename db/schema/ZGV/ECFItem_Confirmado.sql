-- The confirmation flag of a fiscal coupon, one row per printer (ECFItem_Id; 0 for a serial that is
-- not registered), COO and CCF as the point of sale sends them: the unique key makes a repeated or
-- concurrent confirmation update the one row.
CREATE TABLE ECFItem_Confirmado (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ECFItem_Id INT NOT NULL,
  COO VARCHAR(20) NOT NULL,
  CCF VARCHAR(20) NOT NULL,
  Confirmado TINYINT(1) NOT NULL DEFAULT 0,
  UNIQUE KEY UX_ECFItem_Confirmado (ECFItem_Id, COO, CCF)
) ENGINE=InnoDB;
