-- The electronic-ticket series of a workstation (MAC, its network address as the client sends it)
-- for a CNPJ (fourteen digits). Serie is given by the insert trigger (db/routines/ZGV/
-- Trg_bpecontroleserie_Serie.sql) from the CNPJ's counter row; one row per workstation and CNPJ.
CREATE TABLE bpecontroleserie (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  MAC VARCHAR(50) NOT NULL,
  CNPJ CHAR(14) NOT NULL,
  Serie VARCHAR(3) NULL,
  TipoAmbiente CHAR(1) NULL,
  UNIQUE KEY UK_bpecontroleserie_MAC_CNPJ (MAC, CNPJ),
  UNIQUE KEY UK_bpecontroleserie_CNPJ_Serie (CNPJ, Serie)
) ENGINE=InnoDB;
