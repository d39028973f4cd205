-- A fixed parcel tariff between two agencies, valid in both directions while Ativo.
CREATE TABLE EncomendaTarifaPromocional (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Seccionamento_Id_Inicial INT NOT NULL,
  Seccionamento_Id_Final INT NOT NULL,
  Valor DECIMAL(18,4) NOT NULL DEFAULT 0,
  Ativo TINYINT(1) NOT NULL DEFAULT 1,
  KEY IX_EncomendaTarifaPromocional_Trecho (Seccionamento_Id_Inicial, Seccionamento_Id_Final)
) ENGINE=InnoDB;
