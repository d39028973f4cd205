-- Yesterday's settlement lists of the demo cashier caixa.vence (Usuarios 60002, agent SAT602) at
-- agency 0002, besides the ticket lists of 312_CaixaAgente.sql:
--   sale 90001: a credit card payment of two terminal items (150.00, 3 instalments; the first item
--     counts), a PIX payment (35.00), a link payment approved and confirmed (48.00, listed twice), a
--     cancelled debit payment (20.00) and a wallet payment (12.00);
--   sale 90002, legacy records: a credit TEF sale (60.00), a "CARDSE" PIX (25.00) shown as "PIX" with
--     its PIX authorization, a POS card (30.00) and a cheque (40.00);
--   sale 90003 of the online channel: 15.00 in cash and 30.00 by its card;
--   voucher 90001 for 0003 (40.00 cash, its counter-entry at 0002), parcel 90001 to 0003 (22.00);
--   occurrences: a "Vale" of -20.00 and a "Sobra de caixa" of 5.00;
--   a card-operator posting of sale 90001 (confirmed) and the used ticket form 90001 of the agent.
-- Agency 0002's cash statement of yesterday reads movement 83000 of 296_MovimentoFinanceiro.sql.
INSERT IGNORE INTO Planopagto (Id, Descricao) VALUES (10, 'Dinheiro'), (11, 'Cheque'), (14, 'Cartão de crédito'),
  (20, 'Cartão POS'), (39, 'PIX');
INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada, DataHora, Usuarios_Id, DataOperacao, Sistema, Pessoa_Id_Vendedor,
  DataRegistro, HoraRegistro) VALUES
  (90001, 2, 'Venda', 1, CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 8 HOUR, 60002, CURRENT_DATE - INTERVAL 1 DAY, 'Agência',
   60002, CURRENT_DATE - INTERVAL 1 DAY, '08:00:00'),
  (90002, 2, 'Venda', 1, CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 12 HOUR, 60002, CURRENT_DATE - INTERVAL 1 DAY, 'Agência',
   60002, CURRENT_DATE - INTERVAL 1 DAY, '12:00:00'),
  (90003, 2, 'Venda', 1, CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 13 HOUR, 60002, CURRENT_DATE - INTERVAL 1 DAY, 'zupassagem',
   60002, CURRENT_DATE - INTERVAL 1 DAY, '13:00:00');
INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor, PessoaEmpresa_Id, DataHoraRegistro) VALUES
  (90001, 90001, 'Cartão de crédito', 150.00, 1, CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 8 HOUR),
  (90002, 90001, 'Pix', 35.00, 1, CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 8 HOUR),
  (90003, 90001, 'Pagamento por link', 48.00, 1, CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 8 HOUR),
  (90004, 90001, 'Cartão de débito', 20.00, 1, CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 8 HOUR),
  (90005, 90001, 'Carteira digital', 12.00, 1, CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 8 HOUR);
INSERT INTO VendaPagamentoItem (Id, VendaPagamento_Id, Operacao, Operadora, QtdParcela, AutorizacaoCodigo,
  EstabelecimentoCodigo, ComprovanteNSU, CartaoNumero, CartaoBandeira, Gateway, DataHoraRegistro) VALUES
  (90001, 90001, 'Crédito', 'CIELO', 3, 'AUT901', 'EST0002', '900001', '4111 11** **** 1111', 'VISA', NULL,
   CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 8 HOUR),
  (90002, 90001, 'Crédito', 'CIELO', 3, 'AUT902', 'EST0002', '900002', '4111 11** **** 1111', 'VISA', NULL,
   CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 8 HOUR),
  (90003, 90002, 'Pix', 'CIELO', 1, 'PIX901', 'EST0002', '900003', NULL, NULL, NULL, CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 8 HOUR),
  (90004, 90003, 'Link', 'CIELO', 2, 'LNK901', 'EST0002', '900004', NULL, 'MASTERCARD', 'paymentcielo',
   CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 8 HOUR),
  (90005, 90004, 'Débito', 'CIELO', 1, 'DEB901', 'EST0002', '900005', '5555 66** **** 4444', 'MASTERCARD', NULL,
   CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 8 HOUR);
INSERT INTO VendaPagamentoSituacao (Id, VendaPagamento_Id, Situacao, DataHoraRegistro) VALUES
  (90001, 90001, 'Confirmado', CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 8 HOUR),
  (90002, 90002, 'Confirmado', CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 8 HOUR),
  (90003, 90003, 'Aprovado', CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 8 HOUR),
  (90004, 90003, 'Confirmado', CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 8 HOUR),
  (90005, 90004, 'Cancelado', CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 9 HOUR);
INSERT INTO PlanoAcerto (Id, Planopagto_Id, Valor, ValorPago, PessoaEmpresa_Id) VALUES
  (90001, 14, 60.00, 60.00, 1), (90002, 39, 25.00, 25.00, 1), (90003, 20, 30.00, 30.00, 1), (90004, 11, 40.00, 40.00, 1),
  (90005, 10, 40.00, 40.00, 1);
INSERT INTO VendaPlanoAcerto (Id, Venda_Id, PlanoAcerto_Id) VALUES
  (90001, 90002, 90001), (90002, 90002, 90002), (90003, 90002, 90003), (90004, 90002, 90004);
INSERT INTO AcertoTEF (Id, RedeTEF_Id, BandeiraTEF_Id, DataRegistro, HoraRegistro, NSU, CodigoAutorizacao, NumeroCartao,
  QtdParcela, Venda_Id, Valor, Agencia, Estabelecimento, Descricao, TipoTransacao, TipoCartao) VALUES
  (90001, 1, 1, CURRENT_DATE - INTERVAL 1 DAY, '12:00:00', '900011', 'AUT911', '4111 11** **** 2222', 2, 90002, 60.00, '0002',
   'EST0002', 'CIELO', 'Venda', 1),
  (90002, 1, 1, CURRENT_DATE - INTERVAL 1 DAY, '12:01:00', '900012', 'TEF912', NULL, 1, 90002, 25.00, '0002', 'EST0002',
   'CARDSE', 'Venda', 0);
INSERT INTO AcertoTEFPIX (Id, AcertoTEF_Id, CodigoAutorizacao, NSUComprovante) VALUES (90001, 90002, 'PIX912', '900012');
INSERT INTO PlanoAcertoTEF (Id, PlanoAcerto_Id, AcertoTEF_Id) VALUES (90001, 90001, 90001), (90002, 90002, 90002);
INSERT INTO CartaoPOS (Id, DataHoraRegistro, Valor, NumeroAutorizacao, NumeroDocumento, Tipo) VALUES
  (90001, CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 12 HOUR, 30.00, 'POS901', 'DOC901', 1);
INSERT INTO VendaCartaoPOS (Id, CartaoPOS_Id, PlanoAcerto_Id, Venda_Id) VALUES (90001, 90001, 90003, 90002);
INSERT INTO Cheque (Id, DataHoraRegistro, Valor, NumeroCheque, Banco_Id) VALUES
  (90001, CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 12 HOUR, 40.00, '000901', 1);
INSERT INTO VendaCheque (Id, Cheque_Id, PlanoAcerto_Id, Venda_Id) VALUES (90001, 90001, 90004, 90002);

INSERT INTO ALP (Id, Numero, Tipo, Confirmada, Informatizada, DataOperacao, DataRegistro, HoraRegistro, ValorDinheiro,
  Seccionamento_Id_AgenciaEmitente, Pessoa_Id_AgenteEmitente, Seccionamento_Id_AgenciaDestino) VALUES
  (90001, 90001, 'Agência', 1, 0, CURRENT_DATE - INTERVAL 1 DAY, CURRENT_DATE - INTERVAL 1 DAY, '14:00:00', 40.00, 2, 60002, 3);
INSERT INTO ALPPlanoAcerto (Id, ALP_Id, PlanoAcerto_Id) VALUES (90001, 90001, 90005);
INSERT INTO ALPPassagem (Id, ALP_Id, Quantidade, Tarifa, TaxaEmbarque, Seguro) VALUES (90001, 90001, 1, 36.00, 4.00, 0);
INSERT INTO ALPContraPartida (Id, ALP_Id, DataRegistro, HoraRegistro, Seccionamento_Id_AgenciaEmitente, DataOperacao) VALUES
  (90001, 90001, CURRENT_DATE - INTERVAL 1 DAY, '14:00:00', 2, CURRENT_DATE - INTERVAL 1 DAY);
INSERT INTO Encomenda (Id, Confirmada, DataRegistro, HoraRegistro, ValorTarifa, Seccionamento_Id_AgenciaEmitente,
  Pessoa_Id_AgenteEmitente) VALUES (90001, 1, CURRENT_DATE - INTERVAL 1 DAY, '15:00:00', 22.00, 2, 60002);
INSERT INTO EncomendaExpedicao (Id, Encomenda_Id, Viagem_ID, Seccionamento_Id_Inicial, Seccionamento_Id_Final) VALUES
  (90001, 90001, 111, 2, 3);

INSERT INTO OcorrenciaTipo (Id, Tipo, Descricao) VALUES (90001, 'Débito', 'Vale'), (90002, 'Crédito', 'Sobra de caixa');
INSERT INTO OcorrenciaMovimento (Id, OcorrenciaTipo_Id, Seccionamento_Id, Pessoa_Id, Empresa_Id, DataMovimento, Valor,
  Confirmado, Observacao) VALUES
  (90001, 90001, 2, 60002, 1, CURRENT_DATE - INTERVAL 1 DAY, -20.00, 1, 'Vale do caixa'),
  (90002, 90002, 2, 60002, 1, CURRENT_DATE - INTERVAL 1 DAY, 5.00, 1, NULL);

INSERT INTO VendaTransacaoCartao (Id, Tipo, SeccionamentoCartaoZuCard_Id, Venda_Id, Valor, DataHoraRegistro, Observacao) VALUES
  (90001, 'Venda', 81001, 90001, 150.00, CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 8 HOUR, 'Venda no guichê');
INSERT INTO VendaTransacaoCartaoSituacao (Id, VendaTransacaoCartao_Id, Situacao, Mensagem, NSU, DataHoraTransacao) VALUES
  (90001, 90001, 'CON', 'Transação aprovada', '900001', CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 8 HOUR + INTERVAL 5 MINUTE);
INSERT INTO VendaTransacaoCartaoSolicitacao (Id, VendaTransacaoCartao_Id, DataHoraRegistro, UsuarioTaluro_Nome) VALUES
  (90001, 90001, CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 8 HOUR + INTERVAL 1 MINUTE, 'taluro.0002');

INSERT INTO ModeloImpresso (Id, Codigo, Descricao) VALUES (90001, 'BPR', 'Bilhete rodoviário');
INSERT INTO SerieImpresso (Id, Codigo, Descricao) VALUES (90001, '1', 'Série 1');
INSERT INTO Produto (Id, Codigo, Descricao, Pessoa_Id_Empresa) VALUES (90001, 'BPR90001', 'Bilhete rodoviário BPR', 1);
INSERT INTO ProdutoImpresso (Id, Produto_id, Tipo, ModeloImpresso_id, SerieImpresso_id) VALUES (90001, 90001, 'Passagem', 90001, 90001);
INSERT INTO ProdutoIndividual (Id, Produto_Id, Numero, Seccionamento_Id, Pessoa_Id_Funcionario, Utilizado) VALUES
  (90001, 90001, 90001, 2, 60002, 1);
