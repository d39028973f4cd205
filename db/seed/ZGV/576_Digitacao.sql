-- Open-ticket typing of the demo (ids 57601-57699): sale 57601 of the Tietê agency (0002), sold long
-- ago by caixa.campinas (60007) for a trip in 40 days at 23:55 that no schedule runs (so that no seat
-- map, cash or day report counts it), holds the outward ticket 57601 of company 00001 from São Paulo
-- (0002) to Belo Horizonte (0005) on line 1001, type "01", in no combined sale yet. An open-date
-- return ticket typed in that sale, Belo Horizonte to São Paulo, is completed as its return leg.
INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada, DataHora, Pessoa_Id_Vendedor, Usuarios_Id, DataOperacao,
  DataRegistro, HoraRegistro) VALUES
  (57601, 2, 'Venda', 1, CURRENT_DATE - INTERVAL 400 DAY + INTERVAL '11:15' HOUR_MINUTE, 60007, 60007,
   CURRENT_DATE - INTERVAL 400 DAY, CURRENT_DATE - INTERVAL 400 DAY, '11:15:00');
INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Saida, Viagem, CodLin, Linha, Sentido,
  HorInic, HorPart, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Balsa, Pedagio, ExcBag,
  CodAgExt, Agencia, TipoBilh, SitBilh, Tipo, NomePass, NumDoc, OrgExp, Hora, TipVenda, Operador) VALUES
  (57601, '00001', '00001', '       BPE', '    1', '0000057601', CURRENT_DATE - INTERVAL 400 DAY,
   CURRENT_DATE + INTERVAL 40 DAY, CURRENT_DATE + INTERVAL 40 DAY, '1001', '1001', '1', '23:55:00', '23:55:00', '06',
   '11', '0002', '0005', '0002', '0005', 119.15, 3.60, 5.25, 0, 3.50, 0, '0002', '0002', '01', 'N', '1',
   'Otávio Digitado', '57.601.001-9', 'SSP', '11:15:00', '1', '60007');
INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id) VALUES (57601, 57601, 57601);

-- Line 7576 São Paulo (0002) x Campinas (0003) of company 1, sold only through the other system: blocked
-- here, so that typing a ticket on it is refused before any fare is looked for (it has none).
INSERT INTO Linha (Id, Codigo, Descricao, Tipo, Pessoa_Id, SeccionamentoOrigem_Id, SeccionamentoDestino_Id) VALUES
  (57601, '7576', 'São Paulo x Campinas', 'Rodoviário', 1, 2, 3);
INSERT INTO ItinerarioLinhaRota (Id, Linha_Id, Descricao) VALUES (57601, 57601, 'Via Anhanguera');
INSERT INTO LinhaKmTempo (Id, ItinerarioLinhaRota_Id, ComplementoRota_Id, Sentido, KmPercurso, TempoPercurso) VALUES
  (57601, 57601, 1, 'Ida', 0, 0), (57602, 57601, 2, 'Ida', 95, 90);
INSERT INTO LinhaBloqueadaZGV (Id, Codigo) VALUES (57601, '7576');
