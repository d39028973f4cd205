-- A remittance of printed forms from one agency to another; it counts once confirmed and received,
-- while no EstornoRemessaEstoque row reverses it.
CREATE TABLE RemessaEstoque (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Lote VARCHAR(25) NULL,
  DataRemessa DATE NULL,
  HoraRemessa TIME NULL,
  Confirmada TINYINT(1) NOT NULL DEFAULT 0,
  DataRecebimento DATE NULL,
  HoraRecebimento TIME NULL,
  Usuario_Id_Recebimento INT NULL,
  Seccionamento_Id_Origem INT NULL,
  Seccionamento_Id_Destino INT NULL,
  KEY IX_RemessaEstoque_Destino (Seccionamento_Id_Destino, DataRemessa)
) ENGINE=InnoDB;
