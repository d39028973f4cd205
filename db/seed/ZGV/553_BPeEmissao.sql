-- A BPe emission of the demo (TSMBPe.GerarEmissaoBPe, exemplos/emissao-bpe.sh, ids 55301-55309):
--   sale 55301 of the Campinas agency (0003, Id 3), sold by caixa.campinas (60007) and confirmed, of
--   two tickets of company 00001 from Campinas (0003) to Belo Horizonte (0005):
--     MyOrb.MSGPA50 55301, a BPE of series 1 number 55301, seat 07, Otávio Emissão: its BPe sale item
--       55301 not yet sent (no key, protocol or contingency time, not processed);
--     MyOrb.MSGPA50 55302, a VOUCHER of series 1 number 55302, seat 08, Pietra Voucher: its sale item
--       55302, nothing issued;
--   no BPe rule of the Campinas agency issues the BPe at boarding (the rules are Tietê's, 550), and
--   company 00001 issues its own BPe everywhere (180): the voucher is printed by the server and
--   queued for the agent (BPeAgenteEmissaoVoucher).
--   The emission's settings: the boarding coupon without the intermediation, the purchase receipt
--   printed, the voucher QR's addresses and the agencies issuing vouchers.
--   The BPe service is the local stand-in that scripts/run starts (korvane-bpe-falso): scripts/bpe-falso
--   points ApiBPeHostProducao and ApiBPeHostHomologacao at it when it starts.
--   The tickets were sold long ago for a trip in 40 days at 23:50 that no schedule runs, so that no
--   seat map, cash or day report of the demo counts them.
-- A parameter another seed file already holds keeps that file's value.
INSERT INTO Parametro (Nome, Valor) VALUES
  ('ImprimeIntermediacaoCupomEmbarque', 'N'),
  ('ImprimirReciboDeCompra', 'S'),
  ('URLQrCodeVoucherProducao', 'https://www.viacaodemo.com.br/voucher/'),
  ('URLQrCodeVoucherHomologacao', 'https://homologacao.viacaodemo.com.br/voucher/'),
  ('VOUCHERMsgQRCODEEmbarqueRO', 'Apresente este QR Code no embarque'),
  ('AgenciaNaoEmiteVouher', 'N')
ON DUPLICATE KEY UPDATE Nome = Nome;

INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada, DataHora) VALUES
  (55301, 3, 'Venda', 1, CURRENT_DATE - INTERVAL 400 DAY + INTERVAL '10:15' HOUR_MINUTE);
INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Saida, Viagem, CodLin, Linha, Sentido,
  HorInic, HorPart, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Balsa, Pedagio, ExcBag,
  CodAgExt, Agencia, TipoBilh, SitBilh, NomePass, NumDoc, OrgExp, Hora, TipVenda, Operador)
SELECT t.Id, '00001', '00001', t.Modelo, '    1', t.Bilhete, CURRENT_DATE - INTERVAL 400 DAY,
  CURRENT_DATE + INTERVAL 40 DAY, CURRENT_DATE + INTERVAL 40 DAY, '1001', '1001', '1', '23:50:00', '23:50:00', '06',
  t.Poltrona, '0003', '0005', '0003', '0005', 112.40, 0, 5.25, 0, 0, 0, '0003', '0003', '01', 'N', t.Nome, t.NumDoc,
  'SSP', '10:15:00', '1', '60007'
FROM (SELECT 55301 AS Id, '       BPE' AS Modelo, '0000055301' AS Bilhete, '07' AS Poltrona,
             'Otávio Emissão' AS Nome, '55.301.001-7' AS NumDoc
      UNION ALL SELECT 55302, '   VOUCHER', '0000055302', '08', 'Pietra Voucher', '55.301.002-8') t;
INSERT INTO MyOrb.MSGPA50Complemento (Id, MSGPA50_Id, TarifaReal) VALUES (55301, 55301, 112.40), (55302, 55302, 112.40);
INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id, ChaveAcesso, Protocolo, DataHoraAutorizacao, DataHoraContingencia,
  Processado) VALUES
  (55301, 55301, 55301, NULL, NULL, NULL, NULL, NULL),
  (55302, 55301, 55302, NULL, NULL, NULL, NULL, NULL);
