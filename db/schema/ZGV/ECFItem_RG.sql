-- One item of a fiscal printer's general reports (ECFItem_Id): its registration day and time, the
-- coupon counters as the printer reports them (COO, CRZ, CDC, GRG, GNF as text; NULL when not given),
-- the document kind (TipoDoc; "CN…" for a non-fiscal coupon), its value and totalizer, the agency's
-- code, and the linked coupon's sale item (VendaItemECF_Id; NULL when not linked).
CREATE TABLE ECFItem_RG (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ECFItem_Id INT NOT NULL,
  DataRegistro DATE NULL,
  HoraRegistro TIME NULL,
  COO VARCHAR(20) NULL,
  CDC VARCHAR(20) NULL,
  TipoDoc VARCHAR(20) NULL,
  GRG VARCHAR(20) NULL,
  GNF VARCHAR(20) NULL,
  Valor DOUBLE NULL,
  Totalizador DOUBLE NULL,
  Agencia VARCHAR(10) NULL,
  VendaItemECF_Id INT NULL,
  CRZ VARCHAR(20) NULL,
  KEY IX_ECFItem_RG_Agencia (Agencia, DataRegistro),
  KEY IX_ECFItem_RG_ECFItem (ECFItem_Id)
) ENGINE=InnoDB;
