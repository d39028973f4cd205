-- Field definitions of the tabular reports: the rows of report Relatorio (Geralst.Codigo), each a
-- column with its title, mask, position, style and totals. Flags are TINYINT(1).
CREATE TABLE Geradet (
  Relatorio INT NOT NULL,
  Ordem INT NULL,
  NomeCampo VARCHAR(80) NULL,
  TituloCampo VARCHAR(150) NULL,
  MascCampo VARCHAR(60) NULL,
  SizeCampo INT NULL,
  Linha INT NULL,
  Coluna INT NULL,
  Imprimir TINYINT(1) NULL,
  Totalizar INT NULL,
  Tipo VARCHAR(10) NULL,
  Contar VARCHAR(10) NULL,
  Negrito TINYINT(1) NULL,
  Italico TINYINT(1) NULL,
  Centralizado TINYINT(1) NULL,
  Direita TINYINT(1) NULL,
  Cor INT NULL,
  Quebra INT NULL,
  KEY IX_Geradet_Relatorio (Relatorio)
) ENGINE=InnoDB;
