-- Releases of the company's programs: Descricao is the version text (major.minor.release.build),
-- ArquivoZip the zipped package the client downloads. Sistema_Id 2 is the point of sale;
-- TipoAtualizacao 'Todos' serves every terminal, 'Seccionamento' the agencies of VersaoSeccionamento.
CREATE TABLE Versao (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Descricao VARCHAR(30) NOT NULL,
  ArquivoZip VARCHAR(255) NULL,
  Publicada TINYINT(1) NOT NULL DEFAULT 0,
  Ativo TINYINT(1) NOT NULL DEFAULT 1,
  Sistema_Id INT NOT NULL,
  TipoAtualizacao VARCHAR(20) NOT NULL DEFAULT 'Todos',
  Critica TINYINT(1) NOT NULL DEFAULT 0,
  KEY IX_Versao_Sistema (Sistema_Id, TipoAtualizacao)
) ENGINE=InnoDB;
