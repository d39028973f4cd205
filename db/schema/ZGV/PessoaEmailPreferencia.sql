-- A customer's choices of e-mail kinds (1 or 0), one row per person.
CREATE TABLE PessoaEmailPreferencia (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Pessoa_Id INT UNSIGNED NOT NULL,
  EmailTransacional TINYINT(1) NOT NULL DEFAULT 0,
  EmailNovidades TINYINT(1) NOT NULL DEFAULT 0,
  EmailCarrinhoAbandonado TINYINT(1) NOT NULL DEFAULT 0,
  EmailNPS TINYINT(1) NOT NULL DEFAULT 0,
  KEY IX_PessoaEmailPreferencia_Pessoa (Pessoa_Id)
) ENGINE=InnoDB;
