-- Digital wallets of the demo run at agency 0002 (Rodoviária do Tietê).
--
-- Ids for other seed files and tests:
--   Pessoa 82001 Helena Prado (natural person, CPF 820.010.010-37) and her wallet CarteiraDigital
--     82001, state "Normal", holding the active cash-back of her boarded tickets MyOrb.MSGPA50
--     82001..82003 (db/seed/MyOrb/294_CarteiraDigital.sql), granted at 0002 by caixa.vence (60002),
--     all valid for a year from the load day and unspent:
--       item 82001  30.00 of ticket 82001, registered 28 days ago;
--       item 82002  50.00 of ticket 82002, registered 18 days ago;
--       item 82003  40.00 of ticket 82003, registered 8 days ago.
--     A wallet payment spends them in that order (same validity, then as registered).
--   Pessoa 82002 Otávio Brandão (natural person, CPF 718.245.630-35) and his wallet CarteiraDigital
--     82002, "Normal" then "Bloqueado": it takes no credit, and the registration answers 0 for it.
INSERT INTO Pessoa (Id, Nome, NomeUsual, eMailWeb, Tipo, eEmpresa, eFornecedor, eFuncionario, eCliente, eUsuario)
VALUES (82001, 'Helena Prado', 'Helena', 'helena@example.com', 'Fisica', 0, 0, 0, 1, 0),
       (82002, 'Otávio Brandão', 'Otávio', 'otavio@example.com', 'Fisica', 0, 0, 0, 1, 0);
INSERT INTO PessoaFisica (Pessoa_Id, CPF, DataNascimento, Sexo)
VALUES (82001, '820.010.010-37', '1979-09-23', 'Feminino'), (82002, '718.245.630-35', '1991-06-02', 'Masculino');

INSERT INTO CarteiraDigital (Id, Pessoa_Id) VALUES (82001, 82001), (82002, 82002);
INSERT INTO CarteiraDigitalSituacao (Id, CarteiraDigital_Id, Usuario_Id, Situacao, Observacao, DataHoraRegistro)
VALUES (82001, 82001, 60002, 'Normal', 'Inclusão automática Korvane PDV', NOW() - INTERVAL 28 DAY),
       (82002, 82002, 60002, 'Normal', 'Inclusão automática Korvane PDV', NOW() - INTERVAL 60 DAY),
       (82003, 82002, 60002, 'Bloqueado', 'Bloqueio a pedido do cliente', NOW() - INTERVAL 5 DAY);

INSERT INTO CarteiraDigitalItem (Id, CarteiraDigital_Id, Usuario_Id, Seccionamento_Id, Referencia_Id, Tipo, Valor, Utilizado,
  DataHoraRegistro, DataValidade, Observacao, Estornado)
VALUES
  (82001, 82001, 60002, 2, 82001, 'Cashback', 30.00, 'NÃO', NOW() - INTERVAL 28 DAY, CURRENT_DATE + INTERVAL 1 YEAR,
   'Cashback da passagem 0000082001', 0),
  (82002, 82001, 60002, 2, 82002, 'Cashback', 50.00, 'NÃO', NOW() - INTERVAL 18 DAY, CURRENT_DATE + INTERVAL 1 YEAR,
   'Cashback da passagem 0000082002', 0),
  (82003, 82001, 60002, 2, 82003, 'Cashback', 40.00, 'NÃO', NOW() - INTERVAL 8 DAY, CURRENT_DATE + INTERVAL 1 YEAR,
   'Cashback da passagem 0000082003', 0);
INSERT INTO CarteiraDigitalItemCashback (Id, CarteiraDigitalItem_Id, Cashback_Id, Passagem_Id, Percentual, Ativo, Sistema,
  DataHoraRegistro)
VALUES
  (82001, 82001, 53001, 82001, 5, 1, 'ZGV', NOW() - INTERVAL 28 DAY),
  (82002, 82002, 53001, 82002, 5, 1, 'ZGV', NOW() - INTERVAL 18 DAY),
  (82003, 82003, 53001, 82003, 5, 1, 'ZGV', NOW() - INTERVAL 8 DAY);
