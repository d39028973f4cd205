-- The collector sale of yesterday's cash-up of caixa.vence at 0002: one VOUCHER on trip 111.
INSERT INTO Importacao (Id, Viagem_Id, DataHoraRegistro) VALUES (91001, 111, CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 12 HOUR);
INSERT INTO Venda (Id, Importacao_Id, DataHoraVenda) VALUES (91001, 91001, CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 11 HOUR);
INSERT INTO Passagem (Id, MSGPA50_Id, Venda_Id) VALUES (91001, 91004, 91001);
