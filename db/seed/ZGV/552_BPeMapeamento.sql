-- What the filling of a BPe document reads beside the print data of a sale (ids 55201-55209):
--   the parameters of the printed notices and of the additional information: the consumer-protection
--   contact for boardings in MT, the customer-service text, the re-marking fee of 10 %, the company's
--   site (its passengers' guide), the first line of the taxpayer's text, and the states whose BPe
--   carry the fiscal-register markers (#DAV, #GPS, #MD5);
--   the ICMS base reduction of 40 % is SP's (db/seed/ZGV/060_Consultas.sql): a trip within SP has
--   its base at 40 % of the fare and CST "20";
--   MyOrb.MSGPA50 55201: a senior ticket (type "11") of Teresa Lima with her senior card
--     123.456.789-0 (PessoaIdoso 56003, db/seed/ZGV/190_CadastroCliente.sql);
--   MyOrb.MSGPA50 55202: the companion of the disabled-pass holder Helena Costa (pass 70, number 123,
--     db/seed/ZGV/070_Pessoas.sql) travelling on a pass ticket (type "06") in his own name.
--   Both tickets were sold long ago for a trip in 40 days at 23:50 that no schedule runs, so that no
--   seat map, cash or day report of the demo counts them.
-- A parameter another seed file already holds keeps that file's value.
INSERT INTO Parametro (Nome, Valor) VALUES
  ('DadosContatoProconMT', 'PROCON-MT: 151 - Rua Baltazar Navarros, 567, Cuiabá/MT'),
  ('InformacaoSAC', 'SAC 0800 000 0552 - atendimento 24 horas'),
  ('PercentMultaRemarcacao', '10'),
  ('SiteEmpresa', 'https://www.viacaodemo.com.br'),
  ('InformacoesAdicionaisVoucherBPe', 'Documento auxiliar do bilhete de passagem eletrônico'),
  ('HabilitaPAFBPeUF', 'PR,MS')
ON DUPLICATE KEY UPDATE Nome = Nome;

INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Saida, Viagem, CodLin, Linha, Sentido,
  HorInic, HorPart, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Balsa, Pedagio, ExcBag,
  CodAgExt, TipoBilh, SitBilh, NomePass, NumDoc, OrgExp, Hora, TipVenda, Operador, OperConf, Class) VALUES
  (55201, '00001', '00001', '       BPE', '  552', '0000055201', CURRENT_DATE - INTERVAL 400 DAY, CURRENT_DATE + INTERVAL 40 DAY,
   CURRENT_DATE + INTERVAL 40 DAY, '1001', '1001', '1', '23:50:00', '23:50:00', '06', '21', '0002', '0005', '0002', '0005',
   0, 0, 0, 0, 0, 0, '0002', '11', 'N', 'TERESA LIMA', '390.533.447-05', 'CPF', CURRENT_TIME, '1', 'SAT601', 'SAT601', '02'),
  (55202, '00001', '00001', '       BPE', '  552', '0000055202', CURRENT_DATE - INTERVAL 400 DAY, CURRENT_DATE + INTERVAL 40 DAY,
   CURRENT_DATE + INTERVAL 40 DAY, '1001', '1001', '1', '23:50:00', '23:50:00', '06', '22', '0002', '0005', '0002', '0005',
   0, 0, 0, 0, 0, 0, '0002', '06', 'N', 'JOAO COSTA', '11.222.333-4', 'RG', CURRENT_TIME, '1', 'SAT601', 'SAT601', '02');
INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, TarifaReal, Pessoa_Id) VALUES (55201, 0, 56003), (55202, 0, 702);
