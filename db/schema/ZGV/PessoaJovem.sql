-- Youth registration of a person (one per person), identified by its NIS number.
CREATE TABLE PessoaJovem (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Pessoa_Id INT UNSIGNED NOT NULL,
  NISNumero VARCHAR(20) NULL,
  DataEmissao DATE NULL,
  DataVencto DATE NULL,
  KEY IX_PessoaJovem_Pessoa (Pessoa_Id)
) ENGINE=InnoDB;
