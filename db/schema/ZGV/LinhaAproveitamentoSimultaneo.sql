-- A line whose leg between two stops is sold under another line running at the same time (the
-- simultaneous line, Linha_Id_Simultanea).
CREATE TABLE LinhaAproveitamentoSimultaneo (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Linha_Id INT NOT NULL,
  Linha_Id_Simultanea INT NOT NULL,
  SeccionamentoOrigem_Id INT NOT NULL,
  SeccionamentoDestino_Id INT NOT NULL,
  KEY IX_LinhaAproveitamentoSimultaneo_Linha (Linha_Id)
) ENGINE=InnoDB;
