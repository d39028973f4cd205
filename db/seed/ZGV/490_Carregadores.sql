-- Sales to reload at agency 0002 (Tietê, id 2), to Belo Horizonte (0005), line 1001, seller 801, user 81:
--   - sale 4901, confirmed yesterday: BPe ticket 4901 (passenger person 4901), fiscal-printer
--     ticket 4902 (no seat) and the printed form 4903 of company 00001 (form BPR, series A,
--     computerised), paid in cash and by a credit card in 3 instalments;
--   - sale 4902, still open: BPe tickets 4911 and 4912 in force for the 08:00 trip in six days, with
--     the seat lock of seat 11 still held for 4911.
INSERT INTO Pessoa (Id, Nome, Telefone1, eMail, Tipo) VALUES
  (4901, 'Helena Recarga', '11 98888-4900', 'helena@recarga.example', 'Fisica');
INSERT INTO PessoaFisica (Pessoa_Id, CPF, RG, DataNascimento, Sexo) VALUES
  (4901, '490.490.490-79', 'RG-490001', '1988-09-14', 'Feminino');

INSERT INTO ModeloImpresso (Id, Codigo, Descricao) VALUES (4901, 'BPR', 'Bilhete informatizado');
INSERT INTO SerieImpresso (Id, Codigo, Descricao) VALUES (4901, 'A', 'Série A');
INSERT INTO Produto (Id, Codigo, Descricao, Pessoa_Id_Empresa, Tipo) VALUES
  (4901, 'BPR-A', 'Bilhete informatizado série A', 1, 'Impresso');
INSERT INTO ProdutoImpresso (Id, Produto_id, Tipo, ModeloImpresso_id, SerieImpresso_id, Informatizado) VALUES
  (4901, 4901, 'Bilhete', 4901, 4901, 1);
INSERT INTO ProdutoIndividual (Id, Produto_Id, Numero, Seccionamento_Id, Utilizado) VALUES (4903, 4901, 490003, 2, 1);

INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada, Pessoa_Id_Cliente, Pessoa_Id_Vendedor, Usuarios_Id,
  DataOperacao, DataRegistro, HoraRegistro, Sistema) VALUES
  (4901, 2, 'Venda', 1, 4901, 801, 81, CURRENT_DATE - INTERVAL 1 DAY, CURRENT_DATE - INTERVAL 1 DAY, '14:20:00', 'ZGV'),
  (4902, 2, 'Venda', 0, NULL, 801, 81, CURRENT_DATE, CURRENT_DATE, '09:05:00', 'ZGV');

INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Hora, DataCaixa, Saida, HorInic, Viagem,
  HorPart, CodLin, Sentido, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Balsa, Pedagio,
  CodAgExt, Operador, OperConf, TipoBilh, SitBilh, Tipo, NomePass, NumDoc, OrgExp, Fone, MotViag) VALUES
  (4901, '00001', '00001', '   BPE0002', '    1', '0000490001', CURRENT_DATE - INTERVAL 1 DAY + INTERVAL '14:20' HOUR_MINUTE,
   '14:20:00', CURRENT_DATE - INTERVAL 1 DAY, CURRENT_DATE + INTERVAL 3 DAY, '08:00:00', CURRENT_DATE + INTERVAL 3 DAY,
   '08:00:00', '1001', '1', '01', '07', '0002', '0005', '0002', '0005', 120.00, 3.10, 5.25, 0, 4.40, '0002', '8002',
   '8002', '01', 'N', '1', 'Helena Recarga', 'RG-490001', 'SSP', '11 98888-4900', 1),
  (4902, '00001', '00001', '       ECF', '    1', '0000490002', CURRENT_DATE - INTERVAL 1 DAY + INTERVAL '14:21' HOUR_MINUTE,
   '14:21:00', CURRENT_DATE - INTERVAL 1 DAY, CURRENT_DATE + INTERVAL 3 DAY, '08:00:00', CURRENT_DATE + INTERVAL 3 DAY,
   '08:00:00', '1001', '1', '01', NULL, '0002', '0005', '0002', '0005', 120.00, 0, 5.25, 0, 4.40, '0002', '8002', '8002',
   '01', 'N', '1', 'Caio Cupom Fiscal', 'RG-490002', 'SSP', NULL, NULL),
  (4903, '00001', '00001', '       BPR', '    A', '0000490003', CURRENT_DATE - INTERVAL 1 DAY + INTERVAL '14:22' HOUR_MINUTE,
   '14:22:00', CURRENT_DATE - INTERVAL 1 DAY, CURRENT_DATE + INTERVAL 3 DAY, '08:00:00', CURRENT_DATE + INTERVAL 3 DAY,
   '08:00:00', '1001', '1', '01', '09', '0002', '0005', '0002', '0005', 120.00, 0, 5.25, 0, 4.40, '0002', '8002', '8002',
   '01', 'N', '1', 'Bia Bilhete Impresso', 'RG-490003', 'SSP', NULL, NULL),
  (4911, '00001', '00001', '   BPE0002', '    1', '0000490011', CURRENT_DATE + INTERVAL '09:05' HOUR_MINUTE, '09:05:00',
   NULL, CURRENT_DATE + INTERVAL 6 DAY, '08:00:00', CURRENT_DATE + INTERVAL 6 DAY, '08:00:00', '1001', '1', '01', '11',
   '0002', '0005', '0002', '0005', 120.00, 3.10, 5.25, 0, 4.40, '0002', '8002', '8002', '01', 'N', '1',
   'Helena Recarga', 'RG-490001', 'SSP', '11 98888-4900', NULL),
  (4912, '00001', '00001', '   BPE0002', '    1', '0000490012', CURRENT_DATE + INTERVAL '09:06' HOUR_MINUTE, '09:06:00',
   NULL, CURRENT_DATE + INTERVAL 6 DAY, '08:00:00', CURRENT_DATE + INTERVAL 6 DAY, '08:00:00', '1001', '1', '01', '12',
   '0002', '0005', '0002', '0005', 120.00, 0, 5.25, 0, 4.40, '0002', '8002', '8002', '01', 'N', '1',
   'Otávio Recarga', 'RG-490012', 'SSP', NULL, NULL);
INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, TarifaReal, TarifaPromocional, IntermediacaoValor, TaxaServicoValor,
  Pessoa_Id, Passageiro_Id, ICMSValor, OutrosTributosValor, TarifaTipo, ValorTotalPago) VALUES
  (4901, 120.00, 120.00, 0, 0, 4901, 4901, 14.40, 4.38, 'Normal', 132.75),
  (4911, 120.00, 120.00, 0, 2.00, 4901, 4901, 14.40, 4.38, 'Normal', 134.75),
  (4912, 120.00, 120.00, 0, 2.00, NULL, NULL, 14.40, 4.38, 'Normal', 131.65);
INSERT INTO MyOrb.MSGPA90 (Id, Agencia, Agente, CodLin, Saida, HorInic, Sentido, CodOrig, CodDes, CodEmb, Desemb,
  Poltrona, Viagem, HorPart, dGrav, cHoraGr, Sistema) VALUES
  (4911, '0002', '8002', '1001', CURRENT_DATE + INTERVAL 6 DAY, '08:00:00', '1', '0002', '0005', '0002', '0005', 11,
   CURRENT_DATE + INTERVAL 6 DAY, '08:00:00', CURRENT_DATE, '09:04:00', 'ZGV');

INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id, ChaveAcesso, Protocolo) VALUES
  (4901, 4901, 4901, '35000000000000000000000000000000000000490001', '135000490001'),
  (4911, 4902, 4911, NULL, NULL), (4912, 4902, 4912, NULL, NULL);
INSERT INTO VendaItemECF (Id, Venda_Id, MSGPA50_Id, NumeroECF, COO, CCF) VALUES (4902, 4901, 4902, 'ECF-0002-01', 4902, 490);
INSERT INTO VendaItem (Id, Venda_Id, MSGPA50_Id, ProdutoIndividual_Id) VALUES (4903, 4901, 4903, 4903);

INSERT INTO AcertoTEF (Id, QtdParcela, Comprovante1Via, Comprovante2Via, Valor) VALUES
  (4901, 3, 'VIA DO CLIENTE - CREDITO 3X', 'VIA DO ESTABELECIMENTO - CREDITO 3X', 200.00);
INSERT INTO PlanoAcerto (Id, Planopagto_Id, Valor) VALUES (4901, 10, 188.90), (4902, 14, 200.00);
INSERT INTO PlanoAcertoTEF (Id, PlanoAcerto_Id, AcertoTEF_Id) VALUES (4901, 4902, 4901);
INSERT INTO VendaPlanoAcerto (Id, Venda_Id, PlanoAcerto_Id) VALUES (4901, 4901, 4901), (4902, 4901, 4902);
