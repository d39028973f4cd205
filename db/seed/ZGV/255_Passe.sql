-- Demo rows of the pass tickets (TSMPessoa.ConfirmarOperacaoPessoaPasse), on tomorrow's 10:30 trip
-- 68000 of line 1001 (db/seed/ZGV/250_Marcacao.sql: "Deficiente" quota 2 on seats 7 and 8) and the
-- "Deficiente" pass 70 of db/seed/ZGV/070_Pessoas.sql.
--
-- Ids and codes for other seed files and tests (range 69000-69999):
--   Pass forms of company 00001, model "PASSE", series "S/N" (ModeloImpresso 69000, SerieImpresso
--   69000, Produto 69000, ProdutoImpresso 69000): ProdutoIndividual 69002..69005 numbers 1230002 to
--   1230005 in stock; 69009 number 1230009 used by ticket 69000.
--   MyOrb.MSGPA50 69000: a disabled-pass ticket (type "06", fare 0) sold on seat 07 of trip 68000,
--   0002 x 0005, number 0001230009 (pass record PessoaPassePassagem 69000): one disabled place left.
--   MyOrb.MSGPA90 69000 (seat 8) and 69001 (seat 9): seat locks of the demo agent SAT601 (caixa.tiete)
--   at agency 0002 on trip 68000, 0002 x 0005, written when the data is loaded.
INSERT INTO ModeloImpresso (Id, Codigo, Descricao) VALUES (69000, 'PASSE', 'Passe livre');
INSERT INTO SerieImpresso (Id, Codigo, Descricao) VALUES (69000, 'S/N', 'Sem série');
INSERT INTO Produto (Id, Codigo, Descricao, Pessoa_Id_Empresa) VALUES (69000, 'PASSELIVRE', 'Bilhete de passe livre', 1);
INSERT INTO ProdutoImpresso (Id, Produto_id, Tipo, ModeloImpresso_id, SerieImpresso_id) VALUES (69000, 69000, 'Passe', 69000, 69000);
INSERT INTO ProdutoIndividual (Id, Produto_Id, Numero, Seccionamento_Id, Utilizado) VALUES
  (69002, 69000, 1230002, 2, 0), (69003, 69000, 1230003, 2, 0), (69004, 69000, 1230004, 2, 0),
  (69005, 69000, 1230005, 2, 0), (69009, 69000, 1230009, 2, 1);

INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Saida, Viagem, CodLin, Linha, Sentido,
  HorInic, HorPart, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Balsa, Pedagio, ExcBag,
  CodAgExt, TipoBilh, SitBilh, NomePass, NumDoc, OrgExp, Hora, TipVenda, Operador, OperConf, Class) VALUES
  (69000, '00001', '00001', '     PASSE', '  S/N', '0001230009', NOW(), CURRENT_DATE + INTERVAL 1 DAY,
   CURRENT_DATE + INTERVAL 1 DAY, '1001', '1001', '1', '10:30:00', '10:30:00', '06', '07', '0002', '0005', '0002', '0005',
   0, 0, 0, 0, 0, 0, '0002', '06', 'N', 'HELENA COSTA', '98.765.432-1', 'SSP', CURRENT_TIME, '1', 'SAT601', 'SAT601', '02');
INSERT INTO PessoaPassePassagem (Id, PessoaPasse_Id, MSGPA50_Id) VALUES (69000, 70, 69000);

INSERT INTO MyOrb.MSGPA90 (Id, Agencia, Agente, CodLin, Saida, HorInic, Sentido, CodOrig, CodDes, CodEmb, Desemb,
  TipoVeiculo_Id, Poltrona, Viagem, HorPart, dGrav, cHoraGr, Sistema) VALUES
  (69000, '0002', 'SAT601', '1001', CURRENT_DATE + INTERVAL 1 DAY, '10:30:00', '1', '0002', '0005', '0002', '0005', 1, 8,
   CURRENT_DATE + INTERVAL 1 DAY, '10:30:00', CURRENT_DATE, CURRENT_TIME, 'ZGV'),
  (69001, '0002', 'SAT601', '1001', CURRENT_DATE + INTERVAL 1 DAY, '10:30:00', '1', '0002', '0005', '0002', '0005', 1, 9,
   CURRENT_DATE + INTERVAL 1 DAY, '10:30:00', CURRENT_DATE, CURRENT_TIME, 'ZGV');
