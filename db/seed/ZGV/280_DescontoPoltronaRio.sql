-- A promotional price per seat between São Paulo (0002) and Rio de Janeiro (0004): the day after
-- tomorrow's 10:00 executivo trip of line 6402 (71121, 260_HorariosBusca.sql; 110.00, the 5.25
-- boarding fee at 0002 and the 3.60 insurance, 080_Tarifas.sql) gives 10 % off seat 1 and 20 % off
-- seat 2. The schedule search with plain arguments prices the trip at its cheapest seat, 96,85, marks
-- it promotional and lists "01=107,85&10,00;02=96,85&20,00".
--
-- Ids for other seed files and tests:
--   ViagemDescontoPoltrona 79001 (seat 1, 10 %), 79002 (seat 2, 20 %) of trip 71121.
--
-- Try it (after scripts/run):
--   curl -s -u pdvweb:demo-senha "http://127.0.0.1:1514/datasnap/rest/TSMHorarios/CarregarHorariosParam_v3/0002/0004/0002/0004/$(date -d '2 days' +%F)/0002/0/60001/true/false///1899-12-30"
INSERT INTO ViagemDescontoPoltrona (Id, Viagem_Id, Poltrona, Percentagem) VALUES
  (79001, 71121, 1, 10), (79002, 71121, 2, 20);
