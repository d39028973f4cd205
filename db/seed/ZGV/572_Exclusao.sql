-- Taking tickets out of an open sale and discarding it (TSMVendas.ExcluirItem, ExcluirVenda_v2,
-- ExcluirDescontoItem; ids 57201-57299), at the Campinas agency (0003, Id 3), company 00001, from
-- Campinas (0003) to Belo Horizonte (0005):
--   open sale 57201:
--     MyOrb.MSGPA50 57201, a printed form "PF57" series "A" number 57201 (in stock at 0003, used), seat 11,
--       item VendaItem 57201, with a discount line of 4.00 (Desconto 57201) and a history note;
--     MyOrb.MSGPA50 57202, its computerised voucher (VOUCHER series 7 number 57202, "E"), link 10 to
--       57201, item VendaItemBPe 57202;
--     MyOrb.MSGPA50 57203, a BPE of series 1 number 57203, seat 12, item VendaItemBPe 57203 with the access
--       key the point of sale was given but no outcome: the BPe service does not know the key (the local
--       stand-in answers 217), so the ticket may go;
--     a payment of 120.00 in cash;
--   confirmed sale 57204 with the printed form 57204 (item VendaItem 57204) and a discount line already
--   in a cash closing (DescontoItem 57291): neither may be removed.
--   The tickets were sold long ago for a trip in 40 days at 23:45 that no schedule runs, so that no seat
--   map, cash or day report of the demo counts them; the sales have no seller or user.
INSERT INTO ModeloImpresso (Id, Codigo, Descricao) VALUES (57201, 'PF57', 'Bilhete de passagem manual');
INSERT INTO SerieImpresso (Id, Codigo, Descricao) VALUES (57201, 'A', 'Série A');
INSERT INTO Produto (Id, Codigo, Descricao, Pessoa_Id_Empresa, Tipo, Numerado, ControlaEstoque) VALUES
  (57201, 'PF57-00001', 'Bilhete de passagem manual', 1, 'Impresso', 1, 1);
INSERT INTO ProdutoImpresso (Id, Produto_id, Tipo, ModeloImpresso_id, SerieImpresso_id) VALUES
  (57201, 57201, 'Passagem', 57201, 57201);
INSERT INTO ProdutoIndividual (Id, Produto_Id, Numero, Seccionamento_Id, Utilizado) VALUES
  (57201, 57201, 57201, 3, 1), (57204, 57201, 57204, 3, 1);

INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada, DataHora) VALUES
  (57201, 3, 'Venda', 0, CURRENT_DATE - INTERVAL 400 DAY + INTERVAL '11:20' HOUR_MINUTE),
  (57204, 3, 'Venda', 1, CURRENT_DATE - INTERVAL 400 DAY + INTERVAL '11:40' HOUR_MINUTE);
INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Saida, Viagem, CodLin, Linha, Sentido,
  HorInic, HorPart, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Balsa, Pedagio, ExcBag,
  CodAgExt, Agencia, TipoBilh, SitBilh, NomePass, NumDoc, OrgExp, Hora, TipVenda, Operador)
SELECT t.Id, '00001', '00001', t.Modelo, t.Serie, t.Bilhete, CURRENT_DATE - INTERVAL 400 DAY,
  CURRENT_DATE + INTERVAL 40 DAY, CURRENT_DATE + INTERVAL 40 DAY, '1001', '1001', '1', '23:45:00', '23:45:00', '06',
  t.Poltrona, '0003', '0005', '0003', '0005', 112.40, 0, 5.25, 0, 0, 0, '0003', '0003', '01', t.SitBilh, t.Nome,
  t.NumDoc, 'SSP', '11:20:00', '1', '60007'
FROM (SELECT 57201 AS Id, '      PF57' AS Modelo, '    A' AS Serie, '0000057201' AS Bilhete, '11' AS Poltrona,
             'N' AS SitBilh, 'Bruna Manual' AS Nome, '57.201.001-1' AS NumDoc
      UNION ALL SELECT 57202, '   VOUCHER', '    7', '0000057202', '11', 'E', 'Bruna Manual', '57.201.001-1'
      UNION ALL SELECT 57203, '       BPE', '    1', '0000057203', '12', 'N', 'Caio Eletrônico', '57.201.003-3'
      UNION ALL SELECT 57204, '      PF57', '    A', '0000057204', '13', 'N', 'Dora Confirmada', '57.201.004-4') t;
INSERT INTO MyOrb.MSGPA50Complemento (Id, MSGPA50_Id, TarifaReal) VALUES
  (57201, 57201, 112.40), (57202, 57202, 112.40), (57203, 57203, 112.40), (57204, 57204, 112.40);
INSERT INTO MyOrb.PassagemVinculo (Id, Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES (57201, 57202, 57201, 10);
INSERT INTO VendaItem (Id, Venda_Id, MSGPA50_Id) VALUES (57201, 57201, 57201), (57204, 57204, 57204);
INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id, ChaveAcesso) VALUES
  (57202, 57201, 57202, NULL),
  (57203, 57201, 57203, '35261261584223000138630010000572031000572039');
INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor) VALUES (57201, 57201, 'Dinheiro', 120.00);
INSERT INTO MyOrb.Desconto (Id, Agencia, DataGravacao) VALUES
  (57201, '0003', CURRENT_DATE - INTERVAL 400 DAY), (57204, '0003', CURRENT_DATE - INTERVAL 400 DAY);
INSERT INTO MyOrb.DescontoItem (Id, Desconto_Id, Empresa, Modelo, Serie, Bilhete, Tipo, ValorDesconto, DataCaixa) VALUES
  (57201, 57201, '00001', 'PF57', 'A', '0000057201', 'Guichê', 4.00, NULL),
  (57291, 57204, '00001', 'PF57', 'A', '0000057204', 'Guichê', 4.00, CURRENT_DATE - INTERVAL 399 DAY);
INSERT INTO MyOrb.MSATA63 (CCODIGO, CMOD, CSERIE, CBILHET, MOP) VALUES
  ('00001', '      PF57', '    A', '0000057201', 'Venda do bilhete manual PF57 A 57201');
