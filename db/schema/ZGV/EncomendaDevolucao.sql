-- A parcel given back (its freight refunded).
CREATE TABLE EncomendaDevolucao (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Encomenda_Id INT NOT NULL,
  KEY IX_EncomendaDevolucao_Encomenda (Encomenda_Id)
) ENGINE=InnoDB;
