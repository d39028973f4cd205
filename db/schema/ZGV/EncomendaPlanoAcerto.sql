-- The payment lines (PlanoAcerto) of a parcel.
CREATE TABLE EncomendaPlanoAcerto (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Encomenda_Id INT NOT NULL,
  PlanoAcerto_Id INT NOT NULL,
  KEY IX_EncomendaPlanoAcerto_Encomenda (Encomenda_Id)
) ENGINE=InnoDB;
