-- Excess baggage: the excess-baggage ticket and the passenger's ticket it goes with (MyOrb.MSGPA50).
CREATE TABLE ExcessoBagagem (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Passagem_Id_Excesso INT NOT NULL,
  Passagem_Id_Bilhete INT NOT NULL
) ENGINE=InnoDB;
