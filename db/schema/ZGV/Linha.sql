-- Bus lines: the operating company and the line's two ends.
-- Situacao: "Normal" while the line runs. TipoServicoBpe_Id: the kind of service its electronic
-- tickets declare.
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
  Situacao VARCHAR(20) NOT NULL DEFAULT 'Normal',
  TipoServicoBpe_Id INT NULL,
  UNIQUE KEY UK_Linha_Codigo (Codigo)
) ENGINE=InnoDB;
-- Direcao: the line's compass direction ("Norte" or "Sul") outward; the ticket search tells a ticket's
-- travel direction by it.
ALTER TABLE Linha ADD COLUMN IF NOT EXISTS Direcao VARCHAR(5) NULL;
