-- The card transaction record behind a payment line.
CREATE TABLE PlanoAcertoTEF (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  PlanoAcerto_Id INT NOT NULL,
  AcertoTEF_Id INT NOT NULL,
  KEY IX_PlanoAcertoTEF_Plano (PlanoAcerto_Id),
  KEY IX_PlanoAcertoTEF_AcertoTEF (AcertoTEF_Id)
) ENGINE=InnoDB;
