-- Vouchers to turn into BPe tickets (TSMBPe.BPe_GerarEmissaoFisco, ids 57401-57402):
--   sale 57401 of the Campinas agency (0003, Id 3) by its agent 60007, confirmed, of two vouchers of
--   company 00001 (which issues its BPe everywhere, 180) from Campinas (0003) to Belo Horizonte (0005), fare 112.40 each:
--     MyOrb.MSGPA50 57401, a VOUCHER of series 1 number 57401, seat 09, Caio Troca (RG);
--     MyOrb.MSGPA50 57402, a VOUCHER of series 1 number 57402, seat 10, Lia Troca (RG);
--   each with its complement and its BPe sale item (57401, 57402), nothing issued;
--   the sale paid half cash (112.40) and half debit (112.40, Visa, authorisation 574010): each voucher
--   is paid 56.20 of each form;
--   the BPe counter of the agency in São Paulo, model "BPE0003SP" series 3, not used yet;
--   the ticket types that become a BPe (ListaTipoBilheteBPe) and the issuing agency's data sent with the
--   BPe (InformarAgenciaVoucherBpe).
--   The trip is in 45 days at 23:55, which no schedule runs, so that no seat map or cash report counts
--   the tickets.
-- A parameter another seed file already holds keeps that file's value.
INSERT INTO Parametro (Nome, Valor) VALUES
  ('ListaTipoBilheteBPe', '01,03,05,06,08,09,10,11,12,17,18,22'),
  ('InformarAgenciaVoucherBpe', 'S')
ON DUPLICATE KEY UPDATE Nome = Nome;

INSERT INTO BPeNumeracao (Id, Empresa, Agencia, Modelo, Serie, UltimoBilhete) VALUES
  (57401, '00001', '0003', 'BPE0003SP', '3', 0);

INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada, DataHora, DataOperacao, Pessoa_Id_Vendedor, Usuarios_Id)
VALUES (57401, 3, 'Venda', 1, CURRENT_DATE - INTERVAL 2 DAY + INTERVAL '09:40' HOUR_MINUTE, CURRENT_DATE - INTERVAL 2 DAY,
  60007, 60007);
INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Saida, Viagem, CodLin, Linha, Sentido,
  HorInic, HorPart, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Balsa, Pedagio, ExcBag,
  CodAgExt, Agencia, TipoBilh, SitBilh, Tipo, NomePass, NumDoc, OrgExp, Hora, TipVenda, Operador)
SELECT t.Id, '00001', '00001', '   VOUCHER', '    1', t.Bilhete, CURRENT_DATE - INTERVAL 2 DAY,
  CURRENT_DATE + INTERVAL 45 DAY, CURRENT_DATE + INTERVAL 45 DAY, '1001', '1001', '1', '23:55:00', '23:55:00', '06',
  t.Poltrona, '0003', '0005', '0003', '0005', 112.40, 0, 0, 0, 0, 0, '0003', '0003', '01', 'N', '1', t.Nome, t.NumDoc,
  'RG', '09:40:00', '1', '60007'
FROM (SELECT 57401 AS Id, '0000057401' AS Bilhete, '09' AS Poltrona, 'Caio Troca' AS Nome, '57.401.001-9' AS NumDoc
      UNION ALL SELECT 57402, '0000057402', '10', 'Lia Troca', '57.401.002-0') t;
INSERT INTO MyOrb.MSGPA50Complemento (Id, MSGPA50_Id, TarifaTipo, TarifaReal, DescontoValor) VALUES
  (57401, 57401, 'Líquida', 112.40, 0), (57402, 57402, 'Líquida', 112.40, 0);
INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id) VALUES (57401, 57401, 57401), (57402, 57401, 57402);
INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor) VALUES
  (57401, 57401, 'Dinheiro', 112.40), (57402, 57401, 'Cartão de débito', 112.40);
INSERT INTO VendaPagamentoItem (Id, VendaPagamento_Id, Operacao, CartaoBandeira, AutorizacaoCodigo, QtdParcela) VALUES
  (57401, 57402, 'Débito', 'Visa', '574010', 1);
