-- Cash movements of agency 0002 (Seccionamento 2): one closed yesterday and one open today of the
-- boarding supervisor (Usuarios 80), with the money of two tickets sold (MyOrb/185_Historico.sql)
-- taken in and one boarding-fee refund paid out (DocumentoFinanceiro_Id 1: a ticket).
INSERT INTO MovimentoFinanceiro (Id, Seccionamento_Id, Usuario_Id, DataHoraAbertura, DataHoraFechamento, Observacao) VALUES
  (55000, 2, 80, CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 7 HOUR, CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 19 HOUR, NULL),
  (55001, 2, 80, CURRENT_DATE + INTERVAL 7 HOUR, NULL, 'Caixa da manhã');
INSERT INTO MovimentoFinanceiroItem (Id, MovimentoFinanceiro_Id, DocumentoFinanceiro_Id, DocumentoFinanceiro_Documento_Id,
  ValorEntrada, ValorSaida) VALUES
  (55001, 55001, 1, 55001, 203.30, NULL), (55002, 55001, 1, 55002, 92.90, NULL), (55003, 55001, 1, 55002, NULL, 6.50);
