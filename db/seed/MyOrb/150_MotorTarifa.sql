-- Tickets of trip 121 (line 1001, the day after tomorrow, 08:00; ZGV/150_MotorTarifa.sql): Id 50001..50028
-- on seats 1..28, by seat modulo 4: 0 the whole route, 1 from 0002 to 0042, 2 from 0042 to 0005, 3 from
-- 0003 to 0044; 60 % of the 46 seats are taken on some stretch, over overlapping legs.
INSERT INTO MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Saida, Viagem, CodLin, Linha, Sentido, HorInic,
  HorPart, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Balsa, Pedagio, ExcBag, CodAgExt,
  Agencia, TipoBilh, SitBilh, Tipo, NomePass, NumDoc, OrgExp, Hora, Fone, TipVenda)
SELECT 50000 + s.seq, '00001', '00001', '       BPE', '    1', LPAD(50000 + s.seq, 10, '0'), NOW(),
       CURRENT_DATE + INTERVAL 2 DAY, CURRENT_DATE + INTERVAL 2 DAY, '1001', '1001', '1', '08:00:00',
       ELT(s.seq MOD 4 + 1, '08:00:00', '08:00:00', '11:30:00', '09:30:00'), '06', LPAD(s.seq, 2, '0'),
       ELT(s.seq MOD 4 + 1, '0002', '0002', '0042', '0003'), ELT(s.seq MOD 4 + 1, '0005', '0042', '0005', '0044'),
       ELT(s.seq MOD 4 + 1, '0002', '0002', '0042', '0003'), ELT(s.seq MOD 4 + 1, '0005', '0042', '0005', '0044'),
       ELT(s.seq MOD 4 + 1, 189.90, 79.50, 121.40, 115.00), 2.10, 6.50, 0, 4.80, 0, '0002', '0002', '01', 'N', '1',
       CONCAT('PASSAGEIRO ', s.seq), LPAD(s.seq * 7919, 9, '0'), 'SSP', '07:00:00', '(11) 3000-0000', '1'
  FROM seq_1_to_28 s;
