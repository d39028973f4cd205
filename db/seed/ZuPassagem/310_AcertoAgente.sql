-- The online channel's payments of sale 90003 of the demo cashier (ZGV/310_AcertoAgente.sql): 15.00 in
-- cash (no payment gateway) and 30.00 by the channel's card.
INSERT INTO Pagamento (Id, Venda_Id, Tipo, Valor, DataHoraRegistro) VALUES
  (90001, 90003, 'money', 15.00, CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 13 HOUR),
  (90002, 90003, 'credit_card', 30.00, CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 13 HOUR);
