-- Vehicle passages of the demo: tomorrow's 08:00 trip 111 of line 1001 left São Paulo (0002, its first
-- stop, ViagemItem 1111) on time with 12 passengers aboard, typed by the agency there. The stops
-- 0002 and 0003 must type every passage, so the next one to type is the arrival at 0003 (ViagemItem
-- 1112, 90 minutes from the start), whose earlier stop is now typed:
--   TSMCarroTransito.CarregarViagemItem(111, '0003') gives item 1112, minute 90, neither first nor last;
--   GravarDigitacao of a record for item 1112 then saves the passage there.
UPDATE Seccionamento SET DigitacaoCarroRequerida = 1 WHERE Codigo IN ('0002', '0003');
INSERT INTO CarroTransito (ViagemItem_Id, DataChegada, HoraChegada, DataSaida, HoraSaida, Obs, MotivoAtraso,
                           PassChegada, PassEmbarque, PassSaida, DataRegistro, HoraRegistro)
  VALUES (1111, '0000-00-00', '00:00:00', CURRENT_DATE + INTERVAL 1 DAY, '08:00:00', 'Saída no horário', '',
          0, 12, 12, CURRENT_DATE, '07:55:00');
