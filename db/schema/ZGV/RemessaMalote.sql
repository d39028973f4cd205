-- A pouch sent from one agency to another (numbered like a form of its product); the server only
-- reads it.
CREATE TABLE RemessaMalote (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Produto_Id INT NULL,
  NumeroMalote INT NULL,
  Seccionamento_Id_Origem INT NULL,
  Seccionamento_Id_Destino INT NULL,
  DataRemessa DATE NULL,
  HoraRemessa TIME NULL,
  Confirmada TINYINT(1) NOT NULL DEFAULT 0,
  DataRecebimento DATE NULL,
  HoraRecebimento TIME NULL,
  Usuario_Id_Recebimento INT NULL,
  KEY IX_RemessaMalote_Numero (Produto_Id, NumeroMalote)
) ENGINE=InnoDB;
