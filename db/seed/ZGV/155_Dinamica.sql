-- Demo rows of dynamic pricing and the benefit adjustments of the fare.
--   Trip 131 (schedule 1, the own-rule schedule, 08:00 three days from the load day) carries 28 of its
--     46 seats sold over overlapping legs (MyOrb/155_Dinamica.sql): priced on the own rule, each seat's
--     reuse class on a leg comes from Proc_ConsAproveitamentoPoltrona2.
--   VendaBilhete 51001: a confirmed promotional action of 15 % that keeps the passenger's resource
--     discounts (TipoBilhete 28).
--   Horario 51001: line 1001 at 14:00 (type 2, map 2) that sells senior seats (VendaMelhorIdade 1),
--     its trip 51001 two days from the load day, and the date rule of senior sale RegrasPorData 51001
--     for the next 60 days (Vigencia 51001).
INSERT INTO VendaBilhete (Id, TipoBilhete_Id, MenuVendaTipo, Confirmado, DataInicial, DescontoTipo, DescontoValor,
  PermitirAplicarDesconto, PermitirDescontoFaixaEtaria, BilheteMensagem) VALUES
  (51001, 28, 'Menu como Ação Promocional', 1, '2026-01-01', 'Percentual', 15, 1, 0, 'Aniversariante: 15% de desconto');

INSERT INTO Horario (Id, Linha_Id, HoraSaida, Sentido, Tipo, TipoVeiculo_Id, MapaPoltrona_Id, Seccionamento_Id_Referencia,
  Confirmado, VendaMultiplasTarifas, VendaMelhorIdade) VALUES
  (51001, 1, '14:00:00', 'Ida', 'Normal', 2, 2, 2, 1, 0, 1);
INSERT INTO HorarioItem (Id, Horario_Id, ComplementoRota_Id, TempoTotal)
  SELECT 51010 + k.ComplementoRota_Id, 51001, k.ComplementoRota_Id, k.TempoPercurso FROM LinhaKmTempo k
   WHERE k.ItinerarioLinhaRota_Id = 1 AND k.Sentido = 'Ida';
INSERT INTO HorarioItemDetalhe (Id, HorarioItem_Id, Vigencia_Id) SELECT Id, Id, 400 FROM HorarioItem WHERE Horario_Id = 51001;
INSERT INTO HorarioFrequencia (Id, Horario_Id, Frequencia_Id) VALUES (51001, 51001, 1);
INSERT INTO Viagem (Id, Horario_Id, DataSaida, HoraSaida, Tipo, TipoVeiculo_Id, MapaPoltrona_Id, Confirmado) VALUES
  (51001, 51001, CURRENT_DATE + INTERVAL 2 DAY, '14:00:00', 'Normal', 2, 2, 1);
INSERT INTO ViagemItem (Id, Viagem_Id, ComplementoRota_Id, TempoTotal, Ativa)
  SELECT 51100 + i.ComplementoRota_Id, 51001, i.ComplementoRota_Id, i.TempoTotal, 1 FROM HorarioItem i WHERE i.Horario_Id = 51001;
INSERT INTO ViagemVeiculo (Id, ViagemItem_Id, Veiculo_Id) VALUES (51101, 51101, 2);
INSERT INTO Vigencia (Id, DataInicial, DataFinal) VALUES (51001, CURRENT_DATE, CURRENT_DATE + INTERVAL 60 DAY);
INSERT INTO RegrasPorData (Id, Descricao, Tipo, TipoBloqueio) VALUES (51001, 'Venda de melhor idade', 6, 3);
INSERT INTO RegrasPorDataVigencia (RegrasPorData_Id, Vigencia_Id) VALUES (51001, 51001);
INSERT IGNORE INTO Parametro (Nome, Valor) VALUES ('MelhorIdadeDescontoPercentual', '50');
