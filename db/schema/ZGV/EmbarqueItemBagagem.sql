-- Baggage tags of a boarded passenger: one pre-printed form (company, model, series, number) per
-- bag. One tag identity appears only once under a passenger.
CREATE TABLE EmbarqueItemBagagem (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  EmbarqueItem_Id INT NOT NULL,
  Empresa VARCHAR(5) NOT NULL,
  Modelo VARCHAR(10) NOT NULL,
  Serie VARCHAR(5) NOT NULL,
  Numero INT NOT NULL,
  EmbarqueUsuario_Id INT NULL,
  EmbarqueDataHora DATETIME NULL,
  DesembarqueUsuario_Id INT NULL,
  DesembarqueDataHora DATETIME NULL,
  OffLine TINYINT(1) NOT NULL DEFAULT 0,
  UNIQUE KEY UK_EmbarqueItemBagagem_Etiqueta (EmbarqueItem_Id, Empresa, Modelo, Serie, Numero),
  KEY IX_EmbarqueItemBagagem_Etiqueta (Empresa, Modelo, Serie, Numero)
) ENGINE=InnoDB;
