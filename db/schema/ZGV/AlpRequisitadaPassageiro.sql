-- The passengers of an itinerary of a "Requisitada" ALP.
CREATE TABLE AlpRequisitadaPassageiro (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  AlpPassagem_Id INT NOT NULL,
  CPF VARCHAR(14) NULL,
  Nome VARCHAR(50) NOT NULL,
  OrgExp VARCHAR(15) NULL,
  NumDoc VARCHAR(15) NULL,
  DataNascimento DATE NULL,
  KEY IX_AlpRequisitadaPassageiro_Itinerario (AlpPassagem_Id)
) ENGINE=InnoDB;
