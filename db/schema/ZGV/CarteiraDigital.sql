-- A customer's digital wallet, one per person. Its row is also the lock that serialises the writes of
-- one wallet's items (credits, give-backs, payments take it FOR UPDATE first).
CREATE TABLE CarteiraDigital (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Pessoa_Id INT NOT NULL,
  UNIQUE KEY UX_CarteiraDigital_Pessoa (Pessoa_Id)
) ENGINE=InnoDB;
