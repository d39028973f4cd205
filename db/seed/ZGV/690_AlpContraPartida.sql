-- An agency ALP to close, with its card receipts (ids 69051-69059):
--   ALP 69051 "Agência" of Marta Cliente (42001), issued at Campinas (0003, Id 3) and confirmed, carries
--   30.00 in cash and a fee of 2.00, to be collected at Tietê (0002, Id 2), whose branded-card terminal
--   81001 is active. Its one itinerary (0003 to 0005, one seat at 55.00) has been issued as ticket 69051;
--   ticket 69052 is still reserved for it. TSMAlp.GerarContraPartida(69051, 801, 2, 60001, true, …)
--   closes it: one counterpart, a "Devolução" of 28.00 on terminal 81001, a history note on ticket
--   69052 and the reservation released; a second call changes nothing.
--   Its card settlement 69051 (plan 69051) holds a two-copy receipt, printed as the lines P1 … P51 of
--   TSMAlp.ImprimirConfirmacaoAlp(69051).
--   The payment-link settings of 304_LinkAntiFraude.sql point at a dead local port:
--   TSMAlp.GerarLinkDePagamento fails with the connection's own message and stores nothing.
INSERT INTO ALP (Id, Tipo, Informatizada, Numero, Idoso, DataOperacao, DataRegistro, HoraRegistro, Confirmada,
  Seccionamento_Id_AgenciaEmitente, Seccionamento_Id_AgenciaDestino, Pessoa_Id_AgenteEmitente, Pessoa_Id_Cliente,
  Pessoa_Nome_Destino, DataValidade, ValorDespesa, ValorDinheiro, Obs) VALUES
  (69051, 'Agência', 1, 69051, 0, CURRENT_DATE - INTERVAL 3 DAY, CURRENT_DATE - INTERVAL 3 DAY, '09:00:00', 1, 3, 2, 801,
   42001, 'Marta Cliente', CURRENT_DATE + INTERVAL 60 DAY, 2.00, 30.00, 'A fechar');
INSERT INTO ALPPassagem (Id, ALP_Id, Quantidade, Tarifa, TaxaEmbarque, Seguro, Seccionamento_Id_Origem,
  Seccionamento_Id_Destino) VALUES (69051, 69051, 1, 50.00, 5.00, 0, 3, 5);
INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Viagem, HorPart, Poltrona, CodOrig,
  CodDes, Tarifa, Seguro, TaxaEmb, Balsa, Pedagio, Agencia, TipoBilh, SitBilh, NomePass) VALUES
  (69051, '00001', '00001', '   VOUCHER', '    1', '0000069051', CURRENT_DATE - INTERVAL 1 DAY, CURRENT_DATE,
   '08:00:00', '07', '0003', '0005', 50.00, 0, 5.00, 0, 0, '0002', '03', 'N', 'Marta Cliente'),
  (69052, '00001', '00001', '   VOUCHER', '    1', '0000069052', CURRENT_DATE - INTERVAL 3 DAY, CURRENT_DATE,
   '08:00:00', '07', '0003', '0005', 50.00, 0, 5.00, 0, 0, '0003', '03', 'S', 'Marta Cliente');
INSERT INTO ALPPassagemEmitida (Id, ALPPassagem_Id, MSGPA50_Id) VALUES (69051, 69051, 69051);
INSERT INTO ALPPassagemReserva (Id, ALPPassagem_Id, MSGPA50_Id, NumAlp, DataReserva) VALUES
  (69051, 69051, 69052, '69051', CURRENT_DATE - INTERVAL 3 DAY);
INSERT INTO PlanoAcerto (Id, Planopagto_Id, Valor) VALUES (69051, 14, 55.00);
INSERT INTO ALPPlanoAcerto (ALP_Id, PlanoAcerto_Id) VALUES (69051, 69051);
INSERT INTO AcertoTEF (Id, Comprovante1Via, Comprovante2Via, Valor) VALUES
  (69051, 'VIA CLIENTE\nCREDITO A VISTA 55,00', 'Mensagem de\n{2a VIA-ESTABELECIMENTO}\nCREDITO A VISTA 55,00\n\nfinal de cupom!', 55.00);
INSERT INTO PlanoAcertoTEF (Id, PlanoAcerto_Id, AcertoTEF_Id) VALUES (69051, 69051, 69051);
