-- The screen size first recorded for a terminal of an agency.
CREATE TABLE TamanhoTela (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Seccionamento_Id INT NOT NULL,
  Terminal_Nome VARCHAR(60) NOT NULL,
  Tamanho_Largura INT NULL,
  Tamanho_Altura INT NULL,
  KEY IX_TamanhoTela_Terminal (Seccionamento_Id, Terminal_Nome)
) ENGINE=InnoDB;
