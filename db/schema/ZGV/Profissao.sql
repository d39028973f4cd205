-- Professions a natural person may declare (PessoaFisica.Profissao_Id).
CREATE TABLE Profissao (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  nome VARCHAR(60) NOT NULL
) ENGINE=InnoDB;
