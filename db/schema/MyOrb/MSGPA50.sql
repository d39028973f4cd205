-- The legacy ticket record: one row per ticket or reservation. Codigo, Modelo, Serie and Bilhete,
-- in their padded forms, are the ticket's identity. HistoricoOrdem: the order number of the
-- ticket's last history note (MSATA63), kept by the note writers under the row's lock.
CREATE TABLE MSGPA50 (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Codigo VARCHAR(5) NULL,
  Empresa VARCHAR(5) NULL,
  Modelo VARCHAR(10) NULL,
  Serie VARCHAR(5) NULL,
  Bilhete VARCHAR(10) NULL,
  Venda DATETIME NULL,
  Saida DATE NULL,
  Viagem DATE NULL,
  CodLin VARCHAR(10) NULL,
  Linha VARCHAR(10) NULL,
  Sentido VARCHAR(1) NULL,
  HorInic TIME NULL,
  HorPart TIME NULL,
  Categ VARCHAR(2) NULL,
  Poltrona VARCHAR(3) NULL,
  CodOrig VARCHAR(10) NULL,
  CodDes VARCHAR(10) NULL,
  CodEmb VARCHAR(10) NULL,
  Desemb VARCHAR(10) NULL,
  Tarifa DECIMAL(18,4) NULL,
  Seguro DECIMAL(18,4) NULL,
  TaxaEmb DECIMAL(18,4) NULL,
  Balsa DECIMAL(18,4) NULL,
  Pedagio DECIMAL(18,4) NULL,
  ExcBag DECIMAL(18,4) NULL,
  CodAgExt VARCHAR(10) NULL,
  Agencia VARCHAR(10) NULL,
  TipoBilh VARCHAR(2) NULL,
  SitBilh VARCHAR(1) NULL,
  Tipo VARCHAR(1) NULL,
  TipLin VARCHAR(2) NULL,
  NomePass VARCHAR(60) NULL,
  NumDoc VARCHAR(20) NULL,
  OrgExp VARCHAR(10) NULL,
  Desconto DECIMAL(18,4) NULL,
  Class VARCHAR(2) NULL,
  TipoSI VARCHAR(2) NULL,
  OpDigit VARCHAR(10) NULL,
  DataDigit DATETIME NULL,
  CodOAg VARCHAR(10) NULL,
  Hora TIME NULL,
  NumRmd VARCHAR(10) NULL,
  SerieRmd VARCHAR(5) NULL,
  ModRmd VARCHAR(10) NULL,
  Fone VARCHAR(20) NULL,
  NumReq VARCHAR(20) NULL,
  OExpReq VARCHAR(20) NULL,
  CidOri VARCHAR(60) NULL,
  Acres DECIMAL(18,4) NULL,
  TipVenda VARCHAR(1) NULL,
  OperConf VARCHAR(10) NULL,
  Operador VARCHAR(10) NULL,
  CatViag VARCHAR(2) NULL,
  MotViag INT NULL,
  NumAlp VARCHAR(20) NULL,
  AutDesc VARCHAR(20) NULL,
  OperResv VARCHAR(10) NULL,
  DataCaixa DATE NULL,
  HistoricoOrdem INT NULL,
  KEY IX_MSGPA50_Viagem (Empresa, CodLin, Sentido, Saida, HorInic),
  KEY IX_MSGPA50_Identidade (Codigo, Modelo, Serie, Bilhete),
  KEY IX_MSGPA50_Trecho (CodLin, Saida, HorInic, Sentido)
) ENGINE=InnoDB;
-- Venda: the sale-date index that the agents' cash-up lists force their ticket scan onto.
ALTER TABLE MSGPA50 ADD KEY Venda (Venda);
-- IX_MSGPA50_Identidade: one record per ticket identity. Two sessions writing the same identity at
-- once no longer both succeed: the second insert waits for the first and fails when it commits. The
-- key compares the stored (padded) forms, so every writer pads as GravarMSGP50 does; the writers
-- bind every part of the identity, and a NULL part (which the key would let repeat) is never written.
ALTER TABLE MSGPA50 DROP INDEX IF EXISTS IX_MSGPA50_Identidade,
  ADD UNIQUE KEY IX_MSGPA50_Identidade (Codigo, Modelo, Serie, Bilhete);
-- IX_MSGPA50_EmpresaIdentidade: an identity is looked up under its issuing company (Codigo) or its
-- numbering company (Empresa); with this key beside IX_MSGPA50_Identidade both halves are index reads.
ALTER TABLE MSGPA50 ADD KEY IF NOT EXISTS IX_MSGPA50_EmpresaIdentidade (Empresa, Modelo, Serie, Bilhete);
-- OrgExp: the passenger's identity document as the seat reservation writes it (the RG of the priced
-- seat, up to 20 characters); at ten characters a twelve-character RG failed the insert.
ALTER TABLE MSGPA50 MODIFY OrgExp VARCHAR(20) NULL;
