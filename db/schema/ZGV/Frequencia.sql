-- A weekly running pattern. Feriado: on a holiday the pattern runs ("Incluir"), does not run
-- ("Excluir"), or follows its weekday flag ("Normal").
CREATE TABLE Frequencia (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Descricao VARCHAR(60) NOT NULL,
  Segunda TINYINT(1) NOT NULL DEFAULT 0,
  Terca TINYINT(1) NOT NULL DEFAULT 0,
  Quarta TINYINT(1) NOT NULL DEFAULT 0,
  Quinta TINYINT(1) NOT NULL DEFAULT 0,
  Sexta TINYINT(1) NOT NULL DEFAULT 0,
  Sabado TINYINT(1) NOT NULL DEFAULT 0,
  Domingo TINYINT(1) NOT NULL DEFAULT 0,
  Feriado VARCHAR(10) NOT NULL DEFAULT 'Normal'
) ENGINE=InnoDB;
