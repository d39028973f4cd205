-- Tickets of the boarding demo (db/seed/ZGV/100_Embarque.sql): line 2001, outbound, 10:00.
--   Today's trip 1000, boarding at 0002: 10001 seat 01 to 0004 (boarded, one bag tagged), 10002 seat
--     02 to 0003 (boarded), 10003 seat 03 to 0004, 10004 to 0004 whose seat 04 was released (its
--     history row keeps the seat), 10005 seat 05 of type 08 (never listed); 10006 seat 06 boards
--     at 0003.
--   Yesterday's trip 999, boarding at 0002: 9901 boarded; 9902 and 9903 released and not boarded
--     (the non-boardings of Embarque 103); 9904 of type 08, in ListaExcecaoNaoEmbarque.
INSERT INTO MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Saida, Viagem, CodLin, Linha, Sentido, HorInic,
  HorPart, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, CodAgExt, Agencia, TipoBilh, SitBilh, Tipo,
  NomePass, NumDoc, OrgExp, Hora, Fone, Operador, TipVenda)
SELECT t.Id, '00001', '00001', '       BPE', '    1', LPAD(t.Id, 10, '0'), NOW() - INTERVAL 2 DAY,
       CURRENT_DATE - INTERVAL t.Dia DAY, CURRENT_DATE - INTERVAL t.Dia DAY, '2001', '2001', '1', '10:00:00',
       t.HorPart, '06', t.Poltrona, t.Emb, t.Des, t.Emb, t.Des, 120, '0002', '0002', t.Tipo, 'N', '1', t.Nome, t.Doc,
       'SSP', '08:00:00', '(11) 95555-0000', '8002', '1'
  FROM (SELECT 10001 AS Id, 0 AS Dia, '01' AS Poltrona, '0002' AS Emb, '0004' AS Des, '01' AS Tipo,
               'Ana Lima' AS Nome, '11122233' AS Doc, '10:00:00' AS HorPart
        UNION ALL SELECT 10002, 0, '02', '0002', '0003', '01', 'Bruno Souza', '22233344', '10:00:00'
        UNION ALL SELECT 10003, 0, '03', '0002', '0004', '01', 'Carla Dias', '33344455', '10:00:00'
        UNION ALL SELECT 10004, 0, NULL, '0002', '0004', '01', 'Davi Rocha', '44455566', '10:00:00'
        UNION ALL SELECT 10005, 0, '05', '0002', '0004', '08', 'Elisa Prado', '55566677', '10:00:00'
        UNION ALL SELECT 10006, 0, '06', '0003', '0004', '01', 'Fábio Reis', '66677788', '11:35:00'
        UNION ALL SELECT 9901, 1, '01', '0002', '0004', '01', 'Gabriel Alves', '77788899', '10:00:00'
        UNION ALL SELECT 9902, 1, NULL, '0002', '0004', '01', 'Helena Martins', '88899900', '10:00:00'
        UNION ALL SELECT 9903, 1, NULL, '0002', '0003', '01', 'Igor Nunes', '99900011', '10:00:00'
        UNION ALL SELECT 9904, 1, NULL, '0002', '0003', '08', 'Júlia Ramos', '00011122', '10:00:00') t;
INSERT INTO MSATA63 (Id, CCODIGO, CMOD, CSERIE, CBILHET, cOrdem, DataHora, MOP) VALUES
  (100, '00001', '       BPE', '    1', '0000010004', '01', NOW() - INTERVAL 1 HOUR,
   CONCAT('Operação.....: Desmarcação (não embarcada)', CHAR(13), CHAR(10), 'Poltrona.....: 04'));
