-- The voucher tickets an outside agent program is to issue as BPe: the complete emission body of each
-- (accents folded). One row per ticket (MyOrb.MSGPA50.Id), held by the key: the first body is kept.
CREATE TABLE BPeAgenteEmissaoVoucher (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  JSON LONGTEXT NULL,
  MSGPA50_Id INT NOT NULL,
  UNIQUE KEY UK_BPeAgenteEmissaoVoucher_MSGPA50 (MSGPA50_Id)
) ENGINE=InnoDB;
