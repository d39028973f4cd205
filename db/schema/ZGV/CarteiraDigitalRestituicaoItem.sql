-- One credit paid out by a withdrawal, at the credit's amount. A credit is paid out once.
CREATE TABLE CarteiraDigitalRestituicaoItem (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  CarteiraDigitalRestituicao_Id INT NOT NULL,
  CarteiraDigitalItem_Id INT NOT NULL,
  Valor DECIMAL(18,4) NOT NULL DEFAULT 0,
  UNIQUE KEY UX_CarteiraDigitalRestituicaoItem_Item (CarteiraDigitalItem_Id),
  KEY IX_CarteiraDigitalRestituicaoItem_Restituicao (CarteiraDigitalRestituicao_Id)
) ENGINE=InnoDB;
