-- Sale payments of the demo run.
--
-- Ids for other seed files and tests:
--   Pessoa 80500 Rafael Teixeira (natural person) with wallet CarteiraDigital 80500 ("Normal"), holding
--     the active cash-back of his earlier tickets MyOrb.MSGPA50 80502..80504 (db/seed/MyOrb/290_Pagamento.sql),
--     registered at agency 0002 and valid for 90 more days, in this order:
--       item 80501  30.00 (ticket 80502), item 80502  50.00 (ticket 80503), item 80503  40.00 (ticket 80504).
--   Sale 80500 at agency 0002, unconfirmed, of tickets 80500 and 80501 (2 x 94.40 = 188.80), customer 80500.
--   exemplos/pagar-venda.sh pays it with exemplos/pagamento-venda.json: 50.00 cash, 58.80 debit and 80.00
--     from the wallet (items 80501 and 80502 spent, 80503 untouched); the cash is posted to the card
--     operator with agency 0002's credential (db/seed/ZGV/292_CartaoZuCard.sql).
--   The e-mail of a cash payment added by hand goes from the substitution sender to the payments office.
INSERT INTO Pessoa (Id, Nome, NomeUsual, eMailWeb, Tipo, eEmpresa, eFornecedor, eFuncionario, eCliente, eUsuario)
VALUES (80500, 'Rafael Teixeira', 'Rafael', 'rafael@example.com', 'Fisica', 0, 0, 0, 1, 0);
INSERT INTO PessoaFisica (Pessoa_Id, CPF, DataNascimento, Sexo) VALUES (80500, '805.000.010-90', '1979-09-23', 'Masculino');

INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada, DataHora, Pessoa_Id_Cliente)
VALUES (80500, 2, 'Venda', 0, NOW(), 80500);
INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id) VALUES (80500, 80500), (80500, 80501);

INSERT INTO CarteiraDigital (Id, Pessoa_Id) VALUES (80500, 80500);
INSERT INTO CarteiraDigitalItem (Id, CarteiraDigital_Id, Usuario_Id, Seccionamento_Id, Referencia_Id, Tipo, Valor, Utilizado,
  DataHoraRegistro, DataValidade, Observacao, Estornado)
VALUES
  (80501, 80500, 60002, 2, 80502, 'Cashback', 30.00, 'Não', NOW() - INTERVAL 48 DAY, CURRENT_DATE + INTERVAL 90 DAY,
   'Cashback da passagem 0000080502', 0),
  (80502, 80500, 60002, 2, 80503, 'Cashback', 50.00, 'Não', NOW() - INTERVAL 28 DAY, CURRENT_DATE + INTERVAL 90 DAY,
   'Cashback da passagem 0000080503', 0),
  (80503, 80500, 60002, 2, 80504, 'Cashback', 40.00, 'Não', NOW() - INTERVAL 8 DAY, CURRENT_DATE + INTERVAL 90 DAY,
   'Cashback da passagem 0000080504', 0);
INSERT INTO CarteiraDigitalItemCashback (CarteiraDigitalItem_Id, Cashback_Id, Passagem_Id, Percentual, Ativo, Sistema,
  DataHoraRegistro)
VALUES
  (80501, 53001, 80502, 5, 1, 'ZGV', NOW() - INTERVAL 48 DAY),
  (80502, 53001, 80503, 5, 1, 'ZGV', NOW() - INTERVAL 28 DAY),
  (80503, 53001, 80504, 5, 1, 'ZGV', NOW() - INTERVAL 8 DAY);

INSERT IGNORE INTO Parametro (Nome, Valor) VALUES
  ('Substituicao_EnviarEmail_Remetente', 'bilheteria@korvane-demo.example'),
  ('Pagamento_EnviarEmail_Destinatario', 'financeiro@korvane-demo.example');
INSERT INTO CarteiraDigitalSituacao (CarteiraDigital_Id, Usuario_Id, Situacao, Observacao)
VALUES (80500, 60002, 'Normal', 'Inclusão automática Korvane PDV');
