-- The electronic-ticket issue authorisation of a voucher itinerary (authorised when neither NULL nor 0).
CREATE TABLE ALPPassagemBPe (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ALPPassagem_Id INT NOT NULL,
  BPeEmitirAutorizacao INT NULL,
  KEY IX_ALPPassagemBPe_Passagem (ALPPassagem_Id)
) ENGINE=InnoDB;
