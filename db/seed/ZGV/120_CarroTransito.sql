-- Vehicle passages of the demo, on the boarding demo's three-stop trip (100_Embarque.sql): today's
-- 10:00 trip 1000 of line 2001 left São Paulo (0002, its first stop, ViagemItem 10001) on time with
-- 12 passengers aboard, typed by the agent Tiago (Pessoa 801) there. The stops 0002 and 0003 must type
-- every passage, so the next one to type is the arrival at Campinas (0003, ViagemItem 10002, 90
-- minutes from the start), whose earlier stop has typed:
--   TSMCarroTransito.CarregarViagemItem(1000, '0003') gives item 10002, minute 90, neither first nor
--   last; VerificarSeccAnterior for an arrival there after 10:00 passes; GravarDigitacao of a record
--   for item 10002 saves the passage.
UPDATE Seccionamento SET DigitacaoCarroRequerida = 1 WHERE Codigo IN ('0002', '0003');
INSERT INTO CarroTransito (ViagemItem_Id, Pessoa_Id_Agente, DataChegada, HoraChegada, DataSaida, HoraSaida, Obs,
                           MotivoAtraso, PassChegada, PassEmbarque, PassSaida, DataRegistro, HoraRegistro)
  VALUES (10001, 801, '0000-00-00', '00:00:00', CURRENT_DATE, '10:00:00', 'Saída no horário', '', 0, 12, 12,
          CURRENT_DATE, '09:55:00');
