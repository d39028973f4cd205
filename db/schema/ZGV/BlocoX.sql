-- The BlocoX file of one Reducao Z (ECFItemReducaoZ_Id, at most one file each), queued for the
-- state tax authority. Pending while Enviado = 0 (or while ReciboFisco begins with "Não gerado");
-- a successful transmission sets Enviado = 1, its date-time and the authority's receipt. The
-- certificate's password is never stored here: CertificadoSenha stays empty.
CREATE TABLE BlocoX (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ECFItem_Id INT NOT NULL,
  ECFItemReducaoZ_Id INT NOT NULL,
  VersaoER VARCHAR(10) NULL,
  CertificadoCaminho VARCHAR(255) NULL,
  CertificadoSenha VARCHAR(100) NULL,
  CertificadoNumeroSerie VARCHAR(100) NULL,
  Estabelecimento_IE VARCHAR(20) NULL,
  Estabelecimento_CNPJ VARCHAR(20) NULL,
  Estabelecimento_Nome VARCHAR(150) NULL,
  PAFECF_Versao VARCHAR(10) NULL,
  PAFECF_NumeroCredenciamento VARCHAR(30) NULL,
  PAFECF_NomeComercial VARCHAR(60) NULL,
  PAFECF_NomeEmpresaDesenvolvedor VARCHAR(150) NULL,
  PAFECF_CNPJDesenvolvedor VARCHAR(20) NULL,
  DataEmissao DATE NULL,
  Enviado TINYINT(1) NOT NULL DEFAULT 0,
  DataHoraEnvioFisco DATETIME NULL,
  ReciboFisco VARCHAR(100) NULL,
  UNIQUE KEY UX_BlocoX_ReducaoZ (ECFItemReducaoZ_Id),
  KEY IX_BlocoX_Pendente (ECFItem_Id, Enviado)
) ENGINE=InnoDB;
