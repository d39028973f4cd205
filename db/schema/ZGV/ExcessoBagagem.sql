-- Excess baggage: the excess-baggage ticket and the passenger's ticket it goes with (MyOrb.MSGPA50).
CREATE TABLE ExcessoBagagem (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Passagem_Id_Excesso INT NOT NULL,
  Passagem_Id_Bilhete INT NOT NULL
) ENGINE=InnoDB;
-- The ticket links list the pairs of either side.
ALTER TABLE ExcessoBagagem
  ADD INDEX IF NOT EXISTS IX_ExcessoBagagem_Excesso (Passagem_Id_Excesso),
  ADD INDEX IF NOT EXISTS IX_ExcessoBagagem_Bilhete (Passagem_Id_Bilhete);
