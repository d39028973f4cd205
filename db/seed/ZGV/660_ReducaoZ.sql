-- The fiscal registers of the demo: a fiscal printer of point of sale 2 at the Tietê agency (0002)
-- with two Reducao Z, the day before yesterday's already sent to the tax authority and yesterday's
-- still queued, and the BlocoX settings of the establishment (accented names, so that the files'
-- single-byte save is exercised). Without the authority's address (BlocoXHostProducao) and the
-- certificate "tarnelo.pfx" in the home folder, the queued file cannot go out and stays pending.
INSERT INTO ECF (Id, Seccionamento_Id, Descricao) VALUES (66001, 2, 'Impressora fiscal do caixa 2');
INSERT INTO ECFItem (Id, ECF_Id, Serial, Porta, Pessoa_Id, PDV, Sequencial, Serie, NumeroBilhete, TipoECF,
  ModeloECF, MarcaECF, VersaoSB, NumeroOrdemUsuarioECF, MFAdicional) VALUES
  (66001, 66001, 'BE0660A', 'COM3', 1, 2, 5, 'C', 40, 'ECF-IF', 'MP-4200 TH FI II', 'Bematech', '01.00.02', 2, 'A');
INSERT INTO ECFItemReducaoZ (Id, ECFItem_Id, DataEmissao, HoraEmissao, CRZ, COO, CRO, DataMovimento,
  VendaBrutaDiaria, TotalizadorParcial, ParametrosECF_ISSQN, ValorAcumulado, RegistroP2) VALUES
  (66001, 66001, CURRENT_DATE - INTERVAL 1 DAY, '00:04:10', '0117', '004410', '001',
   (CURRENT_DATE - INTERVAL 2 DAY) + INTERVAL '00:04:10' HOUR_SECOND, 1845, 2950313, 0, 1845.4, 1),
  (66002, 66001, CURRENT_DATE, '00:03:55', '0118', '004502', '001',
   (CURRENT_DATE - INTERVAL 1 DAY) + INTERVAL '00:03:55' HOUR_SECOND, 2310, 2952623, 0, 2310.9, 1);
INSERT INTO BlocoX (Id, ECFItem_Id, ECFItemReducaoZ_Id, VersaoER, CertificadoCaminho, CertificadoSenha,
  CertificadoNumeroSerie, Estabelecimento_IE, Estabelecimento_CNPJ, Estabelecimento_Nome, PAFECF_Versao,
  PAFECF_NumeroCredenciamento, PAFECF_NomeComercial, PAFECF_NomeEmpresaDesenvolvedor, PAFECF_CNPJDesenvolvedor,
  DataEmissao, Enviado, DataHoraEnvioFisco, ReciboFisco) VALUES
  (66001, 66001, 66001, '02.05', 'C:\\tarnelo.pfx', '', '5A3C21', '110042490114', '11222333000181',
   'VIAÇÃO KORVANE SÃO PAULO LTDA', '3.0', 'PAF0660', 'ZGV', 'VIAÇÃO KORVANE SÃO PAULO LTDA', '11222333000181',
   CURRENT_DATE - INTERVAL 1 DAY, 1, CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 8 HOUR, 'REC-DEMO-0117'),
  (66002, 66001, 66002, '02.05', 'C:\\tarnelo.pfx', '', '5A3C21', '110042490114', '11222333000181',
   'VIAÇÃO KORVANE SÃO PAULO LTDA', '3.0', 'PAF0660', 'ZGV', 'VIAÇÃO KORVANE SÃO PAULO LTDA', '11222333000181',
   CURRENT_DATE, 0, NULL, NULL);
INSERT INTO Parametro (Id, Nome, Valor) VALUES
  (66001, 'BlocoXCertificadoNumeroSerie', '5A3C21'),
  (66002, 'BlocoXEstabelecimentoNome', 'VIAÇÃO KORVANE SÃO PAULO LTDA'),
  (66003, 'BlocoXNumeroCredenciamentoPAF', 'PAF0660'),
  (66004, 'BlocoXEstabelecimentoIE', '110042490114'),
  (66005, 'BlocoXEstabelecimentoCNPJ', '11222333000181'),
  (66006, 'BlocoXEstabelecimentoIEMatriz', '110042490114'),
  (66007, 'BlocoXEstabelecimentoCNPJMatriz', '11222333000181'),
  (66008, 'SenhaCertificadoTarnelo', '');
