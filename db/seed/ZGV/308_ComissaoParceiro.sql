-- The partner agency 0004 (Rodoviária Novo Rio, Seccionamento 4) with its commission rule: 10 % of the
-- fare less the ICMS (12 % from RJ to SP). Yesterday's two tickets were processed and recorded (one
-- commission paid in full, the other partly); today's two are still to be processed. Last week's
-- closing ended at -50.00; this week's has days of 30.00 and 40.00, ready to take that balance.
UPDATE Seccionamento SET GlobusCodigoParceiro = 'GLB0004' WHERE Id = 4;
INSERT IGNORE INTO ICMSUFEquivalencia (UF_Origem, UF_Destino, Equivalencia) VALUES ('RJ', 'SP', 12);
INSERT INTO Comissao (Id, Descricao, Seccionamento_Id, Empresa_Id, DeduzirICMS, TipoCalculo, TipoRegra, ValorRegra, Ativo) VALUES
  (89000, 'Novo Rio 10% sem ICMS', 4, NULL, 1, 'Tarifa', 'Percentual', 10, 1);
INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada, DataHora, Usuarios_Id, DataOperacao) VALUES
  (89001, 4, 'Venda', 1, CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 9 HOUR, 60002, CURRENT_DATE - INTERVAL 1 DAY),
  (89002, 4, 'Venda', 1, CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 15 HOUR, 60002, CURRENT_DATE - INTERVAL 1 DAY),
  (89003, 4, 'Venda', 1, CURRENT_DATE + INTERVAL 8 HOUR, 60002, CURRENT_DATE),
  (89004, 4, 'Venda', 1, CURRENT_DATE + INTERVAL 10 HOUR, 60002, CURRENT_DATE);
INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id) VALUES (89001, 89001, 89001), (89002, 89002, 89002), (89003, 89003, 89003),
  (89004, 89004, 89004);
-- Yesterday's run and its two commissions: 100.00 less 12.00 ICMS at 10 % = 8.80, paid; 150.00 less
-- 18.00 at 10 % = 13.20, 5.00 of it paid in this week's first day.
INSERT INTO ComissaoProcessamento (Id, Usuario_Id, DataMovimento) VALUES (89000, 60002, CURRENT_DATE - INTERVAL 1 DAY);
INSERT INTO ComissaoProcessamentoSeccionamento (Id, ComissaoProcessamento_Id, Seccionamento_Id) VALUES (89001, 89000, 4),
  (89002, 89000, 4);
INSERT INTO ComissaoMovimento (Id, Usuario_Id, Empresa_Id, Seccionamento_Id, Passagem_Id, Comissao_Id, Tipo, DeduzirICMS, TipoCalculo,
  ValorBaseCalculo, TipoRegra, ValorRegra, ValorComissao, Consolidado, DataMovimento) VALUES
  (89001, 60002, 1, 4, 89001, 89000, 'Venda', 1, 'Tarifa', 88.00, 'Percentual', 10, 8.80, 1, CURRENT_DATE - INTERVAL 1 DAY),
  (89002, 60002, 1, 4, 89002, 89000, 'Venda', 1, 'Tarifa', 132.00, 'Percentual', 10, 13.20, 0, CURRENT_DATE - INTERVAL 1 DAY);
INSERT INTO ComissaoMovimentoPagamento (Id, ComissaoMovimento_Id, FechamentoParceiroItem_Id, Usuario_Id, Valor) VALUES
  (89001, 89001, 89001, 60002, 8.80), (89002, 89002, 89001, 60002, 5.00);
-- Closings of company 00001 (Pessoa 1) at 0004: the seven days before last, and the last seven days.
INSERT INTO FechamentoParceiro (Id, Empresa_Id, Seccionamento_Id, TipoDocumento, CodigoReceita, DataFechamentoInicial,
  DataFechamentoFinal, DataEmissao, DataVencimento, ValorSaldoAnterior, ValorEmDinheiro, ValorEmComissao, ValorDoBoleto,
  ValorOcorrencia, FechamentoParceiro_Id) VALUES
  (89000, 1, 4, 'DM', '101', CURRENT_DATE - INTERVAL 13 DAY, CURRENT_DATE - INTERVAL 7 DAY, CURRENT_DATE - INTERVAL 7 DAY,
   CURRENT_DATE - INTERVAL 2 DAY, 0, -50.00, 0, 0, 0, NULL),
  (89001, 1, 4, 'DM', '101', CURRENT_DATE - INTERVAL 6 DAY, CURRENT_DATE, NULL, NULL, 0, 70.00, 0, 0, 0, NULL);
INSERT INTO FechamentoParceiroItem (Id, FechamentoParceiro_Id, DataFechamento, ValorEmDinheiro, ValorEmComissao, ValorSaldo,
  ValorOcorrencia, ValorSaldoAnterior) VALUES
  (89001, 89001, CURRENT_DATE - INTERVAL 2 DAY, 30.00, 0, 30.00, 0, 0),
  (89002, 89001, CURRENT_DATE - INTERVAL 1 DAY, 40.00, 0, 40.00, 0, 0);
