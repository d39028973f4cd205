-- Command queue read by an outside agent: Comando is the command's Windows-1252 bytes in
-- upper-case hexadecimal, Controle the MD5 control value that proves the server wrote the row.
CREATE TABLE ZuWinCmd (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Comando TEXT NOT NULL,
  Controle CHAR(32) NOT NULL,
  Sistema INT NOT NULL
) ENGINE=InnoDB;
