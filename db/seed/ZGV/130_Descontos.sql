-- Discount rules and per-seat discounts of the demo line 1001 (040_Rede.sql, 050_Horarios.sql).
--
-- Ids for other seed files and tests:
--   DescontoRegra 1 "Efetivo", 10 % on every leg of line 1001 ("Cheia"), any channel.
--   DescontoRegra 2 "Limite", 30 % on every leg of line 1001: the most an operator may give.
--   ViagemDescontoPoltrona of trip 111 (schedule 1, tomorrow 08:00, "Ida"): seat 1 15 %, seat 2 10 %,
--     seat 40 5 %.
INSERT INTO DescontoRegra (Id, Tipo, Descricao, Percentagem, TipoTarifa, MsgPassagem, MsgVigencia, Canal) VALUES
  (1, 'Efetivo', 'Desconto linha 1001', 10, 'Cheia', 'Desconto de 10% na linha 1001', 'Vigência aberta', 'Todos'),
  (2, 'Limite', 'Limite de desconto linha 1001', 30, 'Cheia', '', '', 'Todos');
INSERT INTO DescontoRegraLinha (Id, DescontoRegra_Id, Linha_Id) VALUES (1, 1, 1), (2, 2, 1);
INSERT INTO ViagemDescontoPoltrona (Id, Viagem_Id, Poltrona, Percentagem) VALUES
  (1, 111, 1, 15), (2, 111, 2, 10), (3, 111, 40, 5);
