-- The application server assigned to each client address; rows are never removed here.
CREATE TABLE ServidorConexao (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  IPServidor VARCHAR(64) NOT NULL,
  IPCliente VARCHAR(64) NULL,
  KEY IX_ServidorConexao_Servidor (IPServidor)
) ENGINE=InnoDB;
