-- The fare classes of a sold ticket (Passagem_Id: MyOrb.MSGPA50.Id), each with the kind of its
-- adjustment (Tipo) and its percentage.
CREATE TABLE ClasseTarifariaPassagem (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Passagem_Id INT NOT NULL,
  ClasseTarifaria_Id INT NOT NULL,
  Tipo VARCHAR(30) NULL,
  Percentual DECIMAL(7,4) NULL,
  KEY IX_ClasseTarifariaPassagem_Passagem (Passagem_Id)
) ENGINE=InnoDB;
-- ValorAcrescimo: the amount the fare class added to the fare, written by the fast confirmation.
ALTER TABLE ClasseTarifariaPassagem
  ADD COLUMN IF NOT EXISTS ValorAcrescimo DECIMAL(18,4) NULL;
-- A ticket carries each fare class once (the fare look-ups read several classes of one ticket, so the
-- key is the pair): the confirmation looks for the ticket's row before it writes one.
ALTER TABLE ClasseTarifariaPassagem
  ADD UNIQUE KEY IF NOT EXISTS UK_ClasseTarifariaPassagem (Passagem_Id, ClasseTarifaria_Id);
