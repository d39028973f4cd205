-- A remittance of printed forms between agents (employees) of one agency; an agent NULL is the
-- agency's own stock. It counts once confirmed and received, while no EstornoRemessaEstoqueAgente row
-- reverses it.
CREATE TABLE RemessaEstoqueAgente (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Tipo CHAR(13) NOT NULL,
  Seccionamento_Id INT UNSIGNED NOT NULL,
  Pessoa_Id_AgenteOrigem INT UNSIGNED NULL,
  Pessoa_Id_AgenteDestino INT UNSIGNED NULL,
  DataRemessa DATE NOT NULL,
  HoraRemessa TIME NOT NULL,
  Confirmada TINYINT(1) NOT NULL DEFAULT 0,
  DataRecebimento DATE NULL,
  HoraRecebimento TIME NULL,
  Usuario_Id_Recebimento INT NULL,
  KEY IX_RemessaEstoqueAgente_Seccionamento (Seccionamento_Id, DataRemessa)
) ENGINE=InnoDB;
