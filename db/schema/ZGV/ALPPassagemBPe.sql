-- The electronic-ticket issue authorisation of a voucher itinerary: authorised when
-- BPeEmitirAutorizacao is neither NULL nor 0.
CREATE TABLE IF NOT EXISTS ALPPassagemBPe (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ALPPassagem_Id INT NOT NULL,
  KEY IX_ALPPassagemBPe_Passagem (ALPPassagem_Id)
) ENGINE=InnoDB;
ALTER TABLE ALPPassagemBPe
  ADD COLUMN IF NOT EXISTS BPeEmitirAutorizacao INT NULL;
