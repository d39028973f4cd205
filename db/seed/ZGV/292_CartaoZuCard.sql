-- The card-operator (ZuCard) credential of agency 0002 (Rodoviária do Tietê): active, with a token,
-- so that its cash sales are posted to the card operator. The card password and the token are
-- plainly fake demonstration values. Sale 81001 of the agency was paid 45.00 in cash today and
-- posted; exemplos/tef-pagamento-manual.sh types in the debit card payment that replaces the cash.
DELETE FROM SeccionamentoCartaoZucard WHERE Id = 81001;
INSERT INTO SeccionamentoCartaoZucard (Id, Seccionamento_Id, Ativo, Pessoa_Id, CartaoNumero, CartaoCarteira, CartaoSenha,
  Token) VALUES
  (81001, 2, 1, 2, '6370000000000002', '0002', 'senha-falsa-demo', 'token-falso-demo-0002');

DELETE FROM Venda WHERE Id = 81001;
DELETE FROM VendaPagamento WHERE Venda_Id = 81001;
DELETE FROM VendaTransacaoCartao WHERE Venda_Id = 81001;
INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada, DataHora) VALUES (81001, 2, 'Venda', 1, NOW());
INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor, PessoaEmpresa_Id) VALUES (81001, 81001, 'Dinheiro', 45.00, 1);
INSERT INTO VendaTransacaoCartao (Tipo, SeccionamentoCartaoZuCard_Id, Venda_Id, Valor, DataHoraRegistro)
  VALUES ('Venda', 81001, 81001, 45.00, NOW());

-- Sender and recipient of the notice of a hand-typed payment (kept when already set).
INSERT IGNORE INTO Parametro (Nome, Valor) VALUES
  ('Substituicao_EnviarEmail_Remetente', 'vendas@korvane.example'),
  ('Pagamento_EnviarEmail_Destinatario', 'financeiro@korvane.example');
