-- Yesterday's cash-up of the demo cashier caixa.vence (Usuarios 60002, agent SAT602) at agency 0002
-- (MyOrb/312_CaixaAgente.sql has the tickets): sale 91001 of two tickets (130.00) paid 80.00 cash and
-- 50.00 credit; sale 91002 paid by a legacy cash line (60.00); the collector sale 91003; refunds
-- paid at the counter with the 5 % fine (91001), issued as an SCD voucher (91002) and still requested
-- (91003); the re-marking of sale 91004 (12.00); the substitution of sale 91005, 10.00 paid back.
INSERT IGNORE INTO Planopagto (Id, Descricao) VALUES (10, 'Dinheiro'), (14, 'Cartão de crédito'), (15, 'Cartão de débito');
INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada, DataHora, Usuarios_Id, DataOperacao, Sistema, Pessoa_Id_Vendedor,
  DataRegistro, HoraRegistro) VALUES
  (91001, 2, 'Venda', 1, CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 9 HOUR, 60002, CURRENT_DATE - INTERVAL 1 DAY, 'Agência',
   60002, CURRENT_DATE - INTERVAL 1 DAY, '09:00:00'),
  (91002, 2, 'Venda', 1, CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 10 HOUR, 60002, CURRENT_DATE - INTERVAL 1 DAY, 'Agência',
   60002, CURRENT_DATE - INTERVAL 1 DAY, '10:00:00'),
  (91003, 2, 'Cobrador', 1, CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 11 HOUR, 60002, CURRENT_DATE - INTERVAL 1 DAY, 'Agência',
   60002, CURRENT_DATE - INTERVAL 1 DAY, '11:00:00'),
  (91004, 2, 'Venda', 1, CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 14 HOUR, 60002, CURRENT_DATE - INTERVAL 1 DAY, 'Agência',
   60002, CURRENT_DATE - INTERVAL 1 DAY, '14:00:00'),
  (91005, 2, 'Venda', 1, CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 15 HOUR, 60002, CURRENT_DATE - INTERVAL 1 DAY, 'Agência',
   60002, CURRENT_DATE - INTERVAL 1 DAY, '15:00:00');
INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id) VALUES
  (91001, 91001, 91001), (91002, 91001, 91002), (91003, 91002, 91003), (91004, 91003, 91004), (91005, 91004, 91008),
  (91006, 91005, 91010);
INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor, DataHoraRegistro) VALUES
  (91001, 91001, 'Dinheiro', 80, CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 9 HOUR),
  (91002, 91001, 'Cartão de crédito', 50, CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 9 HOUR),
  (91003, 91003, 'Dinheiro', 25, CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 11 HOUR),
  (91004, 91004, 'Dinheiro', 62, CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 14 HOUR);
INSERT INTO VendaPagamentoSituacao (Id, VendaPagamento_Id, Situacao, DataHoraRegistro) VALUES
  (91001, 91001, 'Confirmado', CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 9 HOUR),
  (91002, 91002, 'Confirmado', CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 9 HOUR),
  (91003, 91003, 'Confirmado', CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 11 HOUR),
  (91004, 91004, 'Confirmado', CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 14 HOUR);
INSERT INTO PlanoAcerto (Id, Planopagto_Id, Valor) VALUES (91001, 10, 60);
INSERT INTO VendaPlanoAcerto (Id, Venda_Id, PlanoAcerto_Id) VALUES (91001, 91002, 91001);
INSERT INTO DevolucaoPassagem (Id, Situacao, Confirmada, Automatica, DataRegistro, HoraRegistro,
  Seccionamento_Id_AgenciaEmitente, Usuario_Id, Pessoa_Id_AgenteEmitente, CobrarMulta, ValorMulta, DevolverTaxaEmb,
  ValorRestituirViaFatura, ValorRestituirViaAgencia) VALUES
  (91001, 'Devolução', 1, 0, CURRENT_DATE - INTERVAL 1 DAY, '16:00:00', 2, 60002, 60002, 1, NULL, 0, 0, 66.50),
  (91002, 'SCD', 1, 0, CURRENT_DATE - INTERVAL 1 DAY, '16:30:00', 2, 60002, 60002, 0, 0, 0, 55, 0),
  (91003, 'Solicitação', 1, 0, CURRENT_DATE - INTERVAL 1 DAY, '17:00:00', 2, 60002, 60002, 0, 0, 0, 45, 0);
INSERT INTO DevolucaoPassagemItem (Id, DevolucaoPassagem_Id, MSGPA50_Id, ValorDinheiro, ValorCredito) VALUES
  (91001, 91001, 91005, 66.50, 0), (91002, 91002, 91006, 0, 55), (91003, 91003, 91007, 0, 45);
INSERT INTO VendaRemarcacao (Id, Venda_Id, Msgpa50_Id, Valor) VALUES (91001, 91004, 91008, 12);
INSERT INTO VendaSubstituicao (Id, Venda_Id, PassagemVinculo_Id, ValorDiferenca, ValorRecebido, ValorRestituirViaAgencia,
  TipoEmissao, DataHoraRegistro, ValorRestituirViaFatura) VALUES
  (91001, 91005, 91001, -10, 0, 10, 'Normal', CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 15 HOUR, 0);
