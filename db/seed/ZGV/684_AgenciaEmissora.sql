-- Issuing-agency change, a pending cheque and pending internet payments (ids 68401-68499):
--   embarked sale 68401 of the Campinas agency (0003, Id 3) holds two vouchers of company 00001
--   (MyOrb.MSGPA50 68401 and 68402, issued at 0003), both items of sale 68401, which took 80.00 + 20.00
--   in cash and 35.00 by card. Of the two agencies only Tietê (0002, Id 2) has an active branded-card
--   terminal with a token (81001, 292_CartaoZuCard.sql): TSMVendas.AlterarAgenciaEmitenteVendaEmbarcada
--   (68401, "0002", session) moves both vouchers and the sale to Tietê and posts the sale's 100.00 once,
--   as a "Venda" on Tietê's card.
--   Cheque 68401 of 150.00, number 000777, is pending (no company, bank or drawer yet).
--   Internet sale 68403 of Lia Internet (Pessoa 68401) has a PIX payment 68403 without situation and a
--   card payment 68404 "Pendente"; its ticket 68403 (type 15) was sold two days ago. The sales API is
--   at a dead port: TSMVendas.ConfirmarPagamentoVendaInternet(68403) answers false and writes
--   "Socket Error: 111 Connection refused" to log/ConfirmarVendaWeb.txt.
INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada, DataHora, DataOperacao, Pessoa_Id_Vendedor, Usuarios_Id,
  Pessoa_Id_Cliente)
VALUES (68401, 3, 'Venda', 1, CURRENT_DATE - INTERVAL 1 DAY + INTERVAL '07:40' HOUR_MINUTE, CURRENT_DATE - INTERVAL 1 DAY,
  60007, 60007, NULL),
  (68403, 3, 'Venda', 0, CURRENT_DATE - INTERVAL 2 DAY + INTERVAL '21:05' HOUR_MINUTE, CURRENT_DATE - INTERVAL 2 DAY,
  60007, 60007, 68401);
INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Saida, Viagem, CodLin, Linha, Sentido,
  HorInic, HorPart, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Balsa, Pedagio, ExcBag,
  CodAgExt, Agencia, TipoBilh, SitBilh, Tipo, NomePass, Hora, TipVenda, Operador)
VALUES
  (68401, '00001', '00001', '   VOUCHER', '    1', '0000068401', CURRENT_DATE - INTERVAL 1 DAY,
   CURRENT_DATE + INTERVAL 41 DAY, CURRENT_DATE + INTERVAL 41 DAY, '1001', '1001', '1', '23:55:00', '23:55:00', '06',
   NULL, '0003', '0005', '0003', '0005', 50.00, 0, 0, 0, 0, 0, '0003', '0003', '01', 'N', '1', 'Caio Embarcado',
   '07:40:00', '1', '60007'),
  (68402, '00001', '00001', '   VOUCHER', '    1', '0000068402', CURRENT_DATE - INTERVAL 1 DAY,
   CURRENT_DATE + INTERVAL 41 DAY, CURRENT_DATE + INTERVAL 41 DAY, '1001', '1001', '1', '23:55:00', '23:55:00', '06',
   NULL, '0003', '0005', '0003', '0005', 50.00, 0, 0, 0, 0, 0, '0003', '0003', '01', 'N', '1', 'Rita Embarcada',
   '07:41:00', '1', '60007'),
  (68403, '00001', '00001', '       BPE', '    3', '0000068403', CURRENT_DATE - INTERVAL 2 DAY + INTERVAL '21:05' HOUR_MINUTE,
   CURRENT_DATE + INTERVAL 42 DAY, CURRENT_DATE + INTERVAL 42 DAY, '1001', '1001', '1', '23:55:00', '23:55:00', '06',
   NULL, '0003', '0005', '0003', '0005', 98.70, 0, 0, 0, 0, 0, '0003', '0003', '15', 'N', '1', 'Lia Internet',
   '21:05:00', '1', '60007');
INSERT INTO Embarcado.Passagem (Id, MSGPA50_Id, Venda_Id) VALUES (68401, 68401, 68401), (68402, 68402, 68401);
INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id) VALUES (68401, 68401, 68401), (68402, 68401, 68402),
  (68403, 68403, 68403);
INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor) VALUES (68401, 68401, 'Dinheiro', 80.00),
  (68402, 68401, 'Dinheiro', 20.00), (68405, 68401, 'Cartão de crédito', 35.00),
  (68403, 68403, 'PIX', 60.00), (68404, 68403, 'Cartão de crédito', 38.70);
INSERT INTO VendaPagamentoSituacao (Id, VendaPagamento_Id, Situacao) VALUES (68404, 68404, 'Pendente');
INSERT INTO Cheque (Id, DataHoraRegistro, Valor, NumeroCheque) VALUES
  (68401, CURRENT_DATE - INTERVAL 1 DAY + INTERVAL '09:30' HOUR_MINUTE, 150.00, '000777');
INSERT INTO Pessoa (Id, Nome, NomeUsual) VALUES (68401, 'Lia Internet', 'Lia');
INSERT INTO PessoaFisica (Pessoa_Id, CPF) VALUES (68401, '684.010.001-49');
-- The sales API of the demo answers nowhere.
UPDATE Parametro SET Valor = 'http://127.0.0.1:9/' WHERE Nome = 'APIv4URL';
