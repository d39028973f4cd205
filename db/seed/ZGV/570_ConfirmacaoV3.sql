-- The ticket confirmations of the older point-of-sale generations on the demo (ConfirmarPassagem_v3 and
-- ConfirmarPassagem_v2): the settings they read. Agencies do not close their cash by shift here (no shift
-- cash item is written), and no ticket model is a courtesy model, so a completed open-date ticket always
-- takes the minimum-fare check.
-- Try it (after scripts/run): GERACAO=v3 exemplos/vender-poltrona.sh 9 sells seat 9 of tomorrow's 08:00
-- trip 111 as the generation-3 point of sale confirms it, with the parameters object of
-- exemplos/confirmacao-v3.json beside the fast confirmation's request; docs/demo.md, "Confirming with an
-- older point of sale".
INSERT INTO Parametro (Id, Nome, Valor) VALUES
  (57001, 'HabilitarFechamentoDeTurno', 'N'),
  (57002, 'ModeloPassagemCortesia', '');
