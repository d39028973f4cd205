-- A payment of a refund's balance: the agency and user that paid it, its cash and payment days, the
-- amount.
CREATE TABLE DevolucaoPassagemSaldo (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  DevolucaoPassagem_Id INT NOT NULL,
  DataRegistro DATE NULL,
  HoraRegistro TIME NULL,
  Seccionamento_Id_Devolveu INT NULL,
  Usuario_Id_Devolveu INT NULL,
  DataCaixa DATE NULL,
  DataDevolucao DATE NULL,
  Valor DECIMAL(18,4) NULL,
  KEY IX_DevolucaoPassagemSaldo_Devolucao (DevolucaoPassagem_Id)
) ENGINE=InnoDB;
