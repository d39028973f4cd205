-- Dynamic-pricing rules. Tipo "Própria" is the company's own rule (a base price with occupancy-band
-- and seat-space terms), "VedidIrir" a leg priced by the outside pricing service. Forma says how the
-- own rule's prices are written:
--   "Acréscimo"      Preco is the base (NULL: the leg's own fare), bands and spaces are surcharges;
--   "Aproveitamento" the band prices are absolute, PrecoApNenhum is the base;
--   "Espaço"         the seat-space prices are absolute, PrecoEspacoNenhum is the base.
-- Every restriction column left NULL matches any leg; CanalVenda NULL matches every channel, and
-- "Agência" the company's agencies under both of their channel texts.
CREATE TABLE Precificacao (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Descricao VARCHAR(60) NOT NULL,
  Tipo VARCHAR(20) NOT NULL DEFAULT 'Própria',
  Forma VARCHAR(20) NOT NULL DEFAULT 'Acréscimo',
  Ativo TINYINT(1) NOT NULL DEFAULT 1,
  DataInicial DATE NULL,
  DataFinal DATE NULL,
  CanalVenda VARCHAR(30) NULL,
  TarifaTipo VARCHAR(10) NULL,
  Linha_Id INT NULL,
  Horario_Id INT NULL,
  Viagem_Id INT NULL,
  Categoria_Id INT NULL,
  Origem_Id INT NULL,
  Destino_Id INT NULL,
  Embarque_Id INT NULL,
  Desembarque_Id INT NULL,
  Agencia_Id INT NULL,
  Preco DECIMAL(18,4) NULL,
  PrecoApNenhum DECIMAL(18,4) NOT NULL DEFAULT 0,
  PrecoEspacoPanoramico DECIMAL(18,4) NOT NULL DEFAULT 0,
  PrecoEspacoConfort DECIMAL(18,4) NOT NULL DEFAULT 0,
  PrecoEspacoEconomico DECIMAL(18,4) NOT NULL DEFAULT 0,
  PrecoEspacoMulher DECIMAL(18,4) NOT NULL DEFAULT 0,
  PrecoEspacoNenhum DECIMAL(18,4) NOT NULL DEFAULT 0,
  KEY IX_Precificacao_Horario (Tipo, Horario_Id),
  KEY IX_Precificacao_Linha (Tipo, Linha_Id)
) ENGINE=InnoDB;
