-- The tickets (MyOrb.MSGPA50) of a trip configured for voucher printing.
CREATE TABLE ConfigEmitirVoucherImprimirItem (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ConfigEmitirVoucherImprimir_Id INT NOT NULL,
  MSGPA50_Id INT NOT NULL,
  KEY IX_ConfigEmitirVoucherImprimirItem_Config (ConfigEmitirVoucherImprimir_Id)
) ENGINE=InnoDB;
