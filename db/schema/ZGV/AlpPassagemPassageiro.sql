-- The passengers named for an ALP itinerary (every kind of ALP but "Requisitada").
CREATE TABLE AlpPassagemPassageiro (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  AlpPassagem_Id INT NOT NULL,
  CPF VARCHAR(14) NULL,
  Nome VARCHAR(100) NOT NULL,
  OrgExp VARCHAR(15) NULL,
  NumDoc VARCHAR(15) NULL,
  DataNascimento DATE NULL,
  Telefone VARCHAR(15) NULL,
  KEY IX_AlpPassagemPassageiro_Itinerario (AlpPassagem_Id)
) ENGINE=InnoDB;
