-- The legal person (CNPJ) that stands for a licensing authority in the fiscal registers.
CREATE TABLE PoderConcedenteEmpresa (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  PoderConcedente_Id INT NOT NULL,
  PessoaJuridica_Id INT UNSIGNED NOT NULL,
  KEY IX_PoderConcedenteEmpresa_Poder (PoderConcedente_Id)
) ENGINE=InnoDB;
