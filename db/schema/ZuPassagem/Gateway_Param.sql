-- Settings of a gateway, by key.
CREATE TABLE Gateway_Param (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Gateway_Id INT NOT NULL,
  Index_Key VARCHAR(100) NOT NULL,
  Index_Value VARCHAR(2000) NULL,
  UNIQUE KEY UK_Gateway_Param (Gateway_Id, Index_Key)
) ENGINE=InnoDB;
