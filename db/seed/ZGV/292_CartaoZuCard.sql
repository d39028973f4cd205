-- The card-operator (ZuCard) credential of agency 0002 (Rodoviária do Tietê): active, with a token,
-- so that its cash sales are posted to the card operator. The card password and the token are
-- plainly fake demonstration values.
DELETE FROM SeccionamentoCartaoZucard WHERE Id = 81001;
INSERT INTO SeccionamentoCartaoZucard (Id, Seccionamento_Id, Ativo, Pessoa_Id, CartaoNumero, CartaoCarteira, CartaoSenha,
  Token) VALUES
  (81001, 2, 1, 2, '6370000000000002', '0002', 'senha-falsa-demo', 'token-falso-demo-0002');
