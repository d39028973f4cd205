-- Sale records demo at agency 0002 (tickets in MyOrb/400_Vendas.sql): sale 94001 confirmed and sale
-- 94002 still open (Sistema "ZGV", as the point of sale opens them), each with an electronic ticket,
-- a fiscal-printer ticket and a printed-form ticket; sale 94003 holds the round trip. The printer
-- serial BE0001 is agency 0002's.
INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada, DataHora, DataOperacao, DataRegistro, HoraRegistro,
  Usuarios_Id, Pessoa_Id_Vendedor, Sistema) VALUES
  (94001, 2, 'Venda', 1, NOW(), CURRENT_DATE, CURRENT_DATE, CURTIME(), 60002, 60002, 'ZGV'),
  (94002, 2, 'Venda', 0, NOW(), CURRENT_DATE, CURRENT_DATE, CURTIME(), 60002, 60002, 'ZGV'),
  (94003, 2, 'Venda', 1, NOW(), CURRENT_DATE, CURRENT_DATE, CURTIME(), 60002, 60002, 'ZGV');
INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id) VALUES (94001, 94001, 94001), (94004, 94002, 94004),
  (94021, 94003, 94021), (94022, 94003, 94022);
INSERT INTO VendaItemECF (Id, Venda_Id, MSGPA50_Id) VALUES (94002, 94001, 94002), (94005, 94002, 94005);
INSERT INTO VendaItem (Id, Venda_Id, MSGPA50_Id, ProdutoIndividual_Id) VALUES (94003, 94001, 94003, NULL),
  (94006, 94002, 94006, NULL);
INSERT INTO ECF (Id, Seccionamento_Id, Descricao) VALUES (94001, 2, 'Impressora fiscal do guichê 1');
INSERT INTO ECFItem (Id, ECF_Id, Serial) VALUES (94001, 94001, 'BE0001');
