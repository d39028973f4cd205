-- Reservations and vouchers at agency 0002 (company 00001), on line 1001 0002 x 0005 at 22:00 (schedule 2,
-- category 02):
--   48001: a reservation in force of seat 20 on the trip 142 four days from now (type "04", "RESERVA"/9/0000480001,
--     Renata Reserva); reserving seat 20 again retires it;
--   48002: a reservation of seat 21 whose trip (yesterday) has passed: it is no longer retired by anyone;
--   48003: a BPe ticket of seat 22 on trip 142 (Otávio Seguro), with its two vouchers beside it:
--     48004 the travel-insurance voucher (type "27", 3.50, link 11) and 48005 the re-marking fee voucher
--     (type "25", 15.00, link 9), both "VOUCHER" series 8 (numbers of their own, apart from the voucher
--     counter of 440_Numeracao.sql).
INSERT INTO MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Hora, Saida, Viagem, CodLin, Linha, Sentido,
  HorInic, HorPart, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Balsa, Pedagio, ExcBag,
  Desconto, CodAgExt, Agencia, TipoBilh, SitBilh, NomePass, NumDoc, OrgExp, Fone, Operador, TipLin)
VALUES
  (48001, '00001', '00001', 'RESERVA', '    9', '0000480001', CURRENT_DATE, '09:30:00', CURRENT_DATE + INTERVAL 4 DAY,
   CURRENT_DATE + INTERVAL 4 DAY, '1001', '1001', '1', '22:00:00', '22:00:00', '02', '20', '0002', '0005', '0002', '0005',
   172.77, 0, 5.25, 0, 0, 0, 0, '0002', '0002', '04', 'N', 'Renata Reserva', '23.456.789-1', 'SSP', '(11) 95555-0101',
   '8002', NULL),
  (48002, '00001', '00001', 'RESERVA', '    9', '0000480002', CURRENT_DATE - INTERVAL 3 DAY, '16:00:00',
   CURRENT_DATE - INTERVAL 1 DAY, CURRENT_DATE - INTERVAL 1 DAY, '1001', '1001', '1', '22:00:00', '22:00:00', '02', '21',
   '0002', '0005', '0002', '0005', 172.77, 0, 5.25, 0, 0, 0, 0, '0002', '0002', '04', 'N', 'Sérgio Atrasado',
   '34.567.890-2', 'SSP', '(11) 95555-0102', '8002', NULL),
  (48003, '00001', '00001', '       BPE', '    1', '0000480003', CURRENT_DATE, '10:15:00', CURRENT_DATE + INTERVAL 4 DAY,
   CURRENT_DATE + INTERVAL 4 DAY, '1001', '1001', '1', '22:00:00', '22:00:00', '02', '22', '0002', '0005', '0002', '0005',
   172.77, 0, 5.25, 0, 0, 0, 0, '0002', '0002', '01', 'N', 'Otávio Seguro', '45.678.901-3', 'SSP', '(11) 95555-0103',
   '8002', '3'),
  (48004, '00001', '00001', '   VOUCHER', '    8', '0000000001', CURRENT_DATE, '10:16:00', CURRENT_DATE + INTERVAL 4 DAY,
   CURRENT_DATE + INTERVAL 4 DAY, '1001', '1001', '1', '22:00:00', '22:00:00', '02', NULL, '0002', '0005', '0002', '0005',
   3.50, 0, 0, 0, 0, 0, NULL, '0002', '0002', '27', 'N', 'Otávio Seguro', '45.678.901-3', 'SSP', '(11) 95555-0103',
   '8002', '3'),
  (48005, '00001', '00001', '   VOUCHER', '    8', '0000000002', CURRENT_DATE, '10:17:00', CURRENT_DATE + INTERVAL 4 DAY,
   CURRENT_DATE + INTERVAL 4 DAY, '1001', '1001', '1', '22:00:00', '22:00:00', '02', NULL, '0002', '0005', '0002', '0005',
   15.00, 0, 0, 0, 0, 0, NULL, '0002', '0002', '25', 'N', 'Otávio Seguro', '45.678.901-3', 'SSP', '(11) 95555-0103',
   '8002', '3');
INSERT INTO MSGPA50Complemento (MSGPA50_Id, Viagem_Id, Pessoa_Id, TarifaReal, ValorTotalPago) VALUES
  (48001, 142, NULL, NULL, NULL), (48002, NULL, NULL, NULL, NULL), (48003, 142, NULL, 172.77, 178.02),
  (48004, 142, NULL, 3.50, 3.50), (48005, 142, NULL, 15.00, 15.00);
INSERT INTO PassagemVinculo (Id, Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES
  (48001, 48003, 48004, 11), (48002, 48003, 48005, 9);
