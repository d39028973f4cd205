-- The schedule search with plain arguments on the demo network (040_Rede.sql, 080_Tarifas.sql,
-- 130_Descontos.sql): tomorrow's 22:00 trip 112 of line 1001 (executivo, 44 seats) gives 10 % off
-- every seat, so that its per-seat list runs past the packet's 700 characters and is shown up to its
-- last whole entry.
--
-- Ids for other seed files and tests:
--   ViagemDescontoPoltrona 72001..72044: trip 112, seats 1..44, 10 %.
INSERT INTO ViagemDescontoPoltrona (Id, Viagem_Id, Poltrona, Percentagem)
  SELECT 72000 + seq, 112, seq, 10 FROM seq_1_to_44;
