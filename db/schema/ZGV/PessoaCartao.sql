-- Payment cards a customer registered (masked number, holder, brand).
CREATE TABLE PessoaCartao (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Pessoa_Id INT UNSIGNED NOT NULL,
  NumeroMascarado VARCHAR(20) NULL,
  NomeTitular VARCHAR(70) NULL,
  Bandeira VARCHAR(30) NULL,
  KEY IX_PessoaCartao_Pessoa (Pessoa_Id)
) ENGINE=InnoDB;
