-- The two free texts of additional information of a ticket's BPe: one for the tax authority, one for
-- the taxpayer (printed on the document). One row per ticket (MyOrb.MSGPA50.Id), held by the key.
CREATE TABLE BPeComplemento (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Passagem_Id INT NOT NULL,
  InformacoesAdicionaisFisco TEXT NULL,
  InformacoesAdicionaisContribuinte TEXT NULL,
  UNIQUE KEY UK_BPeComplemento_Passagem (Passagem_Id)
) ENGINE=InnoDB;
