-- Sales to cancel in the demo, at the Tietê agency (0002, id 2), company 00001, sold 40 days ago on a
-- line code no schedule runs (6820), so that no seat map, cash or day report counts them:
--   sale 68201, e-ticket 68201 (no key: no event to send): a whole sale for CancelarVenda or the TEF flow;
--   sale 68202, fiscal-printer ticket 68202 still "N": CancelarVenda refuses it until the printer cancels it;
--   on-board sale 68250: vouchers 68203 and 68204 of BPe sale 68203, which took 50.00 in cash and 20.00 on
--     card (CancelarVendaEmbarcada returns 50.00 once);
--   sale 68204, unfinished (not confirmed), e-ticket 68205: CancelarVendaPDV closes it;
--   sale 68205, unfinished, ticket 68206 issued by the internet agency "9999" (BPE0002/1/68206):
--     CancelarItemPDV asks no BPe status and keeps the ticket.
INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, DataCaixa, Saida, Viagem, CodLin, Linha,
  Sentido, Categ, CodOrig, CodDes, CodEmb, Desemb, Tarifa, CodAgExt, Agencia, TipoBilh, SitBilh, NomePass)
SELECT t.Id, '00001', '00001', LPAD(t.Modelo, 10, ' '), '    1', LPAD(t.Id, 10, '0'), NOW() - INTERVAL 40 DAY,
  CURRENT_DATE - INTERVAL 40 DAY, CURRENT_DATE - INTERVAL 39 DAY, CURRENT_DATE - INTERVAL 39 DAY, '6820', '6820', '1',
  '01', '0002', '0005', '0002', '0005', 80.00, t.Emitente, '0002', '01', 'N', t.Nome
FROM (SELECT 68201 AS Id, 'BPE0002' AS Modelo, '0002' AS Emitente, 'Lia Cancela' AS Nome
      UNION ALL SELECT 68202, 'ECF', '0002', 'Rui Fiscal'
      UNION ALL SELECT 68203, 'VOUCHER', '0002', 'Ana Embarcada'
      UNION ALL SELECT 68204, 'VOUCHER', '0002', 'Beto Embarcado'
      UNION ALL SELECT 68205, 'BPE0002', '0002', 'Caio Balcão'
      UNION ALL SELECT 68206, 'BPE0002', '9999', 'Dora Internet') t;
-- Every row carries its id, so that the demo's generated ids elsewhere stay as they are.
INSERT INTO MyOrb.MSGPA50Complemento (Id, MSGPA50_Id) VALUES (68201, 68201), (68202, 68202), (68203, 68203),
  (68204, 68204), (68205, 68205), (68206, 68206);
INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada) VALUES
  (68201, 2, 'Venda', 1), (68202, 2, 'Venda', 1), (68203, 2, 'Venda', 1), (68204, 2, 'Venda', 0), (68205, 2, 'Venda', 0);
INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id) VALUES (68201, 68201, 68201), (68203, 68203, 68203),
  (68204, 68203, 68204), (68205, 68204, 68205), (68206, 68205, 68206);
INSERT INTO VendaItemECF (Id, Venda_Id, MSGPA50_Id) VALUES (68202, 68202, 68202);
INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor) VALUES (68201, 68203, 'Dinheiro', 30.00),
  (68202, 68203, 'Dinheiro', 20.00), (68203, 68203, 'Cartão', 20.00);
INSERT INTO Embarcado.Passagem (Id, MSGPA50_Id, Venda_Id) VALUES (68203, 68203, 68250), (68204, 68204, 68250);
