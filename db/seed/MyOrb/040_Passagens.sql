-- Tickets and reservations on tomorrow's 08:00 trip of line 1001 (trip 111 of ZGV/040_Rede.sql;
-- MSGPA50 company 00001, CodLin 1001, Sentido "1", Saida tomorrow, HorInic 08:00).
--   Id 1017..1040: sold tickets on seats 17..40, by seat modulo 4: 0 the whole route, 1 from 0002 to
--     0042, 2 from 0042 to 0005, 3 from 0003 to 0044.
--   Id 1121, 1125, 1129: second tickets on seats 21, 25 and 29 from 0043 to 0005.
--   Id 1041 youth pass (10), 1042 senior pass (11), 1043 disabled pass (06, 0003 to 0045),
--     1044 senior pass of a promotional action (11, Tipo "5").
--   Id 1045 reservation of agency 0002 from 0002 to 0003, in force.
--   Id 1007 reservation on seat 7 whose travel time has passed; Id 1002 reservation on seat 2 tied
--     to an ALP voucher (ALPPassagemReserva 1).
--   Id 1046 sold from 0002 to 0042 on seat 46, which the bus taken at 0042 lacks.
--   Id 1008 a cancelled ticket on seat 8.
INSERT INTO MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Saida, Viagem, CodLin, Linha, Sentido, HorInic,
  HorPart, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Balsa, Pedagio, ExcBag, CodAgExt,
  Agencia, TipoBilh, SitBilh, Tipo, NomePass, NumDoc, OrgExp, Hora, Fone, TipVenda)
SELECT 1000 + s.seq, '00001', '00001', '       BPE', '    1', LPAD(1000 + s.seq, 10, '0'), NOW(), CURRENT_DATE + INTERVAL 1 DAY,
       CURRENT_DATE + INTERVAL 1 DAY, '1001', '1001', '1', '08:00:00',
       ELT(s.seq MOD 4 + 1, '08:00:00', '08:00:00', '11:30:00', '09:30:00'), '06', LPAD(s.seq, 2, '0'),
       ELT(s.seq MOD 4 + 1, '0002', '0002', '0042', '0003'), ELT(s.seq MOD 4 + 1, '0005', '0042', '0005', '0044'),
       ELT(s.seq MOD 4 + 1, '0002', '0002', '0042', '0003'), ELT(s.seq MOD 4 + 1, '0005', '0042', '0005', '0044'),
       ELT(s.seq MOD 4 + 1, 189.90, 79.50, 121.40, 115.00), 2.10, 6.50, 0, 4.80, 0, '0002', '0002', '01', 'N', '1',
       CONCAT('PASSAGEIRO ', s.seq), LPAD(s.seq * 7919, 9, '0'), 'SSP', '07:00:00', '(11) 3000-0000', '1'
  FROM seq_17_to_40 s;
INSERT INTO MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Saida, Viagem, CodLin, Linha, Sentido, HorInic,
  HorPart, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Balsa, Pedagio, ExcBag, CodAgExt,
  Agencia, TipoBilh, SitBilh, Tipo, NomePass, NumDoc, OrgExp, Hora, TipVenda)
SELECT t.Id, '00001', '00001', t.Modelo, '    1', LPAD(t.Id, 10, '0'), NOW(), CURRENT_DATE + INTERVAL 1 DAY,
       CURRENT_DATE + INTERVAL t.Dia DAY, '1001', '1001', '1', '08:00:00', t.HorPart, '06', t.Poltrona, t.Emb, t.Des,
       t.Emb, t.Des, t.Tarifa, 2.10, 6.50, 0, 4.80, 0, t.Agencia, '0002', t.TipoBilh, t.Sit, t.Tipo, t.Nome,
       '123456789', 'SSP', '07:00:00', '1'
  FROM (SELECT 1121 AS Id, '       BPE' AS Modelo, 1 AS Dia, '12:50:00' AS HorPart, '21' AS Poltrona, '0043' AS Emb,
               '0005' AS Des, 70.00 AS Tarifa, '0043' AS Agencia, '01' AS TipoBilh, 'N' AS Sit, '1' AS Tipo,
               'ANA LIMA' AS Nome
        UNION ALL SELECT 1125, '       BPE', 1, '12:50:00', '25', '0043', '0005', 70.00, '0043', '01', 'N', '1', 'BRUNO REIS'
        UNION ALL SELECT 1129, '       BPE', 1, '12:50:00', '29', '0043', '0005', 70.00, '0043', '01', 'N', '1', 'CARLA MOTA'
        UNION ALL SELECT 1041, '       BPE', 1, '08:00:00', '41', '0002', '0005', 0, '0002', '10', 'N', '1', 'DIEGO JOVEM'
        UNION ALL SELECT 1042, '       BPE', 1, '08:00:00', '42', '0002', '0005', 0, '0002', '11', 'N', '1', 'ELZA IDOSA'
        UNION ALL SELECT 1043, '       BPE', 1, '09:30:00', '43', '0003', '0045', 0, '0003', '06', 'N', '1', 'FABIO PASSE'
        UNION ALL SELECT 1044, '       BPE', 1, '08:00:00', '44', '0002', '0005', 0, '0002', '11', 'N', '5', 'GINA ACAO'
        UNION ALL SELECT 1045, '   RESERVA', 1, '08:00:00', '45', '0002', '0003', 45.00, '0002', '04', 'N', '1', 'HUGO RESERVA'
        UNION ALL SELECT 1007, '   RESERVA', -1, '08:00:00', '07', '0002', '0005', 189.90, '0002', '04', 'N', '1', 'IVO VENCIDO'
        UNION ALL SELECT 1002, '   RESERVA', 1, '08:00:00', '02', '0002', '0005', 189.90, '0002', '03', 'N', '1', 'JOANA ALP'
        UNION ALL SELECT 1046, '       BPE', 1, '08:00:00', '46', '0002', '0042', 79.50, '0002', '01', 'N', '1', 'LUIS TROCA'
        UNION ALL SELECT 1008, '       BPE', 1, '08:00:00', '08', '0002', '0005', 189.90, '0002', '01', 'C', '1', 'MARA CANCELADA'
       ) t;
INSERT INTO MSGPA50Complemento (MSGPA50_Id, TarifaReal) SELECT Id, Tarifa FROM MSGPA50;
INSERT INTO ZGV.ALPPassagemReserva (Id, MSGPA50_Id, NumAlp, DataReserva, Cancelada) VALUES (1, 1002, '000123', NOW(), 0);
