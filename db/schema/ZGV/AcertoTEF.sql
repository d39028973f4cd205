-- A card (TEF) settlement at an agency. TipoCartao: 0 debit, otherwise credit.
CREATE TABLE AcertoTEF (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  TipoCartao INT NOT NULL DEFAULT 0,
  BandeiraTEF_Id INT NULL,
  RedeTEF_Id INT NULL,
  Descricao VARCHAR(100) NULL,
  NSU VARCHAR(30) NULL,
  CodigoAutorizacao VARCHAR(30) NULL,
  Comprovante1Via TEXT NULL,
  Valor DECIMAL(18,4) NOT NULL DEFAULT 0
) ENGINE=InnoDB;
-- The rest of a card or PIX transaction record: transaction group and subgroup (GrupoTEF, SubGrupoTEF),
-- the database's date and time of insertion, receipts and their NSU, merchant, authorisation and
-- authentication codes, the card number as masked by the writers (first four, a blank, fifth and
-- sixth, "** **** ****"; NULL for PIX and wallet), instalments, the sale or voucher (NULL when none),
-- the agency code, a hash, TipoTransacao ("Venda", "Cancelamento", "Reimpressao"), and DataCaixa and
-- Codigo, set when the agency's card cash is closed (outside this server). Descricao is the network
-- description from the terminal ("CARDSE" for PIX).
ALTER TABLE AcertoTEF
  ADD COLUMN GrupoTEF_Id INT NULL,
  ADD COLUMN SubGrupoTEF_Id INT NULL,
  ADD COLUMN DataRegistro DATE NULL,
  ADD COLUMN HoraRegistro TIME NULL,
  ADD COLUMN Comprovante2Via TEXT NULL,
  ADD COLUMN NSUComprovante VARCHAR(60) NULL,
  ADD COLUMN CodigoEstabelecimento VARCHAR(60) NULL,
  ADD COLUMN CodigoAutenticacao VARCHAR(60) NULL,
  ADD COLUMN NumeroCartao VARCHAR(30) NULL,
  ADD COLUMN QtdParcela INT NOT NULL DEFAULT 1,
  ADD COLUMN Venda_Id INT NULL,
  ADD COLUMN ALP_Id INT NULL,
  ADD COLUMN Agencia VARCHAR(10) NULL,
  ADD COLUMN Estabelecimento VARCHAR(60) NULL,
  ADD COLUMN CodigoHASH VARCHAR(100) NULL,
  ADD COLUMN TipoTransacao VARCHAR(20) NULL,
  ADD COLUMN DataCaixa DATE NULL,
  ADD COLUMN Codigo INT NULL,
  ADD KEY IX_AcertoTEF_Venda (Venda_Id),
  ADD KEY IX_AcertoTEF_ALP (ALP_Id),
  ADD KEY IX_AcertoTEF_NSU (NSU, DataRegistro),
  ADD KEY IX_AcertoTEF_Agencia (Agencia, DataCaixa);
-- The card movement report reads the settlements of a period.
ALTER TABLE AcertoTEF ADD INDEX IF NOT EXISTS IX_AcertoTEF_DataRegistro (DataRegistro);
