-- Three tickets sold four days ago at agency 0002 for the 08:00 trip of line 1001 three days ago
-- (seats 50-52, away from the demo trips of the coming days), with
-- their history notes: 55001 sold and printed (notes 01, 02), 55002 sold and its seat changed (01,
-- 02; HistoricoOrdem keeps the last number), 55003 sold without notes yet.
INSERT INTO MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Saida, Viagem, CodLin, Linha, Sentido, HorInic,
  HorPart, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Balsa, Pedagio, ExcBag, CodAgExt,
  Agencia, TipoBilh, SitBilh, Tipo, NomePass, NumDoc, OrgExp, Hora, TipVenda, HistoricoOrdem)
SELECT t.Id, '00001', '00001', '       BPE', '    1', LPAD(t.Id, 10, '0'), NOW() - INTERVAL 4 DAY,
       CURRENT_DATE - INTERVAL 3 DAY, CURRENT_DATE - INTERVAL 3 DAY, '1001', '1001', '1', '08:00:00', '08:00:00', '06',
       t.Poltrona, '0002', t.Des, '0002', t.Des, t.Tarifa, 2.10, 6.50, 0, 4.80, 0, '0002', '0002', '01', 'N', '1', t.Nome, '987654321', 'SSP',
       '07:10:00', '1', t.Ordem
  FROM (SELECT 55001 AS Id, '50' AS Poltrona, '0005' AS Des, 189.90 AS Tarifa, 'Lúcia Campos' AS Nome, 2 AS Ordem
        UNION ALL SELECT 55002, '51', '0042', 79.50, 'Marcos Teixeira', 2
        UNION ALL SELECT 55003, '52', '0005', 189.90, 'Nair Souza', NULL) t;
INSERT INTO MSATA63 (Id, CCODIGO, CMOD, CSERIE, CBILHET, cOrdem, DataHora, MOP) VALUES
  (55001, '00001', '       BPE', '    1', '0000055001', '01', NOW() - INTERVAL 4 DAY + INTERVAL 30 MINUTE,
   CONCAT('Operação.....: Venda', CHAR(13, 10), 'Seccionamento: 0002 - Rodoviária do Tietê', CHAR(13, 10),
          'Usuário......: 8001 - Supervisora Embarque', CHAR(13, 10),
          'Data e hora..: ', DATE_FORMAT(NOW() - INTERVAL 4 DAY + INTERVAL 30 MINUTE, '%d/%m/%Y %H:%i:%s'), ' ( Servidor ) ', CHAR(13, 10),
          'Poltrona 50, 0002 x 0005')),
  (55002, '00001', '       BPE', '    1', '0000055001', '02', NOW() - INTERVAL 4 DAY + INTERVAL 31 MINUTE,
   CONCAT('Operação.....: Impressão', CHAR(13, 10), 'Seccionamento: 0002 - Rodoviária do Tietê', CHAR(13, 10),
          'Usuário......: 8001 - Supervisora Embarque', CHAR(13, 10),
          'Data e hora..: ', DATE_FORMAT(NOW() - INTERVAL 4 DAY + INTERVAL 31 MINUTE, '%d/%m/%Y %H:%i:%s'), ' ( Servidor ) ', CHAR(13, 10),
          'DABPE impresso')),
  (55003, '00001', '       BPE', '    1', '0000055002', '01', NOW() - INTERVAL 4 DAY + INTERVAL 40 MINUTE,
   CONCAT('Operação.....: Venda', CHAR(13, 10), 'Seccionamento: 0002 - Rodoviária do Tietê', CHAR(13, 10),
          'Usuário......: 8001 - Supervisora Embarque', CHAR(13, 10),
          'Data e hora..: ', DATE_FORMAT(NOW() - INTERVAL 4 DAY + INTERVAL 40 MINUTE, '%d/%m/%Y %H:%i:%s'), ' ( Servidor ) ', CHAR(13, 10),
          'Poltrona 51, 0002 x 0042')),
  (55004, '00001', '       BPE', '    1', '0000055002', '02', NOW() - INTERVAL 4 DAY + INTERVAL 50 MINUTE,
   CONCAT('Operação.....: Troca de poltrona', CHAR(13, 10), 'Autorização..: 8002 - Supervisão', CHAR(13, 10),
          'Seccionamento: 0002 - Rodoviária do Tietê', CHAR(13, 10),
          'Usuário......: 8001 - Supervisora Embarque', CHAR(13, 10),
          'Data e hora..: ', DATE_FORMAT(NOW() - INTERVAL 4 DAY + INTERVAL 50 MINUTE, '%d/%m/%Y %H:%i:%s'), ' ( Servidor ) ', CHAR(13, 10),
          'Poltrona 51 para 53'));
