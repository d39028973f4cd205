-- The records kept as entities: a ticket refund, stock remittances and a write-off of printed forms, a
-- pre-paid voucher and a parcel, each with what hangs on it. Dates count from the day of loading.
--
-- Ids and codes for other seed files and tests:
--   Pessoa 42001 Marta Cliente (Fisica, CPF 420.420.011-71), the client of the refund and the voucher
--     and the parcel's sender; 42002 Rui Cobrador, a collector (an employee, code C42002);
--     42003 Ana Passageira (Fisica, CPF 420.420.033-87), the voucher's passenger. Agent Pessoa 801
--     (Tiago) and user 80 (demo.supervisora) of ZGV/100_Embarque.sql; agencies, line 1001 and trips
--     111 and 121 of ZGV/040_Rede.sql.
--   DevolucaoPassagemTipo 42001 "Desistência". DevolucaoPassagem 42001 at 0002, tickets 1017 and 1018
--     of MyOrb/040_Passagens.sql (DevolucaoPassagemItem 42001, 42002), reversed
--     (DevolucaoPassagemCancel 42001), its balance paid at 0005 (DevolucaoPassagemSaldo 42001,
--     protocol set).
--   Printed-form product 42001 "BPEPAPEL" of company 00001 (ModeloImpresso 42001 "BP", SerieImpresso
--     42001 "A", ProdutoImpresso 42001).
--   RemessaEstoque 42001 from 0002 to 0005, forms 1 to 500 (RemessaEstoqueItem 42001), received;
--     RemessaEstoqueCob 42001 from 0002 to 0005 to collector 42002, forms 501 to 600
--     (RemessaEstoqueCobItem 42001), on tomorrow's 08:00 trip 111 (RemessaEstoqueCobViagem 42001).
--   BaixaEstoque 42001 at 0002, forms 601 to 610 (BaixaEstoqueItem 42001), reversed
--     (EstornoBaixaEstoque 42001).
--   ALP 42001 of 0002 for 0005, not refunded.
--   Encomenda 42001 from 0002 to 0005, paid in cash (EncomendaPagamento 42001): leg 42001 on trip 111
--     from 0002 to 0042, leg 42002 on trip 111 from 0042 to 0005 moved to trip 121
--     (EncomendaTransferencia 42001); returned (EncomendaDevolucao 42001).
INSERT INTO Pessoa (Id, Nome, NomeUsual, Telefone1, Telefone2, Tipo) VALUES
  (42001, 'Marta Cliente', 'Marta', NULL, '(11) 94200-0001', 'Fisica'),
  (42002, 'Rui Cobrador', 'Rui', '(11) 94200-0002', NULL, 'Fisica'),
  (42003, 'Ana Passageira', 'Ana', '(31) 94200-0003', NULL, 'Fisica');
INSERT INTO PessoaFisica (Pessoa_Id, CPF) VALUES (42001, '420.420.011-71'), (42003, '420.420.033-87');
INSERT INTO PessoaFuncionario (Pessoa_Id, Codigo, CodigoSAT) VALUES (42002, 'C42002', 'C42002');

INSERT INTO DevolucaoPassagemTipo (Id, Descricao) VALUES (42001, 'Desistência');
INSERT INTO DevolucaoPassagem (Id, Numero, DataOperacao, DataRegistro, HoraRegistro, Situacao, Confirmada,
  ValorRestituirViaFatura, ValorRestituirViaAgencia, ValorMulta, Seccionamento_Id_AgenciaEmitente,
  Pessoa_Id_AgenteEmitente, Pessoa_Id_Cliente, DevolverTaxaEmb, CobrarMulta, CobrarComissao,
  DevolucaoPassagemTipo_Id, Obs, DataCaixa, Usuario_Id, Protocolo) VALUES
  (42001, 42001, CURRENT_DATE, CURRENT_DATE, '10:15:00', 'Devolvida', 1, 0, 364.35, 13.94, 2, 801, 42001, 1, 1, 0,
   42001, 'Passageira desistiu da viagem', CURRENT_DATE, 80, 'PRT-42001');
INSERT INTO DevolucaoPassagemItem (Id, DevolucaoPassagem_Id, MSGPA50_Id, Comissao, DiferencaTrecho, Credito,
  eForaDoPrazo, ValorDinheiro, ValorCredito) VALUES
  (42001, 42001, 1017, 9.50, 0, 0, 0, 189.90, 0),
  (42002, 42001, 1018, 4.00, 0, 1, 0, 0, 79.50);
INSERT INTO DevolucaoPassagemCancel (Id, DevolucaoPassagem_Id, DataRegistro, HoraRegistro, Usuario_Id, Obs) VALUES
  (42001, 42001, CURRENT_DATE, '11:00:00', 80, 'Passageira voltou a viajar');
INSERT INTO DevolucaoPassagemSaldo (Id, DevolucaoPassagem_Id, DataRegistro, HoraRegistro, Seccionamento_Id_Devolveu,
  Usuario_Id_Devolveu, DataCaixa, DataDevolucao, Valor) VALUES
  (42001, 42001, CURRENT_DATE, '10:30:00', 5, 80, CURRENT_DATE, CURRENT_DATE, 50.00);

INSERT INTO ModeloImpresso (Id, Codigo, Descricao) VALUES (42001, 'BP', 'Bilhete de passagem');
INSERT INTO SerieImpresso (Id, Codigo, Descricao) VALUES (42001, 'A', 'Série A');
INSERT INTO Produto (Id, Codigo, Descricao, Pessoa_Id_Empresa, Tipo, ControlaEstoque) VALUES
  (42001, 'BPEPAPEL', 'Bilhete de passagem em papel', 1, 'Impresso', 1);
INSERT INTO ProdutoImpresso (Id, Produto_id, Tipo, ModeloImpresso_id, SerieImpresso_id) VALUES (42001, 42001, 'BP', 42001, 42001);

INSERT INTO RemessaEstoque (Id, Lote, DataRemessa, HoraRemessa, Confirmada, DataRecebimento, HoraRecebimento,
  Usuario_Id_Recebimento, Seccionamento_Id_Origem, Seccionamento_Id_Destino) VALUES
  (42001, 'L42001', CURRENT_DATE, '08:00:00', 1, CURRENT_DATE, '16:00:00', 80, 2, 5);
INSERT INTO RemessaEstoqueItem (Id, RemessaEstoque_Id, Produto_Id, NumeroInicial, NumeroFinal) VALUES (42001, 42001, 42001, 1, 500);
INSERT INTO RemessaEstoqueCob (Id, Seccionamento_Id_Origem, Seccionamento_Id_Destino, Pessoa_Id_Cobrador, DataRemessa,
  HoraRemessa, Confirmada) VALUES (42001, 2, 5, 42002, CURRENT_DATE, '07:30:00', 1);
INSERT INTO RemessaEstoqueCobItem (Id, RemessaEstoqueCob_Id, Produto_Id, NumeroInicial, NumeroFinal) VALUES
  (42001, 42001, 42001, 501, 600);
INSERT INTO RemessaEstoqueCobViagem (Id, RemessaEstoqueCob_Id, Viagem_Id) VALUES (42001, 42001, 111);

INSERT INTO BaixaEstoque (Id, DataBaixa, HoraBaixa, Confirmada, Motivo, Obs, Seccionamento_Id, Usuario_Id) VALUES
  (42001, CURRENT_DATE, '09:00:00', 1, 'Extravio', 'Bloco molhado na chuva', 2, 80);
INSERT INTO BaixaEstoqueItem (Id, BaixaEstoque_Id, Produto_Id, NumeroInicial, NumeroFinal) VALUES (42001, 42001, 42001, 601, 610);
INSERT INTO EstornoBaixaEstoque (Id, BaixaEstoque_Id, Usuario_Id, DataHoraRegistro, DataEstorno, HoraEstorno, Obs) VALUES
  (42001, 42001, 80, TIMESTAMP(CURRENT_DATE, '09:30:00'), CURRENT_DATE, '09:30:00', 'Bloco encontrado');

INSERT INTO ALP (Id, Tipo, Informatizada, Numero, Idoso, DataOperacao, DataRegistro, HoraRegistro, Confirmada,
  Seccionamento_Id_AgenciaEmitente, Seccionamento_Id_AgenciaDestino, Pessoa_Id_AgenteEmitente, Pessoa_Id_Cliente,
  Pessoa_Id_Destino, Pessoa_Nome_Destino, DataValidade, DataCaixa, ValorDespesa, ValorDinheiro, Obs) VALUES
  (42001, 'Aberta', 1, 42001, 0, CURRENT_DATE, CURRENT_DATE, '12:00:00', 1, 2, 5, 801, 42001, 42003, 'Ana Passageira',
   CURRENT_DATE + INTERVAL 1 YEAR, CURRENT_DATE, 0, 189.90, 'Passagem para a filha');

INSERT INTO Encomenda (Id, Seccionamento_Id_AgenciaEmitente, Pessoa_Id_AgenteEmitente, Pessoa_Id_Remetente,
  Pessoa_Docto_Destinatario, Pessoa_Nome_Destinatario, Pessoa_Telefone_Destinatario, DataRegistro, HoraRegistro,
  Cortesia, ValorDeclarado, ValorTarifa, Confirmada, DataCaixa, Obs, Objeto, CaixaTipo) VALUES
  (42001, 2, 801, 42001, '55443322100', 'Paulo Destinatário', '(31) 94200-0004', CURRENT_DATE, '13:00:00', 0, 300.00,
   45.60, 1, CURRENT_DATE, 'Frágil', 'Caixa de livros', 1);
INSERT INTO EncomendaPagamento (Id, Encomenda_Id, Tipo, Valor) VALUES (42001, 42001, 'Dinheiro', 45.60);
INSERT INTO EncomendaExpedicao (Id, Encomenda_Id, Viagem_ID, Seccionamento_Id_Inicial, Seccionamento_Id_Final) VALUES
  (42001, 42001, 111, 2, 42), (42002, 42001, 111, 42, 5);
INSERT INTO EncomendaTransferencia (Id, EncomendaExpedicao_Id, Viagem_ID) VALUES (42001, 42002, 121);
INSERT INTO EncomendaDevolucao (Id, Encomenda_Id, Pessoa_Id_AgenteEmitente, DataRegistro, HoraRegistro, CodigoDevolucao,
  Motivo, DataCaixa) VALUES (42001, 42001, 801, CURRENT_DATE, '15:00:00', 'DEV42001', 'Remetente desistiu do envio', CURRENT_DATE);
