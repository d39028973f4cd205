-- Tickets to ask refund eligibility of (TSMDevolucao.VerificarPassagem), ids 60001-60099. BPe tickets
-- of company 00001, series 1, numbered as their ids, from Campinas (0003) to Belo Horizonte (0005), sold
-- at Campinas by its agent 60007, open date (no trip yet), passenger and customer in each row:
--   60001: fare 75.00 + boarding fee 5.00, sale 60001 paid 50.00 by credit card and 30.00 cash;
--   60002: a BPe issued from portal voucher 60003 (link type 10), both sold three days ago on the
--           portal ("portais"), fare 90.00 + boarding fee 5.00, paid by card on the portal;
--   60004: a requisition ticket (type "02"), fare 40.00, sale 60004 of 40.00 cash; only a user with
--           "actPermitirDevolucaoRequisitada" may refund it (the agent 60007 holds it here);
--   60005: fare 15.00, sale 60005 paid by a cash-back credit of 20.00;
--   60006: fare 60.00, boarded at Campinas (boarding 60006) yesterday at 09:15.
-- Settings: no SCD refunds, agency money paid now ("Devolução"), 7 days of right of regret, refunds
-- close 60 minutes before departure. A parameter another seed file already holds keeps that file's value.
INSERT INTO Parametro (Nome, Valor) VALUES
  ('HabilitaDevolucaoSCD', 'N'), ('TipoSituacaoDevolucaoDinheiro', 'Devolução'), ('PrazoDireitoDeArrependimento', '7'),
  ('MaxAntDevolverPassagem', '60'), ('TempoCancelarPassagem', '30')
ON DUPLICATE KEY UPDATE Nome = Nome;

INSERT INTO Permissoes (Id, IdUser, Modulo, ObjName, Bloqueio) VALUES
  (60010, 60007, 'SISPDV', 'actPermitirDevolucaoRequisitada', 0);

INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada, DataHora, DataOperacao, DataRegistro, Pessoa_Id_Vendedor,
  Usuarios_Id, Pessoa_Id_Cliente, Sistema)
SELECT t.Id, 3, 'Venda', 1, CURRENT_DATE - INTERVAL t.Dias DAY + INTERVAL '10:00' HOUR_MINUTE,
  CURRENT_DATE - INTERVAL t.Dias DAY, CURRENT_DATE - INTERVAL t.Dias DAY, 60007, 60007, NULL, t.Sistema
FROM (SELECT 60001 AS Id, 0 AS Dias, 'ZGV' AS Sistema UNION ALL SELECT 60002, 3, 'portais'
      UNION ALL SELECT 60003, 3, 'portais' UNION ALL SELECT 60004, 0, 'ZGV' UNION ALL SELECT 60005, 0, 'ZGV'
      UNION ALL SELECT 60006, 1, 'ZGV') t;

INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Hora, CodLin, Linha, Sentido, Categ,
  Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Balsa, Pedagio, ExcBag, CodAgExt, Agencia, TipoBilh,
  SitBilh, Tipo, NomePass, NumDoc, OrgExp, TipVenda, Operador)
SELECT t.Id, '00001', '00001', t.Modelo, '    1', LPAD(t.Id, 10, '0'), CURRENT_DATE - INTERVAL t.Dias DAY, '10:00:00',
  '1001', '1001', '1', '06', '', '0003', '0005', '0003', '0005', t.Tarifa, 0, t.Taxa, 0, 0, 0, '0003', '0003', t.Tipo,
  t.Sit, '1', t.Nome, t.NumDoc, 'RG', '1', '60007'
FROM (SELECT 60001 AS Id, '       BPE' AS Modelo, 0 AS Dias, 75.00 AS Tarifa, 5.00 AS Taxa, '01' AS Tipo, 'N' AS Sit,
             'Davi Devolve' AS Nome, '60.010.101-1' AS NumDoc
      UNION ALL SELECT 60002, '       BPE', 3, 90.00, 5.00, '01', 'N', 'Paula Portal', '60.010.102-2'
      UNION ALL SELECT 60003, '   VOUCHER', 3, 90.00, 5.00, '01', 'E', 'Paula Portal', '60.010.102-2'
      UNION ALL SELECT 60004, '       BPE', 0, 40.00, 0, '02', 'N', 'Renato Requisição', '60.010.104-4'
      UNION ALL SELECT 60005, '       BPE', 0, 15.00, 0, '01', 'N', 'Cida Cashback', '60.010.105-5'
      UNION ALL SELECT 60006, '       BPE', 1, 60.00, 0, '01', 'N', 'Edu Embarcado', '60.010.106-6') t;
INSERT INTO MyOrb.MSGPA50Complemento (Id, MSGPA50_Id, TarifaTipo, TarifaReal, IntermediacaoValor, TaxaServicoValor)
SELECT Id, Id, 'Líquida', Tarifa, 0, 0 FROM MyOrb.MSGPA50 WHERE Id BETWEEN 60001 AND 60006;
INSERT INTO MyOrb.PassagemVinculo (Id, Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES (60002, 60003, 60002, 10);
INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id) VALUES
  (60001, 60001, 60001), (60002, 60002, 60002), (60003, 60003, 60003), (60004, 60004, 60004),
  (60005, 60005, 60005), (60006, 60006, 60006);
INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor) VALUES
  (60001, 60001, 'Cartão de crédito', 50.00), (60002, 60001, 'Dinheiro', 30.00),
  (60003, 60002, 'Cartão de crédito', 95.00), (60004, 60003, 'Cartão de crédito', 95.00),
  (60005, 60004, 'Dinheiro', 40.00), (60006, 60005, 'Cashback', 20.00), (60007, 60006, 'Dinheiro', 60.00);
INSERT INTO VendaPagamentoItem (Id, VendaPagamento_Id, Operacao, CartaoBandeira, AutorizacaoCodigo, QtdParcela) VALUES
  (60001, 60001, 'Crédito', 'Visa', '60001', 1);

INSERT INTO Embarque (Id, Agencia_Id, Viagem_Id, Tipo, DataHoraAbertura) VALUES
  (60006, 3, 0, 'Agência', CURRENT_DATE - INTERVAL 1 DAY + INTERVAL '09:00' HOUR_MINUTE);
INSERT INTO EmbarqueItem (Id, Embarque_Id, Usuario_Id, MSGPA50_Id, DataHoraEmbarque) VALUES
  (60006, 60006, 60007, 60006, CURRENT_DATE - INTERVAL 1 DAY + INTERVAL '09:15' HOUR_MINUTE);
