-- Youth registration of a natural person (by NIS number), one per person.
CREATE TABLE PessoaJovem (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Pessoa_Id INT UNSIGNED NOT NULL,
  NISNumero VARCHAR(20) NULL,
  DataEmissao DATE NULL,
  DataVencto DATE NULL,
  KEY IX_PessoaJovem_Pessoa (Pessoa_Id)
) ENGINE=InnoDB;
