-- Demo rows of the ticket-operations module (TSMPassagem), all on trip 161 of line 1001 (08:00, six
-- days from the load day, 0002 São Paulo to 0005 Belo Horizonte), so that no other demo sale meets them.
--   Seats to reserve: seat 21 is free; lock 68301 holds seat 22 for SAT601 at 0002 (send
--     Semaforo_Id 68301 to release it; a lock counts for "TempoMarcacaoPoltrona" minutes from the load).
--   A reservation to take over: 68301, a sale reservation (RESERVA/99999, type "04") of seat 20,
--     0002 to 0005; Executar with PodeSobreporReserva retires it ("S") and notes it.
--   Boardings for the summaries: 68302..68305 in force (types 01, 01, 06, 14; 0002-0005, 0002-0003,
--     0003-0005, 0002-0005) and 68306, a voucher boarded at 0002 (boarding 68301) from which the
--     BPe 68307 was issued (emission link 68301).
INSERT INTO MyOrb.MSGPA90 (Id, Agencia, Agente, CodLin, Saida, HorInic, Sentido, CodOrig, CodDes, CodEmb, Desemb,
  Poltrona, dGrav, cHoraGr)
  VALUES (68301, '0002', 'SAT601', '1001', CURRENT_DATE + INTERVAL 6 DAY, '08:00', '1', '0002', '0005', '0002', '0005',
          22, CURRENT_DATE, CURRENT_TIME);
INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Saida, Viagem, CodLin, Linha, Sentido,
  HorInic, HorPart, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, TaxaEmb, CodAgExt, Agencia, TipoBilh,
  SitBilh, NomePass)
  VALUES
  (68301, '00001', '00001', '   RESERVA', '99999', '0000068301', CURRENT_DATE, CURRENT_DATE + INTERVAL 6 DAY,
   CURRENT_DATE + INTERVAL 6 DAY, '1001', '1001', '1', '08:00', '08:00', '06', '20', '0002', '0005', '0002', '0005',
   0, 0, '0002', '0002', '04', 'N', 'PAULO REIS'),
  (68302, '00001', '00001', '        BP', '    1', '0000068302', CURRENT_DATE, CURRENT_DATE + INTERVAL 6 DAY,
   CURRENT_DATE + INTERVAL 6 DAY, '1001', '1001', '1', '08:00', '08:00', '06', '30', '0002', '0005', '0002', '0005',
   172.77, 5.25, '0002', '0002', '01', 'N', 'ANA LIMA'),
  (68303, '00001', '00001', '        BP', '    1', '0000068303', CURRENT_DATE, CURRENT_DATE + INTERVAL 6 DAY,
   CURRENT_DATE + INTERVAL 6 DAY, '1001', '1001', '1', '08:00', '08:00', '06', '31', '0002', '0005', '0002', '0003',
   40.00, 5.25, '0002', '0002', '01', 'N', 'BRUNO COSTA'),
  (68304, '00001', '00001', '        BP', '    1', '0000068304', CURRENT_DATE, CURRENT_DATE + INTERVAL 6 DAY,
   CURRENT_DATE + INTERVAL 6 DAY, '1001', '1001', '1', '08:00', '09:30', '06', '32', '0002', '0005', '0003', '0005',
   0, 0, '0003', '0003', '06', 'N', 'CARLA DIAS'),
  (68305, '00001', '00001', '        BP', '    1', '0000068305', CURRENT_DATE, CURRENT_DATE + INTERVAL 6 DAY,
   CURRENT_DATE + INTERVAL 6 DAY, '1001', '1001', '1', '08:00', '08:00', '06', '33', '0002', '0005', '0002', '0005',
   172.77, 5.25, '0002', '0002', '14', 'N', 'DAVI MOURA'),
  (68306, '00001', '00001', '   VOUCHER', '    1', '0000068306', CURRENT_DATE, CURRENT_DATE + INTERVAL 6 DAY,
   CURRENT_DATE + INTERVAL 6 DAY, '1001', '1001', '1', '08:00', '08:00', '06', '34', '0002', '0005', '0002', '0005',
   172.77, 5.25, '0002', '0002', '01', 'S', 'ELISA ROCHA'),
  (68307, '00001', '00001', '       BPE', '    3', '0000068307', CURRENT_DATE, CURRENT_DATE + INTERVAL 6 DAY,
   CURRENT_DATE + INTERVAL 6 DAY, '1001', '1001', '1', '08:00', '08:00', '06', '34', '0002', '0005', '0002', '0005',
   172.77, 5.25, '0002', '0002', '01', 'N', 'ELISA ROCHA');
INSERT INTO MyOrb.PassagemVinculo (Id, Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES (68301, 68306, 68307, 10);
INSERT INTO Embarque (Id, Agencia_Id, Viagem_Id) VALUES (68301, 2, 161);
INSERT INTO EmbarqueItem (Id, Embarque_Id, MSGPA50_Id, DataHoraEmbarque)
  VALUES (68301, 68301, 68306, TIMESTAMP(CURRENT_DATE + INTERVAL 6 DAY, '07:40:00'));
