-- The cash of the demo cashier caixa.vence (Usuarios 60002) at agency 0002 (Seccionamento 2): one closed
-- yesterday and one open since 07:00 today with a ticket sold (95.50, paid in cash), a card settlement
-- paid out (40.00) and a withdrawal without document (50.00).
INSERT IGNORE INTO DocumentoFinanceiro (Id, Descricao) VALUES
  (1, 'Passagem'), (2, 'Passagem cancelada'), (3, 'Devolução de passagem'), (4, 'Substituição de passagem'),
  (5, 'ALP'), (6, 'Contrapartida de ALP'), (7, 'Remarcação'), (8, 'Emissão de ALP'), (9, 'Acerto TEF'),
  (10, 'Excesso de bagagem');
INSERT IGNORE INTO Planopagto (Id, Descricao) VALUES (10, 'Dinheiro'), (14, 'Cartão de crédito'), (15, 'Cartão de débito');
INSERT INTO MovimentoFinanceiro (Id, Seccionamento_Id, Usuario_Id, DataHoraAbertura, DataHoraFechamento, Observacao) VALUES
  (83000, 2, 60002, CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 7 HOUR, CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 19 HOUR, NULL),
  (83001, 2, 60002, CURRENT_DATE + INTERVAL 7 HOUR, NULL, 'Caixa do guichê 1');
INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada, DataHora, Usuarios_Id, DataOperacao) VALUES
  (83001, 2, 'Venda', 1, CURRENT_DATE + INTERVAL 8 HOUR, 60002, CURRENT_DATE);
INSERT INTO PlanoAcerto (Id, Planopagto_Id, Valor) VALUES (83001, 10, 95.50);
INSERT INTO VendaPlanoAcerto (Id, Venda_Id, PlanoAcerto_Id) VALUES (83001, 83001, 83001);
INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id) VALUES (83001, 83001, 83001);
INSERT INTO AcertoTEF (Id, TipoCartao, Descricao, NSU, CodigoAutorizacao, Valor) VALUES
  (83001, 1, 'Acerto do guichê 1', '083001', 'AUT831', 40.00);
INSERT INTO MovimentoFinanceiroItem (Id, MovimentoFinanceiro_Id, DocumentoFinanceiro_Id, DocumentoFinanceiro_Documento_Id,
  ValorEntrada, ValorSaida) VALUES
  (83000, 83000, 1, 55001, 198.50, NULL),
  (83001, 83001, 1, 83001, 95.50, NULL), (83002, 83001, 9, 83001, NULL, 40.00), (83003, 83001, 9, NULL, NULL, 50.00);
