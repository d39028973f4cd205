-- Pre-paid travel vouchers (ALP) of the demo, issued at the Tietê agency (id 2, 0002) by Tiago Agente
-- (Pessoa 801, employee 8002) for Belo Horizonte (id 5, 0005); the fee bands, the validity window and the
-- manual ALP's form are in 566_AlpConfirmacao.sql. Money columns hold four decimals.
--
--   Viagem 56001: schedule 1 (Ida 08:00) 120 days from the load day; Viagem 56002: schedule 3 (Volta
--     09:00 from 0005) 127 days from the load day (ViagemItem Viagem_Id*10 + n); far beyond the
--     90 days of PrazoValidadeALP, so that the validity of an ALP on them follows its last trip.
--   ALP 56001 "Agência", pending (Numero 0), customer 42001 Marta Cliente, collector typed (Bruno
--     Viajante), cash 20.00, fee 6.00, discount 5.00, paid in cash (ALPPlanoAcerto 56001, PlanoAcerto
--     56001, 471.44), validity 90 days from the load day:
--       itinerary 56011: 2 seats 0002 x 0005 on trip 56001, fare 172.77, insurance 3.50, boarding fee
--         5.25, toll (type 4) 4.30, discounts "Efetivo" 10.00, "Limite" 8.00 ("Líquida"), "Recurso"
--         6.00: (172.77 + 3.50 + 5.25 + 4.30 - 24.00) x 2 = 323.64; reservation 56011 of ticket 56001
--         (seat 30, "RESERVA"/9/0000560001, Bruno Viajante);
--       itinerary 56012: 1 seat 0005 x 0002 on trip 56002, fare 120.00, boarding fee 4.00, ferry
--         (type 3) 2.80: 126.80; passenger Bruno Viajante (AlpPassagemPassageiro 56012);
--       passages 450.44, total 20.00 + 450.44 + 6.00 - 5.00 = 471.44.
--   ALP 56002 "Agência", senior (Idoso), confirmed (Numero 56002), collector Pessoa 56003 Teresa Lima:
--     itinerary 56021: 1 seat 0002 x 0005 on trip 56001, fare 172.77, boarding fee 5.25, toll 4.30,
--     "Efetivo" discount 86.385 (half the fare): (172.77 - 86.385) + 5.25 + 4.30 = 95.935, 95.94 rounded;
--     passenger Teresa Lima (AlpPassagemPassageiro 56021).
--   ALP 56003 "Televenda", confirmed yesterday (Numero 56003): itinerary 56031, 1 seat 0002 x 0005 on
--     trip 56001, fare 172.77, boarding fee 5.25; reservation 56031 of ticket 56002 (seat 31, Sofia
--     Televenda), passenger Sofia Televenda (AlpPassagemPassageiro 56031); checked in today at 08:30
--     (AlpPassagemCheckin 56031, Status 0).
--   ALP 56004 "Televenda", pending (Numero 0), not paid: itinerary 56041, 1 seat 0002 x 0005 on trip
--     56001, fare 172.77, boarding fee 5.25 (178.02); reservation 56041 of ticket 56003 (seat 32, Paula
--     Televenda) and no passenger yet.
--   ALP 56005 "Agência", manual (Informatizada 0), confirmed (Numero 56005): itinerary 56051, 1 seat
--     0002 x 0005 on trip 56001, fare 172.77, boarding fee 5.25; its form (AlpManual 56610) is in
--     566_AlpConfirmacao.sql.
--   Every itinerary has its boarding and alighting row (AlpPassagemRecurso = its id), at its origin
--     and destination.
INSERT INTO Viagem (Id, Horario_Id, DataSaida, HoraSaida, Tipo, TipoVeiculo_Id, MapaPoltrona_Id, Confirmado)
  SELECT 56001, Id, CURRENT_DATE + INTERVAL 120 DAY, HoraSaida, 'Normal', TipoVeiculo_Id, MapaPoltrona_Id, 1
    FROM Horario WHERE Id = 1
  UNION ALL
  SELECT 56002, Id, CURRENT_DATE + INTERVAL 127 DAY, HoraSaida, 'Normal', TipoVeiculo_Id, MapaPoltrona_Id, 1
    FROM Horario WHERE Id = 3;
INSERT INTO ViagemItem (Id, Viagem_Id, ComplementoRota_Id, TempoTotal, Ativa)
  SELECT v.Id * 10 + i.Id - v.Horario_Id * 10, v.Id, i.ComplementoRota_Id, i.TempoTotal, 1
    FROM Viagem v JOIN HorarioItem i ON i.Horario_Id = v.Horario_Id
   WHERE v.Id IN (56001, 56002);

INSERT INTO ALP (Id, Tipo, Informatizada, Numero, Idoso, DataOperacao, DataRegistro, HoraRegistro, Confirmada,
  Seccionamento_Id_AgenciaEmitente, Seccionamento_Id_AgenciaDestino, Pessoa_Id_AgenteEmitente, Pessoa_Id_Cliente,
  Pessoa_Id_Destino, Pessoa_Docto_Destino, Pessoa_Nome_Destino, Pessoa_Telefone_Destino, DataValidade,
  ValorDespesa, ValorDinheiro, ValorDesconto, Obs) VALUES
  (56001, 'Agência', 1, 0, 0, CURRENT_DATE, CURRENT_DATE, '10:00:00', 0, 2, 5, 801, 42001,
   NULL, '56.001.002-3', 'Bruno Viajante', '(31) 95600-0001', CURRENT_DATE + INTERVAL 90 DAY, 6.00, 20.00, 5.00,
   'Ida e volta'),
  (56002, 'Agência', 1, 56002, 1, CURRENT_DATE, CURRENT_DATE, '10:30:00', 1, 2, 5, 801, NULL,
   56003, NULL, NULL, NULL, CURRENT_DATE + INTERVAL 90 DAY, 0, 0, 0, 'Idosa'),
  (56003, 'Televenda', 1, 56003, 0, CURRENT_DATE - INTERVAL 1 DAY, CURRENT_DATE - INTERVAL 1 DAY, '15:00:00', 1, 2,
   5, 801, 42001, NULL, NULL, 'Sofia Televenda', '(11) 95600-0003', CURRENT_DATE + INTERVAL 89 DAY, 0, 0, 0,
   'Venda por telefone'),
  (56004, 'Televenda', 1, 0, 0, CURRENT_DATE, CURRENT_DATE, '09:00:00', 0, 2, 5, 801, 42001, NULL, NULL,
   'Paula Televenda', '(11) 95600-0004', CURRENT_DATE + INTERVAL 90 DAY, 0, 0, 0, 'Venda por telefone'),
  (56005, 'Agência', 0, 56005, 0, CURRENT_DATE, CURRENT_DATE, '11:00:00', 1, 2, 5, 801, NULL,
   NULL, NULL, 'Caio Manual', NULL, CURRENT_DATE + INTERVAL 90 DAY, 0, 0, 0, 'Formulário manual');

INSERT INTO ALPPassagem (Id, ALP_Id, Quantidade, Seccionamento_Id_Origem, Seccionamento_Id_Destino, Viagem_Id, Tarifa,
  Seguro, TaxaEmbarque) VALUES
  (56011, 56001, 2, 2, 5, 56001, 172.77, 3.50, 5.25),
  (56012, 56001, 1, 5, 2, 56002, 120.00, 0, 4.00),
  (56021, 56002, 1, 2, 5, 56001, 172.77, 0, 5.25),
  (56031, 56003, 1, 2, 5, 56001, 172.77, 0, 5.25),
  (56041, 56004, 1, 2, 5, 56001, 172.77, 0, 5.25),
  (56051, 56005, 1, 2, 5, 56001, 172.77, 0, 5.25);
INSERT INTO AlpPassagemRecurso (Id, AlpPassagem_Id, Seccionamento_Id_Embarque, Seccionamento_Id_Desembarque) VALUES
  (56011, 56011, 2, 5), (56012, 56012, 5, 2), (56021, 56021, 2, 5), (56031, 56031, 2, 5), (56041, 56041, 2, 5), (56051, 56051, 2, 5);
INSERT INTO ALPPassagemDesconto (Id, ALPPassagem_Id, Tipo, TipoTarifa, Valor) VALUES
  (56011, 56011, 'Efetivo', 'Cheia', 10.00), (56012, 56011, 'Limite', 'Líquida', 8.00),
  (56013, 56011, 'Recurso', 'Cheia', 6.00), (56021, 56021, 'Efetivo', 'Cheia', 86.385);
INSERT INTO ALPPassagemAdicional (Id, ALPPassagem_Id, TipoAdicionalTarifa_Id, Valor) VALUES
  (56011, 56011, 4, 4.30), (56012, 56012, 3, 2.80), (56021, 56021, 4, 4.30);
INSERT INTO AlpPassagemPassageiro (Id, AlpPassagem_Id, CPF, Nome, OrgExp, NumDoc, DataNascimento, Telefone) VALUES
  (56012, 56012, NULL, 'Bruno Viajante', 'SSP', '56.001.002-3', NULL, '(31) 95600-0001'),
  (56021, 56021, '39053344705', 'Teresa Lima', 'SSP', '56.003.001-2', '1965-03-14', NULL),
  (56031, 56031, NULL, 'Sofia Televenda', 'SSP', '56.003.003-1', NULL, '(11) 95600-0003');

-- The three reserved tickets (schedule 1, category 01), at agency 0002.
INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Hora, Saida, Viagem, CodLin, Linha,
  Sentido, HorInic, HorPart, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Balsa, Pedagio,
  ExcBag, Desconto, CodAgExt, Agencia, TipoBilh, SitBilh, NomePass, NumDoc, OrgExp, Fone, Operador, TipLin) VALUES
  (56001, '00001', '00001', 'RESERVA', '    9', '0000560001', CURRENT_DATE, '10:05:00', CURRENT_DATE + INTERVAL 120 DAY,
   CURRENT_DATE + INTERVAL 120 DAY, '1001', '1001', '1', '08:00:00', '08:00:00', '01', '30', '0002', '0005', '0002',
   '0005', 172.77, 3.50, 5.25, 0, 4.30, 0, 0, '0002', '0002', '03', 'N', 'Bruno Viajante', '56.001.002-3', 'SSP',
   '(31) 95600-0001', '8002', NULL),
  (56002, '00001', '00001', 'RESERVA', '    9', '0000560002', CURRENT_DATE - INTERVAL 1 DAY, '15:05:00',
   CURRENT_DATE + INTERVAL 120 DAY, CURRENT_DATE + INTERVAL 120 DAY, '1001', '1001', '1', '08:00:00', '08:00:00', '01',
   '31', '0002', '0005', '0002', '0005', 172.77, 0, 5.25, 0, 0, 0, 0, '0002', '0002', '12', 'N', 'Sofia Televenda',
   '56.003.003-1', 'SSP', '(11) 95600-0003', '8002', NULL),
  (56003, '00001', '00001', 'RESERVA', '    9', '0000560003', CURRENT_DATE, '09:05:00', CURRENT_DATE + INTERVAL 120 DAY,
   CURRENT_DATE + INTERVAL 120 DAY, '1001', '1001', '1', '08:00:00', '08:00:00', '01', '32', '0002', '0005', '0002',
   '0005', 172.77, 0, 5.25, 0, 0, 0, 0, '0002', '0002', '12', 'N', 'Paula Televenda', NULL, NULL, '(11) 95600-0004',
   '8002', NULL);
INSERT INTO ALPPassagemReserva (Id, ALPPassagem_Id, MSGPA50_Id, DataReserva) VALUES
  (56011, 56011, 56001, TIMESTAMP(CURRENT_DATE, '10:05:00')),
  (56031, 56031, 56002, TIMESTAMP(CURRENT_DATE - INTERVAL 1 DAY, '15:05:00')),
  (56041, 56041, 56003, TIMESTAMP(CURRENT_DATE, '09:05:00'));
INSERT INTO AlpPassagemCheckin (Id, ALPPassagemItinerario_Id, ALPPassagem_Id, DataHoraCheckIn, Status) VALUES
  (56031, 56031, 56031, TIMESTAMP(CURRENT_DATE, '08:30:00'), 0);

INSERT INTO PlanoAcerto (Id, Planopagto_Id, Valor, ValorPago, PessoaEmpresa_Id) VALUES (56001, 10, 471.44, 471.44, 1);
INSERT INTO ALPPlanoAcerto (Id, ALP_Id, PlanoAcerto_Id) VALUES (56001, 56001, 56001);
