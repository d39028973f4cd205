-- Fare classes of the company (promotional, flexible ...). A confirmed class applies within its
-- validity to the legs of its kind (TipoTrecho "Ambos", "Estadual" within one state, any other value
-- between states), limited to its lines and itineraries when it lists any; it gives the percentages
-- of the light, standard and premium levels.
CREATE TABLE ClasseTarifaria (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Descricao VARCHAR(60) NOT NULL,
  Confirmado TINYINT(1) NOT NULL DEFAULT 0,
  DataVigenciaInicial DATE NULL,
  DataVigenciaFinal DATE NULL,
  TipoTrecho VARCHAR(20) NULL,
  PercentualLight DECIMAL(18,4) NOT NULL DEFAULT 0,
  PercentualStandard DECIMAL(18,4) NOT NULL DEFAULT 0,
  PercentualPremium DECIMAL(18,4) NOT NULL DEFAULT 0
) ENGINE=InnoDB;
