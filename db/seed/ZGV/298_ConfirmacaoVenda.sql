-- A paid sale waiting for its confirmation at the till.
--
-- Ids for other seed files and tests:
--   Sale 84000 at agency 0002 by caixa.vence (60002), unconfirmed: three vouchers 84000..84002 from 0002
--     (SP) to 0005 (MG), 89.90 + 4.50 boarding fee each (db/seed/MyOrb/298_ConfirmacaoVenda.sql), paid
--     100.00 in cash and 173.21 by credit card: 273.21 for tickets worth 283.20 less the 10.00 discount
--     the customer was promised.
--   exemplos/confirmar-venda.sh confirms it with exemplos/confirmacao-venda.json (a discount of 10.00):
--     the fares become 86.57, 86.57 and 86.56 (shares 3.33, 3.33 and 3.34), their complements and taxes
--     follow, and the cent paid above the tickets' worth raises the last fare to 86.57.
--   ICMS of SP tickets on the ticket total (UFICMSTotal); other taxes as db/seed/ZGV/160_Tarifa.sql sets.
INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada, DataHora, Usuarios_Id, DataOperacao)
VALUES (84000, 2, 'Venda', 0, NOW(), 60002, CURRENT_DATE);
INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id) VALUES (84000, 84000), (84000, 84001), (84000, 84002);
INSERT INTO VendaPagamento (Venda_Id, Tipo, Valor, PessoaEmpresa_Id)
VALUES (84000, 'Dinheiro', 100.00, 1), (84000, 'Cartão de crédito', 173.21, 1);

INSERT IGNORE INTO Parametro (Nome, Valor) VALUES ('UFICMSTotal', 'SP');
