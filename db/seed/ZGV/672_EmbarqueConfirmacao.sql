-- An open agency boarding with seatless and seated tickets, for the boarding confirmation of docs/demo.md:
--   Viagem 67201: an extra 08:00 trip of schedule 1 (line 1001, 0002 x 0005) in thirty-one days, past
--     the demo's week of trips, so that no search or seat count of the other sections sees it.
--   Embarque 67201: open at the Tietê agency (id 2) for that trip, opened twenty minutes ago by user 81
--     (demo.agente, employee 8002); its latest situation is that user's lock ("Bloqueado") of ten
--     minutes ago.
--   MyOrb.MSGPA50 of that trip, company 00001, model BPE, series 1, boarding at 0002 for 0005:
--     67201 Lia Campos, no seat, with her lap child 67202 Theo Campos ("08", no seat; a link of type 2);
--     67203 Rui Prado, seat 12, with his travel-insurance voucher 67204 (model VOUCHER, no seat; a link
--       of type 11; policy 67204 in force);
--     67205 Nina Prado, no seat.
INSERT INTO Viagem (Id, Horario_Id, DataSaida, HoraSaida, Tipo, TipoVeiculo_Id, MapaPoltrona_Id, Confirmado) VALUES
  (67201, 1, CURRENT_DATE + INTERVAL 31 DAY, '08:00:00', 'Extra', 1, 1, 1);
INSERT INTO Embarque (Id, Agencia_Id, Viagem_Id, UsuarioAbertura_Id, Tipo, DataHoraAbertura) VALUES
  (67201, 2, 67201, 81, 'Agência', Func_HoraLocalSecc(2, NOW()) - INTERVAL 20 MINUTE);
INSERT INTO EmbarqueSituacao (Id, Embarque_Id, Usuario_Id, Situacao, Obs, DataHoraRegistro) VALUES
  (67201, 67201, 81, 'Bloqueado', 'Gerado automaticamente pelo ZGV XE.', Func_HoraLocalSecc(2, NOW()) - INTERVAL 10 MINUTE);
INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Saida, Viagem, CodLin, Linha, Sentido,
  HorInic, HorPart, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, CodAgExt, Agencia, TipoBilh, SitBilh,
  NomePass, Operador)
SELECT t.Id, '00001', '00001', LPAD(t.Modelo, 10, ' '), '    1', LPAD(t.Id, 10, '0'),
  CURRENT_DATE - INTERVAL 1 DAY + INTERVAL '10:00' HOUR_MINUTE, CURRENT_DATE + INTERVAL 31 DAY,
  CURRENT_DATE + INTERVAL 31 DAY, '1001', '1001', '1', '08:00:00', '08:00:00', '06', t.Poltrona, '0002', '0005', '0002',
  '0005', t.Tarifa, '0002', '0002', t.TipoBilh, 'N', t.NomePass, '8002'
FROM (SELECT 67201 AS Id, 'BPE' AS Modelo, NULL AS Poltrona, 172.77 AS Tarifa, '01' AS TipoBilh, 'Lia Campos' AS NomePass
      UNION ALL SELECT 67202, 'BPE', NULL, 0, '08', 'Theo Campos'
      UNION ALL SELECT 67203, 'BPE', '12', 172.77, '01', 'Rui Prado'
      UNION ALL SELECT 67204, 'VOUCHER', NULL, 4.50, '01', 'Rui Prado'
      UNION ALL SELECT 67205, 'BPE', NULL, 172.77, '01', 'Nina Prado') t;
INSERT INTO MyOrb.PassagemVinculo (Id, Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES
  (67201, 67201, 67202, 2), (67202, 67203, 67204, 11);
INSERT INTO SeguroViagemPassagem (Id, Passagem_Id, ValorReferencia) VALUES (67204, 67204, 172.77);
