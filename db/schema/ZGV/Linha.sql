-- Bus lines: the operating company and the line's two ends.
CREATE TABLE Linha (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Codigo VARCHAR(10) NOT NULL,
  Descricao VARCHAR(100) NULL,
  Tipo VARCHAR(30) NULL,
  Pessoa_Id INT NOT NULL,
  EmpresaAnterior_Id INT NULL,
  SeccionamentoOrigem_Id INT NULL,
  SeccionamentoDestino_Id INT NULL,
  PoderConcedente_Id INT NULL,
  Ativa TINYINT(1) NOT NULL DEFAULT 1,
  UNIQUE KEY UK_Linha_Codigo (Codigo)
) ENGINE=InnoDB;
