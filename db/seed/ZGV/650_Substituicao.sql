-- Ticket substitutions of the demo at the Tietê agency (0002, id 2), on tomorrow's trips of line 1001
-- (company 00001): trip 111 at 08:00 and trip 112 at 22:00 (040_Rede.sql), sold three days ago by
-- Tereza (60001, caixa.tiete). Ids 65050 to 65099.
--
--   Customer Júlia Nogueira (Pessoa 65050, CPF 650.500.500-57) with her digital wallet CarteiraDigital
--   65050 ("Normal", empty), her son Pedro Nogueira (65051) and Marcos Andrade (65052, CPF
--   652.520.520-42).
--
--   1. Re-marking after the limit (exemplos/substituicao-v5.json): sale 65050, confirmed, paid 128.85
--      in cash (VendaPagamento 65050):
--        old ticket 65050, BPE0002 series 1 number 65050, issued (access key and protocol), seat 21,
--          Júlia, fare 80.00, boarding fee 5.25;
--        her son's ticket 65051 (seat 22, fare 40.00), a child link (Tipo 2) of ticket 65050;
--        his travel-insurance voucher 65052 ("27", VOUCHER series 2 number 65052, 3.60), linked to
--          ticket 65051 (Tipo 11), with its insurance row SeguroViagemPassagem 65050.
--      New sale 65051, not yet confirmed, customer Júlia: new ticket 65053 on trip 112 at 22:00 (same
--      name and document, another time: a re-marking), a fiscal-printer ticket ECF series 1 number
--      65053 of 70.00 + 5.25 with its fiscal item VendaItemECF 65053 (the printer in network mode:
--      the substitution writes no counters).
--      The 10.00 the night trip costs less goes back to Júlia's wallet.
--   2. Transfer to another passenger: sale 65052, confirmed, paid 85.25 in cash: old ticket 65055
--      (BPE0002 number 65055, seat 23, Júlia); new sale 65053 with new ticket 65056 for Marcos on the
--      same trip 111 (BPE0002 number 65056, seat 24); exemption SubstituicaoIsencao 65050 waives the
--      re-marking fee.
--   3. Requisitioned ticket with contract 57501 (575_ContratoRequisitada.sql; itinerary 57501
--      Campinas 0003 → Belo Horizonte 0005): requisition 65050 issued at 0002; sale 65054 of customer 1,
--      confirmed: old ticket 65057 ("02", BPE0002 number 65057, seat 25, Lúcia Servidora, 0003 → 0005,
--      fare 112.40); new sale 65055 with new ticket 65058 on trip 112.
--   The agency's card-operator credential is 292_CartaoZuCard.sql's (SeccionamentoCartaoZucard 81001):
--   an agency refund not credited to the wallet is posted there.
--
-- MaxAntDesmarcarPassagem is two days, so that a substitution of tomorrow's trips made at any hour of
-- the demo comes after the limit and is typed.
INSERT IGNORE INTO Parametro (Nome, Valor) VALUES ('MaxAntDesmarcarPassagem', '2880');

INSERT INTO Pessoa (Id, Nome, NomeUsual, eMailWeb, Tipo, eEmpresa, eFornecedor, eFuncionario, eCliente, eUsuario) VALUES
  (65050, 'Júlia Nogueira', 'Júlia', 'julia@example.com', 'Fisica', 0, 0, 0, 1, 0),
  (65051, 'Pedro Nogueira', 'Pedro', NULL, 'Fisica', 0, 0, 0, 1, 0),
  (65052, 'Marcos Andrade', 'Marcos', 'marcos@example.com', 'Fisica', 0, 0, 0, 1, 0);
INSERT INTO PessoaFisica (Pessoa_Id, CPF, DataNascimento, Sexo) VALUES
  (65050, '650.500.500-57', '1988-04-12', 'Feminino'), (65051, NULL, '2019-08-30', 'Masculino'),
  (65052, '652.520.520-42', '1990-02-07', 'Masculino');
INSERT INTO CarteiraDigital (Id, Pessoa_Id) VALUES (65050, 65050);
INSERT INTO CarteiraDigitalSituacao (Id, CarteiraDigital_Id, Usuario_Id, Situacao, Observacao, DataHoraRegistro) VALUES
  (65050, 65050, 60001, 'Normal', 'Inclusão automática Korvane PDV', NOW() - INTERVAL 3 DAY);

INSERT INTO Requisicao (Id, Contrato_Id, NumeroManual, Seccionamento_Id_Agencia, DataEmissao, Situacao, Confirmada,
  QtdMaxPassagem) VALUES (65050, 57501, 'REQ-65050', 2, CURRENT_DATE - INTERVAL 3 DAY, 'Normal', 1, 1);

INSERT INTO SubstituicaoIsencao (Id, Descricao, eDiferenca, eMulta, Motivo, DataHoraRegistro, Seccionamento_Id,
  Usuario_Id) VALUES
  (65050, 'Troca de titular autorizada pela supervisão', 0, 1, 'Troca de titular autorizada pela supervisão',
   NOW() - INTERVAL 1 HOUR, 2, 65012);

-- Sales: the old ones confirmed three days ago, the new ones opened today and not yet confirmed.
INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada, DataHora, DataRegistro, HoraRegistro, Pessoa_Id_Cliente,
  Pessoa_Id_Vendedor) VALUES
  (65050, 2, 'Venda', 1, NOW() - INTERVAL 3 DAY, CURRENT_DATE - INTERVAL 3 DAY, '10:00:00', 65050, 60001),
  (65051, 2, 'Venda', 0, NOW(), CURRENT_DATE, CURRENT_TIME, 65050, 60001),
  (65052, 2, 'Venda', 1, NOW() - INTERVAL 3 DAY, CURRENT_DATE - INTERVAL 3 DAY, '10:10:00', 65050, 60001),
  (65053, 2, 'Venda', 0, NOW(), CURRENT_DATE, CURRENT_TIME, 65052, 60001),
  (65054, 2, 'Venda', 1, NOW() - INTERVAL 3 DAY, CURRENT_DATE - INTERVAL 3 DAY, '10:20:00', 1, 60001),
  (65055, 2, 'Venda', 0, NOW(), CURRENT_DATE, CURRENT_TIME, 1, 60001);
INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor) VALUES
  (65050, 65050, 'Dinheiro', 128.85), (65052, 65052, 'Dinheiro', 85.25);

INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, DataCaixa, Saida, Viagem, CodLin, Linha,
  Sentido, HorInic, HorPart, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Balsa, Pedagio,
  CodAgExt, Agencia, TipoBilh, SitBilh, NomePass, NumDoc, OrgExp, Hora, TipVenda, Operador, NumReq)
SELECT t.Id, '00001', '00001', t.Modelo, t.Serie, LPAD(t.Id, 10, '0'), t.Venda, DATE(t.Venda),
  CURRENT_DATE + INTERVAL 1 DAY, CURRENT_DATE + INTERVAL 1 DAY, '1001', '1001', '1', t.Hora, t.Hora, '01', t.Poltrona,
  t.Orig, '0005', t.Orig, '0005', t.Tarifa, 0, t.TaxaEmb, 0, 0, '0002', '0002', t.TipoBilh, 'N', t.Nome, t.NumDoc, 'SSP',
  TIME(t.Venda), '1', '8002', t.NumReq
FROM (SELECT 65050 AS Id, '   BPE0002' AS Modelo, '    1' AS Serie, NOW() - INTERVAL 3 DAY AS Venda, '08:00:00' AS Hora,
             '21' AS Poltrona, '0002' AS Orig, 80.00 AS Tarifa, 5.25 AS TaxaEmb, '01' AS TipoBilh,
             'Júlia Nogueira' AS Nome, '650.500.500-57' AS NumDoc, NULL AS NumReq
      UNION ALL SELECT 65051, '   BPE0002', '    1', NOW() - INTERVAL 3 DAY, '08:00:00', '22', '0002', 40.00, 0, '01',
             'Pedro Nogueira', '65.051.001-1', NULL
      UNION ALL SELECT 65052, '   VOUCHER', '    2', NOW() - INTERVAL 3 DAY, '08:00:00', '22', '0002', 3.60, 0, '27',
             'Pedro Nogueira', '65.051.001-1', NULL
      UNION ALL SELECT 65053, '       ECF', '    1', NOW(), '22:00:00', '21', '0002', 70.00, 5.25, '01',
             'Júlia Nogueira', '650.500.500-57', NULL
      UNION ALL SELECT 65055, '   BPE0002', '    1', NOW() - INTERVAL 3 DAY, '08:00:00', '23', '0002', 80.00, 5.25, '01',
             'Júlia Nogueira', '650.500.500-57', NULL
      UNION ALL SELECT 65056, '   BPE0002', '    1', NOW(), '08:00:00', '24', '0002', 80.00, 5.25, '01',
             'Marcos Andrade', '652.520.520-42', NULL
      UNION ALL SELECT 65057, '   BPE0002', '    1', NOW() - INTERVAL 3 DAY, '08:00:00', '25', '0003', 112.40, 0, '02',
             'Lúcia Servidora', '65.057.001-7', 'REQ-65050'
      UNION ALL SELECT 65058, '   BPE0002', '    1', NOW(), '22:00:00', '25', '0003', 112.40, 0, '02',
             'Lúcia Servidora', '65.057.001-7', 'REQ-65050') t;
INSERT INTO MyOrb.MSGPA50Complemento (Id, MSGPA50_Id, TarifaReal, ValorTotalPago, Pessoa_Id, Passageiro_Id, Viagem_Id)
VALUES
  (65050, 65050, 80.00, 85.25, 65050, 65050, 111), (65051, 65051, 40.00, 40.00, 65050, 65051, 111),
  (65052, 65052, 3.60, 3.60, 65050, 65051, 111), (65053, 65053, 70.00, 75.25, 65050, 65050, 112),
  (65055, 65055, 80.00, 85.25, 65050, 65050, 111), (65056, 65056, 80.00, 85.25, 65052, 65052, 111),
  (65057, 65057, 112.40, 112.40, 1, 0, 111), (65058, 65058, 112.40, 112.40, 1, 0, 112);
-- The child link and the child's insurance.
INSERT INTO MyOrb.PassagemVinculo (Id, Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES
  (65050, 65050, 65051, 2), (65051, 65051, 65052, 11);
INSERT INTO SeguroViagemPassagem (Id, Passagem_Id, ValorReferencia, CanalVenda, Seguradora, Operacao, DataHoraRegistro)
  VALUES (65050, 65052, 3.60, 'Agência', 'Certificado', 'Emissão', NOW() - INTERVAL 3 DAY);

-- Sale items: the old tickets issued as BPe, the new BPe ones not yet sent, the new fiscal-printer one.
INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id, ChaveAcesso, Protocolo, DataHoraAutorizacao, Processado) VALUES
  (65050, 65050, 65050, '35261261584223000138630010000650501000650507', '135260000650507', NOW() - INTERVAL 3 DAY, 1),
  (65051, 65050, 65051, '35261261584223000138630010000650511000650514', '135260000650514', NOW() - INTERVAL 3 DAY, 1),
  (65052, 65050, 65052, NULL, NULL, NULL, NULL),
  (65055, 65052, 65055, '35261261584223000138630010000650551000650552', '135260000650552', NOW() - INTERVAL 3 DAY, 1),
  (65056, 65053, 65056, NULL, NULL, NULL, NULL),
  (65057, 65054, 65057, '35261261584223000138630010000650571000650579', '135260000650579', NOW() - INTERVAL 3 DAY, 1),
  (65058, 65055, 65058, NULL, NULL, NULL, NULL);
INSERT INTO VendaItemECF (Id, Venda_Id, MSGPA50_Id) VALUES (65053, 65051, 65053);
