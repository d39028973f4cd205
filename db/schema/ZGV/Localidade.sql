-- Towns. FusoHorario: minutes between the town's local time and the standard time the database
-- keeps (NULL: none).
-- TipoCEP: 0 when one postal code serves the whole town (LocalidadeCEP), otherwise its streets have
-- codes of their own (LocalidadeLogradouro). CodigoIBGE: the town's code with the statistics office.
-- GeoLocalizacao: the town's position (X longitude, Y latitude).
CREATE TABLE Localidade (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Nome VARCHAR(60) NOT NULL,
  UF_Id INT NULL,
  FusoHorario INT NULL,
  CodigoIBGE VARCHAR(7) NULL,
  TipoCEP TINYINT NOT NULL DEFAULT 0,
  GeoLocalizacao POINT NULL,
  KEY IX_Localidade_UF (UF_Id)
) ENGINE=InnoDB;
