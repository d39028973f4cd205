-- ALP refund and requisition vouchers of the demo (ids 69101-69199), on the rows of 560_Alp.sql and
-- 630_AlpReserva.sql (trip 56001 from 0002 to 0005, line 1001 of company 00001):
--   ALP 69101 "Agência", confirmed (Numero 69101) at Tietê (0002, Id 2, active branded-card terminal
--     81001), paid 10.00 in cash and 5.00 by PIX, holding reserved ticket 69101 (seat 36):
--     TSMAlp.InserirAlpDevolucao(session, 69101, "1", "Desistência", now, now, true) answers True,
--     cancels the ticket and posts 13.00 ("Devolução") on Tietê's card; a second call answers False;
--   requisition ALP 69102 (Numero 69102), itinerary 69121 of 3 seats 0002 x 0005 on trip 56001, fare
--     90.00, with two listed passengers; sale 69101 at Belo Horizonte (Id 5) by Tiago Agente:
--     TSMAlp.GerarVoucherRequisitada(69121, 69101, "0002", "", "", form company 00001 model "BPE"
--     series 1 number 69100, false) issues vouchers 69101-69103 (the third without a name); a second
--     call answers "As passagens desta ALP já foram emitidas.".
INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Hora, Saida, Viagem, CodLin, Linha,
  Sentido, HorInic, HorPart, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Balsa, Pedagio,
  ExcBag, Desconto, CodAgExt, Agencia, TipoBilh, SitBilh, NomePass, NumDoc, OrgExp, Fone, Operador, TipLin) VALUES
  (69101, '00001', '00001', '   RESERVA', '    9', '0000691001', CURRENT_DATE, '10:05:00', CURRENT_DATE + INTERVAL 120 DAY,
   CURRENT_DATE + INTERVAL 120 DAY, '1001', '1001', '1', '08:00:00', '08:00:00', '01', '36', '0002', '0005', '0002',
   '0005', 15.00, 0, 0, 0, 0, 0, 0, '0002', '0002', '03', 'N', 'Duda Desiste', '69.101.001-1', 'SSP',
   '(11) 96910-0001', '8002', NULL);

INSERT INTO ALP (Id, Tipo, Informatizada, Numero, Idoso, DataOperacao, DataRegistro, HoraRegistro, Confirmada,
  Seccionamento_Id_AgenciaEmitente, Seccionamento_Id_AgenciaDestino, Pessoa_Id_AgenteEmitente, Pessoa_Id_Cliente,
  Pessoa_Nome_Destino, DataValidade, ValorDespesa, ValorDinheiro, ValorDesconto, Obs) VALUES
  (69101, 'Agência', 1, 69101, 0, CURRENT_DATE, CURRENT_DATE, '10:00:00', 1, 2, 5, 801, 42001, 'Duda Desiste',
   CURRENT_DATE + INTERVAL 90 DAY, 0, 10, 0, 'Para devolver'),
  (69102, 'Requisitada', 1, 69102, 0, CURRENT_DATE, CURRENT_DATE, '10:30:00', 1, 2, 5, 801, 42001, 'Equipe contratada',
   CURRENT_DATE + INTERVAL 90 DAY, 0, 0, 0, 'Três assentos requisitados');
INSERT INTO PlanoAcerto (Id, Planopagto_Id, Valor) VALUES (69101, 10, 10.00), (69102, 39, 5.00);
INSERT INTO ALPPlanoAcerto (ALP_Id, PlanoAcerto_Id) VALUES (69101, 69101), (69101, 69102);
INSERT INTO ALPPassagem (Id, ALP_Id, Quantidade, Seccionamento_Id_Origem, Seccionamento_Id_Destino, Viagem_Id, Tarifa,
  Seguro, TaxaEmbarque) VALUES (69111, 69101, 1, 2, 5, 56001, 15.00, 0, 0), (69121, 69102, 3, 2, 5, 56001, 90.00, 0, 0);
INSERT INTO AlpPassagemRecurso (Id, AlpPassagem_Id, Seccionamento_Id_Embarque, Seccionamento_Id_Desembarque) VALUES
  (69111, 69111, 2, 5), (69121, 69121, 2, 5);
INSERT INTO ALPPassagemReserva (Id, ALPPassagem_Id, MSGPA50_Id, DataReserva) VALUES
  (69111, 69111, 69101, TIMESTAMP(CURRENT_DATE, '10:05:00'));
INSERT INTO AlpRequisitadaPassageiro (Id, AlpPassagem_Id, Nome, NumDoc, OrgExp, DataNascimento) VALUES
  (69121, 69121, 'Rosa Requisitada', '69.121.001-1', 'SSP', '1985-05-05'),
  (69122, 69121, 'Raul Requisitado', '69.121.002-2', 'SSP', '1979-07-07');

INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada, DataHora, Pessoa_Id_Vendedor, DataOperacao) VALUES
  (69101, 5, 'Venda', 0, NOW(), 801, CURRENT_DATE);
