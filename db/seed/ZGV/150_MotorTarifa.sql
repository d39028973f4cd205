-- Demo rows of the fare engine (TSMPrecificacao.BuscarTarifaDescontoV1 and BuscarTarifaDesconto).
--
-- Ids for other seed files and tests (range 50000-50999):
--   Trip 121 (schedule 1, the day after tomorrow, 08:00): own rule 50 of Precificacao/150_MotorTarifa.sql,
--     28 of its 46 seats sold over overlapping legs (MyOrb/150_MotorTarifa.sql).
--   Horario 50001: line 1001 "Ida" 14:00, convencional (type 3, category 01), map 2; it sells senior
--     seats (VendaMelhorIdade 1) under the date rule RegrasPorData 50001 (type 6) over Vigencia 50001.
--     No pricing rule applies to it: its legs are priced on the discount path (DescontoRegra 1, 10 %).
--   Viagem 50001..50007: its trips on day 0..6 from the load day (tomorrow's: 50002).
--   ViagemDescontoPoltrona 50001..50004 of trip 50002: seats 1 20 %, 2 15 %, 3 10 %, 4 0 %.
--   Parametro MelhorIdadeDescontoPercentual 50 (senior discount).
INSERT IGNORE INTO Parametro (Nome, Valor) VALUES ('MelhorIdadeDescontoPercentual', '50');

INSERT INTO Horario (Id, Linha_Id, HoraSaida, Sentido, Tipo, TipoVeiculo_Id, MapaPoltrona_Id, Seccionamento_Id_Referencia,
  Confirmado, VendaMultiplasTarifas, VendaMelhorIdade) VALUES
  (50001, 1, '14:00:00', 'Ida', 'Normal', 3, 2, 2, 1, 0, 1);
INSERT INTO Viagem (Id, Horario_Id, DataSaida, HoraSaida, Tipo, TipoVeiculo_Id, MapaPoltrona_Id, Confirmado)
  SELECT 50001 + d.seq, 50001, CURRENT_DATE + INTERVAL d.seq DAY, '14:00:00', 'Normal', 3, 2, 1 FROM seq_0_to_6 d;

INSERT INTO Vigencia (Id, DataInicial, DataFinal) VALUES
  (50001, MAKEDATE(YEAR(CURRENT_DATE), 1), MAKEDATE(YEAR(CURRENT_DATE) + 2, 1) - INTERVAL 1 DAY);
INSERT INTO RegrasPorData (Id, Descricao, Tipo, TipoBloqueio) VALUES (50001, 'Melhor idade no horário das 14:00', 6, 3);
INSERT INTO RegrasPorDataVigencia (Id, RegrasPorData_Id, Vigencia_Id) VALUES (50001, 50001, 50001);

INSERT INTO ViagemDescontoPoltrona (Id, Viagem_Id, Poltrona, Percentagem) VALUES
  (50001, 50002, 1, 20.0000), (50002, 50002, 2, 15.0000), (50003, 50002, 3, 10.0000), (50004, 50002, 4, 0.0000);
