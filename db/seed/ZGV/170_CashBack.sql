-- Cash-back of the demo run.
--
-- Ids for other seed files and tests:
--   Cashback 53001 "Cashback 5% agências": 5 % granted by the agencies on line 5001 (Belo Horizonte x
--     Curitiba), any agency and vehicle type, from 2026-01-01.
--   Pessoa 53001 Marina Souza (natural person, CPF 529.982.247-25) and her wallet CarteiraDigital
--     53001, holding the cash-back of tickets MyOrb.MSGPA50 53001..53004 (db/seed/MyOrb/170_CashBack.sql),
--     all registered at agency 0005 by user 70 within the last 40 days:
--       item 53001   9.00 of ticket 53001, expired 8 days ago, unspent;
--       item 53002   9.00 of ticket 53002, spent by wallet payment 53001 of sale 53001;
--       item 53003  10.00 of ticket 53003, available until 60 days ahead;
--       item 53004   8.00 of ticket 53004, blocked (its trip has not run yet).
--   Over the last 60 days: available 10.00, blocked 8.00, expired 9.00, spent 9.00.
INSERT INTO Cashback (Id, Descricao, Emissor, Tipo, Valor, AplicarSobreDescontos, Precedencia, VendaEmAberto, Linha_Id,
  Seccionamento_Id, TipoVeiculo_Id, DataVendaInicial)
VALUES (53001, 'Cashback 5% agências', 'Agência', 'Percentual', 5, 0, 1, 0, 50, NULL, NULL, '2026-01-01');

INSERT INTO Pessoa (Id, Nome, NomeUsual, eMailWeb, Tipo, eEmpresa, eFornecedor, eFuncionario, eCliente, eUsuario)
VALUES (53001, 'Marina Souza', 'Marina', 'marina@example.com', 'Fisica', 0, 0, 0, 1, 0);
INSERT INTO PessoaFisica (Pessoa_Id, CPF, DataNascimento, Sexo) VALUES (53001, '529.982.247-25', '1988-04-12', 'Feminino');

INSERT INTO CarteiraDigital (Id, Pessoa_Id) VALUES (53001, 53001);
INSERT INTO CarteiraDigitalItem (Id, CarteiraDigital_Id, Usuario_Id, Seccionamento_Id, Referencia_Id, Tipo, Valor, Utilizado,
  DataHoraRegistro, DataValidade, Observacao, Estornado)
VALUES
  (53001, 53001, 70, 5, 53001, 'Cashback', 9.00, 'Não', NOW() - INTERVAL 40 DAY, CURRENT_DATE - INTERVAL 8 DAY,
   'Cashback da passagem 0000053001', 0),
  (53002, 53001, 70, 5, 53002, 'Cashback', 9.00, 'Pagamento', NOW() - INTERVAL 20 DAY, CURRENT_DATE + INTERVAL 40 DAY,
   'Cashback da passagem 0000053002', 0),
  (53003, 53001, 70, 5, 53003, 'Cashback', 10.00, 'Não', NOW() - INTERVAL 5 DAY, CURRENT_DATE + INTERVAL 60 DAY,
   'Cashback da passagem 0000053003', 0),
  (53004, 53001, 70, 5, 53004, 'Cashback', 8.00, 'Não', NOW() - INTERVAL 1 DAY, CURRENT_DATE + INTERVAL 90 DAY,
   'Cashback da passagem 0000053004', 0);
INSERT INTO CarteiraDigitalItemCashback (Id, CarteiraDigitalItem_Id, Cashback_Id, Passagem_Id, Percentual, Ativo, Sistema,
  DataHoraRegistro)
VALUES
  (53001, 53001, 53001, 53001, 5, 1, 'ZGV', NOW() - INTERVAL 40 DAY),
  (53002, 53002, 53001, 53002, 5, 1, 'ZGV', NOW() - INTERVAL 20 DAY),
  (53003, 53003, 53001, 53003, 5, 1, 'ZGV', NOW() - INTERVAL 5 DAY),
  (53004, 53004, 53001, 53004, 5, 0, 'ZGV', NOW() - INTERVAL 1 DAY);

-- The sale that spent item 53002 from the wallet.
INSERT INTO Venda (Id, Seccionamento_Id, Confirmada, DataHora) VALUES (53001, 5, 1, NOW() - INTERVAL 10 DAY);
INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor) VALUES (53001, 53001, 'Carteira digital', 9.00);
INSERT INTO CarteiraDigitalItemVendaPagamento (Id, CarteiraDigitalItem_Id, VendaPagamento_Id) VALUES (53001, 53002, 53001);
