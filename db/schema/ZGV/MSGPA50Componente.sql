-- Price components of a ticket (MyOrb.MSGPA50). The one type in use is "Desconto à vista", the cash
-- discount: Valor the amount, Referencia its percentage.
CREATE TABLE MSGPA50Componente (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  MSGPA50_Id INT NOT NULL,
  Tipo VARCHAR(60) NULL,
  Valor DECIMAL(18,4) NOT NULL DEFAULT 0,
  Referencia DECIMAL(18,4) NOT NULL DEFAULT 0,
  KEY IX_MSGPA50Componente_Passagem (MSGPA50_Id)
) ENGINE=InnoDB;
