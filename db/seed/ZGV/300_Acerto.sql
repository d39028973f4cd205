-- Legacy settlement code tables: the payment plans the settlement writers use (10 cash, 14 credit
-- card, 15 debit card, 39 PIX; 11 cheque and 20 POS card as the point of sale sends them) and the
-- transaction groups and subgroups of the terminal's modality code (networks and brands: 060_Consultas.sql).
-- Row 1 of each code table is what an unknown code maps to.
INSERT IGNORE INTO Planopagto (Id, Descricao) VALUES
  (10, 'Dinheiro'), (11, 'Cheque'), (14, 'Cartão de crédito'), (15, 'Cartão de débito'), (20, 'Cartão POS'),
  (39, 'PIX');
INSERT IGNORE INTO GrupoTEF (Id, Codigo, Descricao) VALUES
  (1, '00', 'Não informado'), (2, '01', 'Crédito'), (3, '02', 'Débito'), (4, '03', 'Voucher'), (5, '04', 'PIX');
INSERT IGNORE INTO SubGrupoTEF (Id, Codigo, Descricao) VALUES
  (1, '00', 'À vista'), (2, '01', 'Parcelado loja'), (3, '02', 'Parcelado administradora'), (4, '03', 'Pré-datado');

-- Demo rows at agency 0002 (Seccionamento 2), cashier caixa.vence (Usuarios 60002), today:
--   sale 85001: 40.00 cash and 120.00 on credit in 3 instalments (plan lines 85001, 85002), the credit
--     line's card record 85001 (masked number, receipts), as RetornarFormasDePagamento and
--     VendaConfirmadaPlanoAcerto(85001, 2, 160) read them;
--   sale 85002: paid through a payment link (link row and "Pagamento por link" payment of 95.50) for
--     customer 85001, whose only telephone is the third;
--   ALP voucher 85001 issued at 0002: 50.00 cash and 70.00 debit settlement lines, the debit's card record;
--   payment form "Pagamento por link" of the point of sale with a 2 % discount at 0002
--     (ConsFormaPagamento(today, 2, 'Korvane PDV', 'Venda')).
INSERT INTO Pessoa (Id, Nome, NomeUsual, Telefone3, eMailWeb) VALUES
  (85001, 'Cliente do Link de Pagamento', 'Cliente Link', '11 98888-0001', 'cliente.link@exemplo.test');
INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada, DataHora, Usuarios_Id, DataOperacao, Pessoa_Id_Cliente) VALUES
  (85001, 2, 'Venda', 1, CURRENT_DATE + INTERVAL 9 HOUR, 60002, CURRENT_DATE, NULL),
  (85002, 2, 'Venda', 0, CURRENT_DATE + INTERVAL 10 HOUR, 60002, CURRENT_DATE, 85001);
INSERT INTO PlanoAcerto (Id, PlanoPagto_Id, Valor, ValorPago, PessoaEmpresa_Id) VALUES
  (85001, 10, 40.00, 50.00, 1), (85002, 14, 120.00, 120.00, 1), (85003, 10, 50.00, 50.00, 1), (85004, 15, 70.00, 70.00, 1);
INSERT INTO VendaPlanoAcerto (Id, Venda_Id, PlanoAcerto_Id) VALUES (85001, 85001, 85001), (85002, 85001, 85002);
INSERT INTO AcertoTEF (Id, RedeTEF_Id, BandeiraTEF_Id, GrupoTEF_Id, SubGrupoTEF_Id, DataRegistro, HoraRegistro, Comprovante1Via,
  Comprovante2Via, NSUComprovante, NSU, CodigoEstabelecimento, CodigoAutorizacao, NumeroCartao, QtdParcela, Venda_Id, ALP_Id,
  Valor, Agencia, Estabelecimento, Descricao, TipoTransacao, TipoCartao) VALUES
  (85001, 1, 1, 2, 3, CURRENT_DATE, '09:05:00', 'VIA CLIENTE\nCREDITO 3X 120,00', 'VIA ESTABELECIMENTO\nCREDITO 3X 120,00',
   '850001', '850001', 'EST0002', 'AUT851', '4111 11** **** ****', 3, 85001, NULL, 120.00, '0002', 'EST0002', 'CIELO', 'Venda', 1),
  (85002, 1, 2, 3, 1, CURRENT_DATE, '11:10:00', 'VIA CLIENTE\nDEBITO 70,00', 'VIA ESTABELECIMENTO\nDEBITO 70,00',
   '850002', '850002', 'EST0002', 'AUT852', '5555 66** **** ****', 1, NULL, 85001, 70.00, '0002', 'EST0002', 'CIELO', 'Venda', 0);
INSERT INTO PlanoAcertoTEF (Id, PlanoAcerto_Id, AcertoTEF_Id) VALUES (85001, 85002, 85001), (85002, 85004, 85002);
INSERT INTO VendaPagamentoLink (Id, Venda_Id, Link, LinkCurto, CodigoEstabelecimento, DataHoraCriacao, DataHoraExpiracao) VALUES
  (85001, 85002, 'http://127.0.0.1:9/zgv/pagamento/link/85002', 'http://127.0.0.1:9/l/85002', 'EST0002',
   CURRENT_DATE + INTERVAL 10 HOUR, CURRENT_DATE + INTERVAL 1 DAY + INTERVAL 10 HOUR);
INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor, PessoaEmpresa_Id, DataHoraRegistro) VALUES
  (85001, 85002, 'Pagamento por link', 95.50, 1, CURRENT_DATE + INTERVAL 10 HOUR);
INSERT INTO ALP (Id, Numero, Tipo, Confirmada, Informatizada, DataOperacao, DataRegistro, HoraRegistro, ValorDinheiro,
  Seccionamento_Id_AgenciaEmitente, Seccionamento_Id_AgenciaDestino) VALUES
  (85001, 85001, 'Televenda', 1, 1, CURRENT_DATE, CURRENT_DATE, '11:00:00', 50.00, 2, 2);
INSERT INTO ALPPlanoAcerto (Id, ALP_Id, PlanoAcerto_Id) VALUES (85001, 85001, 85003), (85002, 85001, 85004);
INSERT INTO FormaPagamento (Id, Forma, Sistema, Operacao) VALUES (85001, 'Pagamento por link', 'Korvane PDV', 'Venda');
INSERT INTO FormaPagamentoDesconto (Id, FormaPagamento_Id, Seccionamento_Id, DataInicial, Percentual) VALUES
  (85001, 85001, 2, CURRENT_DATE - INTERVAL 30 DAY, 2);
