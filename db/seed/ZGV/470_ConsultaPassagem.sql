-- Payment-text demo (ticket 94701 in MyOrb/470_ConsultaPassagem.sql): sale 94701 of the Tietê agency
-- (0002), confirmed, paid 50.00 in cash and 139.90 by credit card in three instalments, so that its
-- printed payment text reads "Dinheiro | Cartão crédito 3x "; and the minutes within which a ticket
-- may still be cancelled (TempoCancelarPassagem), which the ticket search shows as a limit. The sale names
-- no user or seller, so that it stays out of the demo cashier's cash.
INSERT IGNORE INTO Planopagto (Id, Descricao) VALUES (10, 'Dinheiro'), (14, 'Cartão de crédito');
INSERT INTO Parametro (Nome, Valor) SELECT 'TempoCancelarPassagem', '30'
  FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM Parametro WHERE Nome = 'TempoCancelarPassagem');
INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada, DataHora, DataOperacao, DataRegistro, HoraRegistro,
  Usuarios_Id, Pessoa_Id_Vendedor, Sistema) VALUES
  (94701, 2, 'Venda', 1, NOW(), CURRENT_DATE, CURRENT_DATE, CURTIME(), NULL, NULL, 'ZGV');
INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id) VALUES (94701, 94701);
INSERT INTO PlanoAcerto (Id, Planopagto_Id, Valor, ValorPago) VALUES (94701, 10, 50.00, 50.00), (94702, 14, 139.90, 139.90);
INSERT INTO VendaPlanoAcerto (Venda_Id, PlanoAcerto_Id) VALUES (94701, 94701), (94701, 94702);
INSERT INTO AcertoTEF (Id, TipoCartao, Descricao, NSU, CodigoAutorizacao, Valor, QtdParcela, Venda_Id, Agencia)
  VALUES (94702, 1, 'Crédito parcelado', '470001', 'A47001', 139.90, 3, 94701, '0002');
INSERT INTO PlanoAcertoTEF (PlanoAcerto_Id, AcertoTEF_Id) VALUES (94702, 94702);
