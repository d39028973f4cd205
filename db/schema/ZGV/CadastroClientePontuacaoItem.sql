-- One form field of a registration event: inserted, changed or removed (Acao) and whether it holds a
-- value afterwards.
CREATE TABLE CadastroClientePontuacaoItem (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  CadastroClientePontuacao_Id INT NOT NULL,
  Campo VARCHAR(100) NULL,
  Acao VARCHAR(50) NULL,
  Preenchido TINYINT(1) NULL,
  KEY IX_CadastroClientePontuacaoItem_Cadastro (CadastroClientePontuacao_Id)
) ENGINE=InnoDB;
