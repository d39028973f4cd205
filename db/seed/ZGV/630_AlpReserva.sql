-- ALP seats of the demo, on the rows of 560_Alp.sql (trip 56001: schedule 1, 08:00 "Ida" from 0002 to
-- 0005, 120 days from the load day; line 1001 of company 00001; category 01):
--   reserved ticket 63001 (model "   RESERVA", seat 33, Carlos Reservado), not yet linked to any ALP:
--     the point of sale records it as an itinerary of ALP 56001;
--   ALP 63002 "Agência", confirmed (Numero 63002), issued at 0002 by Tiago Agente for 0005, customer
--     42001 Marta Cliente, collector typed Helena Atendida: itinerary 63021, 2 seats 0002 x 0005 on trip
--     56001, fare 172.77, boarding fee 5.25, holding reservation 63021 of ticket 63002 (seat 34, priced:
--     fare 172.77, boarding fee 5.25) and reservation 63022 of ticket 63003 (seat 35, fare-less);
--   sale 63001 at Belo Horizonte (id 5, 0005) by Tiago Agente (employee 8002);
--   pre-printed form 63 of product 58002 (company 00001, model BPM, series 1) in stock at 0005.
INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Hora, Saida, Viagem, CodLin, Linha,
  Sentido, HorInic, HorPart, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Balsa, Pedagio,
  ExcBag, Desconto, CodAgExt, Agencia, TipoBilh, SitBilh, NomePass, NumDoc, OrgExp, Fone, Operador, TipLin) VALUES
  (63001, '00001', '00001', '   RESERVA', '    9', '0000630001', CURRENT_DATE, '11:05:00', CURRENT_DATE + INTERVAL 120 DAY,
   CURRENT_DATE + INTERVAL 120 DAY, '1001', '1001', '1', '08:00:00', '08:00:00', '01', '33', '0002', '0005', '0002',
   '0005', 0, 0, 0, 0, 0, 0, 0, '0002', '0002', '03', 'N', 'Carlos Reservado', '63.001.001-1', 'SSP',
   '(11) 96300-0001', '8002', NULL),
  (63002, '00001', '00001', '   RESERVA', '    9', '0000630002', CURRENT_DATE, '11:10:00', CURRENT_DATE + INTERVAL 120 DAY,
   CURRENT_DATE + INTERVAL 120 DAY, '1001', '1001', '1', '08:00:00', '08:00:00', '01', '34', '0002', '0005', '0002',
   '0005', 172.77, 0, 5.25, 0, 0, 0, 0, '0002', '0002', '03', 'N', 'Helena Atendida', '63.002.001-2', 'SSP',
   '(31) 96300-0002', '8002', NULL),
  (63003, '00001', '00001', '   RESERVA', '    9', '0000630003', CURRENT_DATE, '11:15:00', CURRENT_DATE + INTERVAL 120 DAY,
   CURRENT_DATE + INTERVAL 120 DAY, '1001', '1001', '1', '08:00:00', '08:00:00', '01', '35', '0002', '0005', '0002',
   '0005', 0, 0, 0, 0, 0, 0, 0, '0002', '0002', '03', 'N', 'Igor Atendido', '63.002.002-3', 'SSP',
   '(31) 96300-0003', '8002', NULL);

INSERT INTO ALP (Id, Tipo, Informatizada, Numero, Idoso, DataOperacao, DataRegistro, HoraRegistro, Confirmada,
  Seccionamento_Id_AgenciaEmitente, Seccionamento_Id_AgenciaDestino, Pessoa_Id_AgenteEmitente, Pessoa_Id_Cliente,
  Pessoa_Nome_Destino, Pessoa_Telefone_Destino, DataValidade, ValorDespesa, ValorDinheiro, ValorDesconto, Obs) VALUES
  (63002, 'Agência', 1, 63002, 0, CURRENT_DATE, CURRENT_DATE, '11:20:00', 1, 2, 5, 801, 42001, 'Helena Atendida',
   '(31) 96300-0002', CURRENT_DATE + INTERVAL 90 DAY, 0, 0, 0, 'Dois assentos reservados');
INSERT INTO ALPPassagem (Id, ALP_Id, Quantidade, Seccionamento_Id_Origem, Seccionamento_Id_Destino, Viagem_Id, Tarifa,
  Seguro, TaxaEmbarque) VALUES (63021, 63002, 2, 2, 5, 56001, 172.77, 0, 5.25);
INSERT INTO AlpPassagemRecurso (Id, AlpPassagem_Id, Seccionamento_Id_Embarque, Seccionamento_Id_Desembarque) VALUES
  (63021, 63021, 2, 5);
INSERT INTO ALPPassagemReserva (Id, ALPPassagem_Id, MSGPA50_Id, DataReserva) VALUES
  (63021, 63021, 63002, TIMESTAMP(CURRENT_DATE, '11:10:00')),
  (63022, 63021, 63003, TIMESTAMP(CURRENT_DATE, '11:15:00'));

INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada, DataHora, Pessoa_Id_Vendedor, DataOperacao) VALUES
  (63001, 5, 'Venda', 0, NOW(), 801, CURRENT_DATE);

INSERT INTO EntradaEstoque (Id, Seccionamento_Id, DataEntrada, HoraEntrada, Confirmada) VALUES
  (63001, 5, CURRENT_DATE - INTERVAL 5 DAY, '09:00:00', 1);
INSERT INTO EntradaEstoqueItem (Id, EntradaEstoque_Id, Produto_Id, NumeroInicial, NumeroFinal, DataValidade) VALUES
  (63001, 63001, 58002, 60, 69, NULL);
INSERT INTO ProdutoIndividual (Id, Produto_Id, Numero, Seccionamento_Id, EntradaEstoque_Id, EmTransito, Cancelado) VALUES
  (63001, 58002, 63, 5, 63001, 0, 0);
