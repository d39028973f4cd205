-- A refund split over its sale's payments, with a balance still to pay (TSMDevolucao's refund
-- look-ups and follow-up, TSMAgencia.ImprimirDevolucao):
--   sale 60201 of the Tietê agency (0002, id 2), confirmed, on the 08:00 trip of line 1001 (0002 x 0005)
--   in ten days, bought by Rita Moraes (person 60201, CPF 602.010.010-39):
--     MyOrb.MSGPA50 60201, BPE0002 series 1 number 60201, seat 21, fare 40.00, refunded ("D");
--     MyOrb.MSGPA50 60202, BPE0002 series 1 number 60202, seat 22, fare 40.00;
--     paid in cash 30.00 (VendaPagamento 60201) and by a Visa credit card 50.00 (VendaPagamento 60202,
--     item 60201);
--   refund type 60201 "Desistência do passageiro", open to agencies;
--   refund 60201, number 60201, of ticket 60201 (item 60201), a request ("Solicitação") made at 0002 by
--     Tereza (user 60001) on 5 March 2026: fine 2.00 (5 % of 40.00), 30.00 back at the agency (the
--     whole cash payment) and 8.00 on the card, split as VendaPagamentoReembolso 60201 (cash 30.00)
--     and 60202 (card 8.00); its balance of 8.00 still to pay (DevolucaoPassagemSaldo 60201).
INSERT IGNORE INTO Parametro (Nome, Valor) VALUES ('TipoSituacaoDevolucaoDinheiro', 'Devolução'),
  ('HabilitaDevolucaoContaReembolso', 'N');
INSERT INTO Pessoa (Id, Nome, NomeUsual, Tipo, eCliente) VALUES (60201, 'Rita Moraes', 'Rita', 'Fisica', 1);
INSERT INTO PessoaFisica (Pessoa_Id, CPF) VALUES (60201, '602.010.010-39');

INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada, DataHora, DataRegistro, HoraRegistro, Pessoa_Id_Cliente) VALUES
  (60201, 2, 'Venda', 1, '2026-03-01 09:15:00', '2026-03-01', '09:15:00', 60201);
INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, DataCaixa, Saida, Viagem, CodLin, Linha,
  Sentido, HorInic, HorPart, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Balsa, Pedagio,
  CodAgExt, Agencia, TipoBilh, SitBilh, NomePass, NumDoc, OrgExp, Hora, TipVenda, Operador)
SELECT t.Id, '00001', '00001', '   BPE0002', '    1', t.Bilhete, '2026-03-01 09:15:00', '2026-03-01',
  CURRENT_DATE + INTERVAL 10 DAY, CURRENT_DATE + INTERVAL 10 DAY, '1001', '1001', '1', '08:00:00', '08:00:00', '06',
  t.Poltrona, '0002', '0005', '0002', '0005', 40.00, 0, 0, 0, 0, '0002', '0002', '01', t.Situacao, 'Rita Moraes',
  '602.010.010-39', 'SSP', '09:15:00', '1', '8002'
FROM (SELECT 60201 AS Id, '0000060201' AS Bilhete, '21' AS Poltrona, 'D' AS Situacao
      UNION ALL SELECT 60202, '0000060202', '22', 'N') t;
INSERT INTO MyOrb.MSGPA50Complemento (Id, MSGPA50_Id, TarifaReal, TarifaTipo, Pessoa_Id) VALUES
  (60201, 60201, 40.00, 'Normal', 60201), (60202, 60202, 40.00, 'Normal', 60201);
INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id) VALUES (60201, 60201, 60201), (60202, 60201, 60202);
INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor) VALUES
  (60201, 60201, 'Dinheiro', 30.00), (60202, 60201, 'Cartão de crédito', 50.00);
INSERT INTO VendaPagamentoItem (Id, VendaPagamento_Id, Operacao, Operadora, QtdParcela, CartaoBandeira, CartaoNumero,
  Comprovante1Via, AutorizacaoCodigo, ComprovanteNSU) VALUES
  (60201, 60202, 'Crédito', 'REDE', 1, 'Visa', '4111111111111111', 'VIA CLIENTE 60201', 'A60201', '60201');

INSERT INTO DevolucaoPassagemTipo (Id, Descricao, Agencia) VALUES (60201, 'Desistência do passageiro', 1);
INSERT INTO DevolucaoPassagem (Id, Numero, Situacao, Confirmada, DataOperacao, DataRegistro, HoraRegistro,
  Seccionamento_Id_AgenciaEmitente, Usuario_Id, Pessoa_Id_Cliente, DevolucaoPassagemTipo_Id, Obs, CobrarMulta,
  DevolverTaxaEmb, ValorMulta, ValorRestituirViaAgencia, ValorRestituirViaFatura) VALUES
  (60201, 60201, 'Solicitação', 1, '2026-03-05', '2026-03-05', '10:30:00', 2, 60001, 60201, 60201,
   'Desistiu da viagem', 1, 0, 2.00, 30.00, 8.00);
INSERT INTO DevolucaoPassagemItem (Id, DevolucaoPassagem_Id, MSGPA50_Id, Comissao, DiferencaTrecho, ValorDinheiro,
  ValorCredito, Credito) VALUES (60201, 60201, 60201, 0, 0, 30.00, 8.00, 1);
INSERT INTO VendaPagamentoReembolso (Id, VendaPagamento_Id, Valor, ValorPontos, Obs, DevolucaoPassagem_Id,
  DevolucaoPassagemItem_Id, Sistema) VALUES
  (60201, 60201, 30.00, 0, 'Devolução Korvane PDV', 60201, 60201, 'Korvane PDV'),
  (60202, 60202, 8.00, 0, 'Devolução Korvane PDV', 60201, 60201, 'Korvane PDV');
INSERT INTO DevolucaoPassagemSaldo (Id, DevolucaoPassagem_Id, DataRegistro, HoraRegistro, Valor) VALUES
  (60201, 60201, '2026-03-05', '10:30:00', 8.00);
