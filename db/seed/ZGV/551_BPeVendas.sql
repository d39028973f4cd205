-- BPe tickets of a sale and the checks around them:
--   the workstation "DEMO-0005" of the MG issuing company (CNPJ 61584223000219) with its series 1
--   (the insert trigger gives it) and numbers 1200 to 1202 used, so BPe_GerarNumero answers 1203;
--   sale 55101 of the Tietê agency (id 2), confirmed twenty days ago, on the 08:00 trip of line 1001
--   (0002 x 0005) of that day:
--     MyOrb.MSGPA50 55101, BPE0002 series 1 number 55101, seat 03, Lívia Autorizada: its BPe
--       authorised (access key and protocol, processed);
--     MyOrb.MSGPA50 55102, a VOUCHER of series 1 number 55102, seat 04, Rui Voucher, with its BPe sale
--       item (nothing issued yet);
--     MyOrb.MSGPA50 55103, BPE0002 series 1 number 55103, seat 05, Nina Rejeitada: processed and
--       rejected (no protocol, no contingency time);
--   the ANTT installation codes of São Paulo Tietê (0002) and Belo Horizonte (0005);
--   the SGP prefixes of line 2001 for the executive category 02: an old one (55101, out of use) and
--     the one in force (55102, "02-2001-02").
INSERT INTO bpecontroleserie (MAC, CNPJ, TipoAmbiente) VALUES ('DEMO-0005', '61584223000219', '2')
ON DUPLICATE KEY UPDATE TipoAmbiente = VALUES(TipoAmbiente);
INSERT INTO bpehistorico (CNPJ, Serie, Numero)
SELECT CNPJ, Serie, n.Numero FROM bpecontroleserie
  JOIN (SELECT 1200 AS Numero UNION ALL SELECT 1201 UNION ALL SELECT 1202) n
 WHERE MAC = 'DEMO-0005' AND CNPJ = '61584223000219';

INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada, DataHora) VALUES
  (55101, 2, 'Venda', 1, CURRENT_DATE - INTERVAL 20 DAY + INTERVAL '07:30' HOUR_MINUTE);
INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Saida, Viagem, CodLin, Linha, Sentido,
  HorInic, HorPart, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Balsa, Pedagio, ExcBag,
  CodAgExt, Agencia, TipoBilh, SitBilh, NomePass, NumDoc, OrgExp, Hora, TipVenda, Operador)
SELECT t.Id, '00001', '00001', t.Modelo, '    1', t.Bilhete, CURRENT_DATE - INTERVAL 20 DAY,
  CURRENT_DATE - INTERVAL 20 DAY, CURRENT_DATE - INTERVAL 20 DAY, '1001', '1001', '1', '08:00:00', '08:00:00', '06',
  t.Poltrona, '0002', '0005', '0002', '0005', 172.77, 0, 5.25, 0, 0, 0, '0002', '0002', '01', 'N', t.Nome, t.NumDoc,
  'SSP', '07:30:00', '1', '8002'
FROM (SELECT 55101 AS Id, '   BPE0002' AS Modelo, '0000055101' AS Bilhete, '03' AS Poltrona,
             'Lívia Autorizada' AS Nome, '55.101.001-1' AS NumDoc
      UNION ALL SELECT 55102, '   VOUCHER', '0000055102', '04', 'Rui Voucher', '55.101.002-2'
      UNION ALL SELECT 55103, '   BPE0002', '0000055103', '05', 'Nina Rejeitada', '55.101.003-3') t;
INSERT INTO MyOrb.MSGPA50Complemento (Id, MSGPA50_Id, TarifaReal) VALUES
  (55101, 55101, 172.77), (55102, 55102, 172.77), (55103, 55103, 172.77);
INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id, ChaveAcesso, Protocolo, DataHoraAutorizacao, Processado) VALUES
  (55101, 55101, 55101, '35261261584223000138630010000551011000551017', '135260000551017',
   CURRENT_DATE - INTERVAL 20 DAY + INTERVAL '07:31' HOUR_MINUTE, 1),
  (55102, 55101, 55102, NULL, NULL, NULL, NULL),
  (55103, 55101, 55103, NULL, NULL, NULL, 1);

UPDATE Seccionamento SET CodigoInstalacaoANTT = 'SP-TIE-01' WHERE Codigo = '0002';
UPDATE Seccionamento SET CodigoInstalacaoANTT = 'MG-BHZ-01' WHERE Codigo = '0005';
INSERT INTO PrefixoLinha (Id, Linha_Id, VeiculoPoderConcedente_Id, Prefixo, PrefixoANTT, Ativo)
SELECT 55100 + n.Ordem, L.Id, 2, n.Prefixo, NULL, n.Ativo FROM Linha L
  JOIN (SELECT 1 AS Ordem, '02-2001-91' AS Prefixo, 0 AS Ativo UNION ALL SELECT 2, '02-2001-02', 1) n
 WHERE L.Codigo = '2001';
