-- The link of a cash-back wallet item to its rule and ticket. Ativo 1: available to spend, 0: blocked.
-- Sistema is always "ZGV". A give-back's link also names the refund it answers
-- (DevolucaoPassagem_Id, NULL for an undone sale) and the spent item whose value it restores
-- (CarteiraDigitalItem_Id_Restituido), so that one refund gives one item back once.
CREATE TABLE CarteiraDigitalItemCashback (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  CarteiraDigitalItem_Id INT NOT NULL,
  Cashback_Id INT NULL,
  Passagem_Id INT NULL,
  Percentual DECIMAL(18,4) NOT NULL DEFAULT 0,
  Ativo TINYINT(1) NOT NULL DEFAULT 0,
  Sistema VARCHAR(10) NOT NULL DEFAULT 'ZGV',
  DataHoraRegistro DATETIME NULL,
  DevolucaoPassagem_Id INT NULL,
  CarteiraDigitalItem_Id_Restituido INT NULL,
  UNIQUE KEY UX_CarteiraDigitalItemCashback_Item (CarteiraDigitalItem_Id, Passagem_Id),
  UNIQUE KEY UX_CarteiraDigitalItemCashback_Devolucao (DevolucaoPassagem_Id, CarteiraDigitalItem_Id_Restituido),
  KEY IX_CarteiraDigitalItemCashback_Passagem (Passagem_Id)
) ENGINE=InnoDB;
-- The database fills the moment of registration when a writer leaves it out.
ALTER TABLE CarteiraDigitalItemCashback MODIFY DataHoraRegistro DATETIME NULL DEFAULT CURRENT_TIMESTAMP;
