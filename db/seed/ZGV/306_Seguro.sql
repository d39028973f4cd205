-- Travel-insurance demo: the sale 88000 at agency 0002 (tickets in db/seed/MyOrb/306_Seguro.sql) with
-- three policies, read through TSMVendas.CarregarSeguroViagemPorPassagem (travel ticket) and
-- CarregarSeguroViagemImpressao (insurance ticket):
--   88001 (travel 88000): certificate 88001 of company 00001's stock, printed with the template of the
--     ANTT and 00001 that holds "@QRCode" (the sales API points at a dead local port: QRCode comes back
--     empty and log/QRCode.txt gets one line);
--   88003 (travel 88002): certificate 88010 of company 00002, template without "@QRCode";
--   88005 (travel 88004): registered with the outside insurer ("Vai Seguros"), no certificate.
-- Company 00001 keeps certificates 88002..88005 in stock; the insurer gateway, the default e-mail, phone
-- and address of the insurer road are set, its addresses pointing at a dead local port.
INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada, DataHora, Pessoa_Id_Cliente) VALUES (88000, 2, 'Venda', 1, NOW(), 88000);
INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id) SELECT 88000, Id FROM MyOrb.MSGPA50 WHERE Id BETWEEN 88000 AND 88005;
INSERT INTO Pessoa (Id, Nome, Telefone1, eMail, Tipo, eCliente) VALUES
  (88000, 'HELENA MOREIRA', '31 98888-1000', 'helena.moreira@exemplo.com.br', 'Física', 1),
  (88001, 'OTAVIO MOREIRA', NULL, NULL, 'Física', 1);
INSERT INTO PessoaFisica (Pessoa_Id, CPF, DataNascimento, Sexo) VALUES
  (88000, '880.000.010-04', '1986-03-14', 'Feminino'), (88001, '880.010.010-40', '2009-07-30', 'Masculino');
INSERT INTO SeguroViagemCertificado (Id, EmpresaCodigo, Serie, Certificado, NumeroSorte) VALUES
  (88001, '00001', 'CV-2026', 104501, '48213'), (88002, '00001', 'CV-2026', 104502, '48214'),
  (88003, '00001', 'CV-2026', 104503, '48215'), (88004, '00001', 'CV-2026', 104504, '48216'),
  (88005, '00001', 'CV-2026', 104505, '48217'), (88010, '00002', 'CV-B', 7001, '00931');
INSERT INTO SeguroViagemCertificadoModelo (Id, PoderConcedente_Id, EmpresaCodigo, Modelo) VALUES
  (88001, 1, '00001', 'CERTIFICADO DE SEGURO VIAGEM - Série @Serie Nº @Certificado - Sorteio @NumeroSorte\r\nConsulte: @QRCode'),
  (88002, 1, '00002', 'CERTIFICADO DE SEGURO VIAGEM - Série @Serie Nº @Certificado - Sorteio @NumeroSorte');
INSERT INTO SeguroViagemPassagem (Id, Passagem_Id, SeguroViagemCertificado_Id, ValorReferencia, KmReferencia, CanalVenda,
  Seguradora, Operacao, Bilhete, LinkPDF) VALUES
  (88001, 88001, 88001, 3.60, 400, 'Guiche', 'Capemisa', NULL, NULL, NULL),
  (88003, 88003, 88010, 3.60, 400, 'Guiche', 'Capemisa', NULL, NULL, NULL),
  (88005, 88005, NULL, 4.90, NULL, 'Guiche', 'Vai Seguros', '01a2b688-3332-7a4e-9c1d-5b7e2f0a9d31', '2026-0088005',
   'https://seguros.exemplo.com.br/apolices/2026-0088005.pdf');
INSERT INTO ZuPassagem.Gateway (Id, Type, Category, Descricao) VALUES (88001, 'VaiSeguro', 'insurance', 'Seguro viagem');
INSERT INTO ZuPassagem.Gateway_Param (Gateway_Id, Index_Key, Index_Value) VALUES (88001, 'plan_id', '12'), (88001, 'id', '3');
INSERT IGNORE INTO Parametro (Nome, Valor) VALUES
  ('FornecedorSeguroViagem', '1'), ('TipoEmpresaSeguroViagem', '0'), ('HabilitaLogHeroSeguros', 'N'),
  ('EmailPadraoHeroSeguros', 'seguro@korvane.com.br'), ('TelefonePadraoHeroSeguros', '11 4000-1000'),
  ('EnderecoPadraoHeroSeguros', '{"cep":"01032-000","address":"Av. Cruzeiro do Sul","number":"1800","complement":"Terminal Tietê","neighborhood":"Santana","city":"São Paulo","state":"SP"}'),
  ('URLHeroSegurosProducao', 'http://127.0.0.1:9/seguradora/'), ('URLHeroSegurosHomologacao', 'http://127.0.0.1:9/seguradora/'),
  ('APIv4Autorizacao', '3c9a1f5e0b7d2486a1e3c5f7092b4d6e8f0a1c3e5b7d9f2a4c6e8b0d2f4a6c8e'),
  ('APIv4URL', 'http://127.0.0.1:9/api/v4/'), ('APIv4URLHomologacao', 'http://127.0.0.1:9/api/v4/');
-- The sales API of the demo is not configured elsewhere: point it at the dead port as well.
UPDATE Parametro SET Valor = 'http://127.0.0.1:9/api/v4/' WHERE Nome IN ('APIv4URL', 'APIv4URLHomologacao') AND TRIM(IFNULL(Valor, '')) = '';
