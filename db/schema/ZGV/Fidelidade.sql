-- Loyalty rules: what a sale earns (Tipo, Valor) in a period of sale, optionally for one line and one
-- agency (NULL: any). VendaEmAberto: open-date tickets earn too; VendaAntecipada: only tickets sold
-- before the travel day earn.
CREATE TABLE Fidelidade (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Descricao VARCHAR(100) NOT NULL,
  Tipo VARCHAR(20) NOT NULL,
  Valor DECIMAL(18,4) NOT NULL DEFAULT 0,
  VendaEmAberto TINYINT(1) NOT NULL DEFAULT 0,
  VendaAntecipada TINYINT(1) NOT NULL DEFAULT 0,
  DataInicial DATE NULL,
  DataFinal DATE NULL,
  Linha_Id INT NULL,
  Seccionamento_Id INT NULL,
  Ativo TINYINT(1) NOT NULL DEFAULT 1,
  KEY IX_Fidelidade_Linha (Linha_Id)
) ENGINE=InnoDB;
