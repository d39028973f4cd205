-- Tickets of trip 131 of ZGV/040_Rede.sql (schedule 1, 08:00 three days from the load day; MSGPA50
-- company 00001, CodLin 1001, Sentido "1"): 28 of its 46 seats sold, about 60 %, over overlapping legs.
--   Id 51017..51044: seats 17..44, by seat modulo 4: 0 the whole route, 1 from 0002 to 0042, 2 from
--     0042 to 0005, 3 from 0003 to 0044.
--   Id 51121, 51125, 51129, 51133: second tickets on seats 21, 25, 29 and 33 from 0043 to 0005.
INSERT INTO MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Saida, Viagem, CodLin, Linha, Sentido, HorInic,
  HorPart, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Balsa, Pedagio, ExcBag, CodAgExt,
  Agencia, TipoBilh, SitBilh, Tipo, NomePass, NumDoc, OrgExp, Hora, TipVenda)
SELECT 51000 + s.seq, '00001', '00001', '       BPE', '    1', LPAD(51000 + s.seq, 10, '0'), NOW(), CURRENT_DATE + INTERVAL 3 DAY,
       CURRENT_DATE + INTERVAL 3 DAY, '1001', '1001', '1', '08:00:00',
       ELT(s.seq MOD 4 + 1, '08:00:00', '08:00:00', '11:30:00', '09:30:00'), '06', LPAD(s.seq, 2, '0'),
       ELT(s.seq MOD 4 + 1, '0002', '0002', '0042', '0003'), ELT(s.seq MOD 4 + 1, '0005', '0042', '0005', '0044'),
       ELT(s.seq MOD 4 + 1, '0002', '0002', '0042', '0003'), ELT(s.seq MOD 4 + 1, '0005', '0042', '0005', '0044'),
       ELT(s.seq MOD 4 + 1, 189.90, 79.50, 121.40, 115.00), 2.10, 6.50, 0, 4.80, 0, '0002', '0002', '01', 'N', '1',
       CONCAT('PASSAGEIRA ', s.seq), LPAD(s.seq * 7907, 9, '0'), 'SSP', '07:00:00', '1'
  FROM seq_17_to_44 s;
INSERT INTO MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Saida, Viagem, CodLin, Linha, Sentido, HorInic,
  HorPart, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Balsa, Pedagio, ExcBag, CodAgExt,
  Agencia, TipoBilh, SitBilh, Tipo, NomePass, NumDoc, OrgExp, Hora, TipVenda)
SELECT 51100 + s.seq, '00001', '00001', '       BPE', '    1', LPAD(51100 + s.seq, 10, '0'), NOW(), CURRENT_DATE + INTERVAL 3 DAY,
       CURRENT_DATE + INTERVAL 3 DAY, '1001', '1001', '1', '08:00:00', '12:50:00', '06', LPAD(s.seq, 2, '0'),
       '0043', '0005', '0043', '0005', 68.30, 2.10, 6.50, 0, 4.80, 0, '0002', '0002', '01', 'N', '1',
       CONCAT('PASSAGEIRO ', s.seq), LPAD(s.seq * 7901, 9, '0'), 'SSP', '07:00:00', '1'
  FROM seq_17_to_44 s WHERE s.seq IN (21, 25, 29, 33);
